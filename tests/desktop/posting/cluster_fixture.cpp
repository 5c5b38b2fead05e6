#include "tests/desktop/posting/cluster_fixture.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <set>
#include <stdexcept>
#include <thread>

#include "platform/files/paths.h"
#include "platform/mysql/mysql.h"
#include "platform/ui/testing/driver.h"
#include "tests/desktop/import/terminal_day.h"
#include "tests/desktop/posting/firm_writer.h"
#include "tests/desktop/posting/posting_desk.h"

namespace {

using testsupport::MySqlServer;

constexpr const char* kCountRow = "VORKA_AKTARILAN: VTABLO=SAYAC ";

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

// A connection to the firm through a node whose reads wait for every commit the cluster accepted.
void ConnectWaiting(mysql::Connection& c, const std::string& database, const MySqlServer& node) {
    testsupport::Configure(c, database, node);
    mysql::Command wait(&c);
    wait.SetSQL("Set session wsrep_sync_wait=1");
    wait.Execute();
}

}  // namespace

uint64_t RealClockOnDay::Ticks() {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

void RealClockOnDay::Sleep(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

ClusterPostingTest::ClusterPostingTest() : nodes(cluster.Nodes()) {
    clock->now = {2025, 2, 10, 9, 0, 0, 0};
    for (int s = 1; s <= 3; ++s)
        MakeHandheldFile(sides.Desktop() / "Vorka" / "gelen" / ("dbvorka" + std::to_string(s)), SalesmanTwosDay());
}

std::unique_ptr<testsupport::BusinessDb> ClusterPostingTest::Firm() {
    auto db = std::make_unique<testsupport::BusinessDb>(std::string(), true, nodes.at(0));
    for (const MySqlServer& node : nodes) {
        mysql::Connection c;
        ConnectWaiting(c, db->Name(), node);
        mysql::Query q(&c);
        q.SetSQL("Select Count(*) from PAR8_ANA");
        q.Open();
    }
    // The test's own reads (the order the postings were taken in) see every commit too.
    db->Execute("Set session wsrep_sync_wait=1");
    return db;
}

std::filesystem::path ClusterPostingTest::DeskFolder(const std::string& name, int salesman) {
    const std::filesystem::path own = sides.Desktop() / name;
    const std::string file = "dbvorka" + std::to_string(salesman);
    std::filesystem::create_directories(own / "Vorka" / "gelen");
    std::filesystem::copy_file(sides.Desktop() / "Vorka" / "gelen" / file, own / "Vorka" / "gelen" / file,
                               std::filesystem::copy_options::overwrite_existing);
    return own;
}

std::vector<testsupport::AtOnceResult> ClusterPostingTest::Round(testsupport::BusinessDb& db, std::pair<int, int> first,
                                                                 std::pair<int, int> second, Second when) {
    ++round_;
    const std::filesystem::path posted = sides.Desktop() / ("first_posted_" + std::to_string(round_));
    const std::filesystem::path held = sides.Desktop() / ("second_held_" + std::to_string(round_));
    std::vector<testsupport::AtOnceJob> jobs;
    for (int i = 0; i < 2; ++i) {
        const int salesman = (i == 0 ? first : second).first, node = (i == 0 ? first : second).second;
        const std::filesystem::path own =
            DeskFolder("round" + std::to_string(round_) + "_desk" + std::to_string(i + 1), salesman);
        auto desk = std::make_shared<std::unique_ptr<PostingDesk>>();
        const MySqlServer server = nodes.at(node - 1);
        const std::string name = db.Name();
        jobs.push_back({[desk, server, name, salesman, own, i, when, posted, held] {
                            std::filesystem::current_path(own);
                            files::SetSide(files::Side::Desktop);
                            *desk = std::make_unique<PostingDesk>(server, name, salesman);
                            if (i == 1 && when == Second::HeldBeforeItsFirstLockingRead) HoldAtFirstLockingRead(held, posted);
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

const std::vector<std::string>& ClusterPostingTest::Serial(const std::vector<int>& order, int firmDocuments) {
    auto known = serial_.find({order, firmDocuments});
    if (known != serial_.end()) return known->second;
    auto db = Firm();
    if (firmDocuments > 0) {
        const std::string written = FirmWriter(nodes.at(0), db->Name(), firmDocuments);
        EXPECT_EQ(written.rfind("written " + std::to_string(firmDocuments) + " ", 0), 0u) << written;
    }
    for (const int s : order) {
        PostingDesk desk(nodes.at(0), db->Name(), s);
        const std::string m = desk.Post();
        EXPECT_NE(m.find("VERiLER  AKTARILDI"), std::string::npos) << ui::testing::Readable(m);
    }
    std::vector<std::string> rows = testsupport::Contents(db->Connection());
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](const std::string& r) { return r.rfind(kCountRow, 0) == 0; }),
               rows.end());
    return serial_[{order, firmDocuments}] = std::move(rows);
}

std::vector<int> ClusterPostingTest::Order(testsupport::BusinessDb& db) {
    mysql::Query q(&db.Connection());
    q.SetSQL("Select FIN3 from FHARIN where FIN3 between 30301 and 30303 group by FIN3 order by Min(FININC)");
    q.Open();
    std::vector<int> order;
    for (q.First(); !q.Eof(); q.Next()) order.push_back(static_cast<int>(q.Fields(0).AsInteger() - 30300));
    return order;
}

std::string ClusterPostingTest::Difference(testsupport::BusinessDb& db, const std::vector<std::string>& serial,
                                           const std::vector<int>& through) {
    std::string out;
    std::size_t differing = 0;
    auto say = [&](const std::string& line) {
        if (++differing <= 12) out += line;  // a few, not thousands
    };
    for (const int n : through) {
        mysql::Connection c;
        ConnectWaiting(c, db.Name(), nodes.at(n - 1));
        std::vector<std::string> x = testsupport::Contents(c);
        x.erase(std::remove_if(x.begin(), x.end(), [](const std::string& r) { return r.rfind(kCountRow, 0) == 0; }), x.end());
        compared += x.size();
        std::vector<std::string> onlyX, onlyY;
        std::set_difference(x.begin(), x.end(), serial.begin(), serial.end(), std::back_inserter(onlyX));
        std::set_difference(serial.begin(), serial.end(), x.begin(), x.end(), std::back_inserter(onlyY));
        for (const std::string& r : onlyX) say("\n  node " + std::to_string(n) + " only: " + ui::testing::Readable(r));
        for (const std::string& r : onlyY) say("\n  serial only: " + ui::testing::Readable(r));
    }
    if (differing > 12) out += "\n  ... " + std::to_string(differing - 12) + " rows more";
    return out;
}

long long ClusterPostingTest::Counted(testsupport::BusinessDb& db, int through) {
    mysql::Connection c;
    ConnectWaiting(c, db.Name(), nodes.at(through - 1));
    mysql::Query q(&c);
    q.SetSQL("Select VNO from VORKA_AKTARILAN where VTABLO='SAYAC' and VREF=0");
    q.Open();
    q.First();
    return q.Eof() ? 0 : q.Fields(0).AsInteger();
}

void ClusterPostingTest::Through(mysql::Connection& c, testsupport::BusinessDb& db, int n) {
    ConnectWaiting(c, db.Name(), nodes.at(n - 1));
}

std::int64_t ClusterPostingTest::BatchRows(testsupport::BusinessDb& db, int n) {
    mysql::Connection c;
    Through(c, db, n);
    mysql::Query q(&c);
    q.SetSQL("Select (Select Count(*) from FHARIN where FIN3 in (30302, 30402)) + (Select Count(*) from FHAR where FNN3 in "
             "(30302, 30402)) + (Select Count(*) from HAR where HNM3 in (30302, 30402)) + (Select Count(*) from HPLAN "
             "where M1KEY like '09.%')");
    q.Open();
    return q.Fields(0).AsInteger();
}

int ClusterPostingTest::ExpectPosted(const std::vector<testsupport::AtOnceResult>& results) {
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

int ClusterPostingTest::Rounds(int rounds, std::pair<int, int> first, std::pair<int, int> second, Second when) {
    int again = 0;
    compared = 0;
    const long long conflictsBefore = cluster.Conflicts();
    for (int r = 1; r <= rounds; ++r) {
        SCOPED_TRACE("round " + std::to_string(r));
        auto db = Firm();
        const auto results = Round(*db, first, second, when);
        again += ExpectPosted(results);
        // Each posting said posted was taken once, and no other was.
        EXPECT_EQ(Counted(*db), 2);
        std::vector<int> order = Order(*db);
        if (first.first == second.first) order = {first.first};
        EXPECT_EQ(Difference(*db, Serial(order)), "");
    }
    const long long conflicts = cluster.Conflicts() - conflictsBefore;
    EXPECT_LE(again, conflicts) << "postings posted again without a conflict";
    std::cout << "[ figures  ] " << rounds << " rounds through nodes " << first.second << " and " << second.second << ", "
              << compared << " rows compared on the three nodes, " << again << " postings posted again, " << conflicts
              << " conflicts counted by the nodes\n";
    return again;
}
