// Postings into a firm whose database is a three-node Galera cluster (scripts/galera), each desktop
// connected to a node of its own: what they leave, read through every node, is compared row by row with
// what the same postings leave one after the other. A node's named lock is its own, and a plain read may
// not yet see what another node committed: these runs show that the firm's row serialises the postings
// all the same, and that a posting the cluster ended is posted again.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <thread>

#include "desktop/forms/dm.h"
#include "desktop/forms/fvund1.h"
#include "desktop/forms/fvund3.h"
#include "platform/files/paths.h"
#include "platform/text/text.h"
#include "platform/ui/testing/driver.h"
#include "tests/desktop/import/terminal_day.h"
#include "tests/desktop/posting/posting_desk.h"
#include "tests/support/at_once.h"
#include "tests/support/business_db.h"
#include "tests/support/instant_clock.h"
#include "tests/support/sides.h"

namespace {

using testsupport::MySqlServer;

// When the second desktop goes: with the first; held at its first locking read (after the firm's row and
// its first plain reads) while the first posts; or only once the first has posted.
enum class Second { AtOnce, HeldBeforeItsFirstLockingRead, AfterTheFirst };

bool WaitFor(const std::filesystem::path& flag) {
    for (int i = 0; i < 6000 && !std::filesystem::exists(flag); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return std::filesystem::exists(flag);
}

// The statement observer of a desk's process, in place until the process ends: at the first locking read
// the desk says it is held and waits for the other's posting.
void HoldAtFirstLockingRead(const std::filesystem::path& held, const std::filesystem::path& posted) {
    auto once = std::make_shared<bool>(false);
    mysql::SetStatementObserver([once, held, posted](const std::string& sql) {
        if (*once || sql.find(" for update") == std::string::npos) return;
        *once = true;
        std::ofstream(held) << "held";
        WaitFor(posted);
    });
}

class ClusterPostingTest : public ::testing::Test {
public:
    ClusterPostingTest() : nodes(testsupport::ClusterFromEnv()) {
        clock->now = {2025, 2, 10, 9, 0, 0, 0};
        for (int s = 1; s <= 2; ++s)
            MakeHandheldFile(sides.Desktop() / "Vorka" / "gelen" / ("dbvorka" + std::to_string(s)), SalesmanTwosDay());
    }

    // A fresh firm on the cluster, made through node 1 and applied by every node (a desktop's review reads
    // it through its own).
    std::unique_ptr<testsupport::BusinessDb> Firm() {
        auto db = std::make_unique<testsupport::BusinessDb>(std::string(), true, nodes.at(0));
        for (const MySqlServer& node : nodes) {
            mysql::Connection c;
            testsupport::Configure(c, db->Name(), node);
            mysql::Command wait(&c);
            wait.SetSQL("Set session wsrep_sync_wait=1");
            wait.Execute();
            mysql::Query q(&c);
            q.SetSQL("Select Count(*) from PAR8_ANA");
            q.Open();
        }
        // The test's own reads (the order the postings were taken in) see every commit too.
        db->Execute("Set session wsrep_sync_wait=1");
        return db;
    }

    // Salesman first[0] posting through node first[1] and salesman second[0] through node second[1], the
    // second going as `when` says; each posting's last message.
    std::vector<testsupport::AtOnceResult> Round(testsupport::BusinessDb& db, std::pair<int, int> first,
                                                 std::pair<int, int> second, Second when) {
        ++round_;
        const std::filesystem::path posted = sides.Desktop() / ("first_posted_" + std::to_string(round_));
        const std::filesystem::path held = sides.Desktop() / ("second_held_" + std::to_string(round_));
        std::vector<testsupport::AtOnceJob> jobs;
        for (int i = 0; i < 2; ++i) {
            const int salesman = (i == 0 ? first : second).first, node = (i == 0 ? first : second).second;
            const std::filesystem::path own = sides.Desktop() / ("round" + std::to_string(round_) + "_desk" + std::to_string(i + 1));
            const std::string file = "dbvorka" + std::to_string(salesman);
            std::filesystem::create_directories(own / "Vorka" / "gelen");
            std::filesystem::copy_file(sides.Desktop() / "Vorka" / "gelen" / file, own / "Vorka" / "gelen" / file);
            auto desk = std::make_shared<std::unique_ptr<PostingDesk>>();
            const MySqlServer server = nodes.at(node - 1);
            const std::string name = db.Name();
            jobs.push_back({[desk, server, name, salesman, own, i, when, posted, held] {
                                std::filesystem::current_path(own);
                                files::SetSide(files::Side::Desktop);
                                *desk = std::make_unique<PostingDesk>(server, name, salesman);
                                if (i == 1 && when == Second::HeldBeforeItsFirstLockingRead)
                                    HoldAtFirstLockingRead(held, posted);
                            },
                            [desk, i, when, posted, held] {
                                if (i == 1 && when == Second::AfterTheFirst && !WaitFor(posted))
                                    throw std::runtime_error("the first desktop did not post");
                                // The first posts once the second is held: the second's snapshot is then
                                // older than the first's commit.
                                if (i == 0 && when == Second::HeldBeforeItsFirstLockingRead && !WaitFor(held))
                                    throw std::runtime_error("the second desktop did not come to its locking read");
                                std::string m = (*desk)->Post();
                                m += " | posted again " + std::to_string((*desk)->Again());
                                if (i == 0) std::ofstream(posted) << "posted";
                                return m;
                            }});
        }
        return testsupport::RunAtOnce(jobs, 240);
    }

    // The same postings one after the other through node 1 on a fresh firm, in this order (each salesman
    // with his node's desk no matter: one posting at a time); its rows, kept by the order.
    const std::vector<std::string>& Serial(const std::vector<int>& order) {
        auto known = serial_.find(order);
        if (known != serial_.end()) return known->second;
        auto db = Firm();
        for (const int s : order) {
            PostingDesk desk(nodes.at(0), db->Name(), s);
            const std::string m = desk.Post();
            EXPECT_NE(m.find("VERiLER  AKTARILDI"), std::string::npos) << ui::testing::Readable(m);
        }
        return serial_[order] = testsupport::Contents(db->Connection());
    }

    // The salesmen in the order the cluster took their postings: by the first header key each batch got.
    static std::vector<int> Order(testsupport::BusinessDb& db) {
        mysql::Query q(&db.Connection());
        q.SetSQL("Select FIN3 from FHARIN where FIN3 between 30301 and 30302 group by FIN3 order by Min(FININC)");
        q.Open();
        std::vector<int> order;
        for (q.First(); !q.Eof(); q.Next()) order.push_back(static_cast<int>(q.Fields(0).AsInteger() - 30300));
        return order;
    }

    // What the firm holds, read through every node once it has applied every commit, beside the serial
    // rows: the rows of one and not the other, by node (`compared` counts the rows read).
    std::string Difference(testsupport::BusinessDb& db, const std::vector<std::string>& serial) {
        std::string out;
        for (std::size_t n = 0; n < nodes.size(); ++n) {
            mysql::Connection c;
            testsupport::Configure(c, db.Name(), nodes[n]);
            mysql::Command wait(&c);
            wait.SetSQL("Set session wsrep_sync_wait=1");
            wait.Execute();
            const std::vector<std::string> x = testsupport::Contents(c);
            compared += x.size();
            std::vector<std::string> onlyX, onlyY;
            std::set_difference(x.begin(), x.end(), serial.begin(), serial.end(), std::back_inserter(onlyX));
            std::set_difference(serial.begin(), serial.end(), x.begin(), x.end(), std::back_inserter(onlyY));
            for (const std::string& r : onlyX) out += "\n  node " + std::to_string(n + 1) + " only: " + ui::testing::Readable(r);
            for (const std::string& r : onlyY) out += "\n  serial only: " + ui::testing::Readable(r);
        }
        return out;
    }

    // Both postings said "VERiLER  AKTARILDI"; how many times the cluster had one posted again.
    static int ExpectPosted(const std::vector<testsupport::AtOnceResult>& results) {
        int again = 0;
        for (std::size_t i = 0; i < results.size(); ++i) {
            EXPECT_TRUE(results[i].ok) << results[i].output;
            EXPECT_NE(results[i].output.find("VERiLER  AKTARILDI"), std::string::npos)
                << "posting " << i + 1 << ":\n" << ui::testing::Readable(results[i].output);
            const std::size_t at = results[i].output.rfind("posted again ");
            if (at != std::string::npos) again += std::stoi(results[i].output.substr(at + 13));
        }
        return again;
    }

    // Rounds of two desktops through nodes 1 and 2, each on a fresh firm, every node's rows compared with
    // the serial posting's; the figures printed beside the test's name. The postings the cluster had
    // posted again, in all.
    int Rounds(int rounds, std::pair<int, int> first, std::pair<int, int> second, Second when) {
        int again = 0;
        compared = 0;
        for (int r = 1; r <= rounds; ++r) {
            SCOPED_TRACE("round " + std::to_string(r));
            auto db = Firm();
            const auto results = Round(*db, first, second, when);
            again += ExpectPosted(results);
            std::vector<int> order = Order(*db);
            if (first.first == second.first) order = {first.first};
            EXPECT_EQ(Difference(*db, Serial(order)), "");
        }
        std::cout << "[ figures  ] " << rounds << " rounds through nodes " << first.second << " and " << second.second << ", "
                  << compared << " rows compared on the three nodes, " << again << " postings posted again\n";
        return again;
    }

    std::vector<MySqlServer> nodes;
    testsupport::Sides sides;
    testsupport::ScopedInstantClock clock;
    std::size_t compared = 0;

private:
    int round_ = 0;
    std::map<std::vector<int>, std::vector<std::string>> serial_;
};

}  // namespace

// Salesmen 1 and 2, whose days share a new customer (09.001) and documents of one customer, number and date,
// posted at once through two nodes: the customer once, the second's documents renumbered after the first's.
TEST_F(ClusterPostingTest, TwoSalesmenAtOnceThroughTwoNodesLeaveWhatTheyLeaveOneAfterTheOther) {
    Rounds(10, {1, 1}, {2, 2}, Second::AtOnce);
}

// The same salesman's file posted at the same moment through two nodes: posted once.
TEST_F(ClusterPostingTest, TheSameBatchAtOnceThroughTwoNodesIsPostedOnce) { Rounds(10, {2, 1}, {2, 2}, Second::AtOnce); }

// The node-2 desktop holds after its first plain reads, before its first locking read, until the node-1
// desktop's posting has ended: its snapshot misses that posting, its locking reads would see it. The
// cluster ends it for the node-1 posting's row of the firm, and it is posted again, over the first.
TEST_F(ClusterPostingTest, TheSameBatchWithOneDesktopHeldBeforeItsFirstLockingReadIsPostedOnce) {
    EXPECT_GE(Rounds(3, {2, 1}, {2, 2}, Second::HeldBeforeItsFirstLockingRead), 3);
}

// The batch posted through node 1, and again through node 2 the moment the first has ended: the repost
// reads the first posting's rows (node 2 has applied them before its reads) and replaces them, at its
// first attempt.
TEST_F(ClusterPostingTest, ARepostThroughAnotherNodeReplacesTheFirstPosting) {
    EXPECT_EQ(Rounds(3, {2, 1}, {2, 2}, Second::AfterTheFirst), 0);
}
