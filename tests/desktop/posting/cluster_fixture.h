#pragma once
// Postings into a firm whose database is a three-node Galera cluster (scripts/galera), each desktop
// connected to a node of its own: what they leave, read through every node, is compared row by row with
// what the same postings leave one after the other. A node's named lock is its own, and a plain read may
// not yet see what another node committed: the firm's row serialises the postings all the same, and a
// posting the cluster ended is posted again. The postings posted again are counted beside the conflicts
// the nodes counted, and the firm's postings as the cluster counted them (the identity table's row
// SAYAC) beside those the desktops were told were posted.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/mysql/mysql.h"
#include "platform/system/clock.h"
#include "tests/support/at_once.h"
#include "tests/support/business_db.h"
#include "tests/support/galera_cluster.h"
#include "tests/support/instant_clock.h"
#include "tests/support/sides.h"

// When the second desktop goes: with the first; held at its first locking read (after the firm's row and
// its first plain reads) while the first posts; or only once the first has posted.
enum class Second { AtOnce, HeldBeforeItsFirstLockingRead, AfterTheFirst };

// The real clock's ticks and waits on a fixed day: desktops that wait as people's do, posting the day of
// the serial postings.
class RealClockOnDay : public sys::Clock {
public:
    explicit RealClockOnDay(text::DateTime day) : day_(day) {}
    uint64_t Ticks() override;
    void Sleep(uint32_t ms) override;
    text::DateTime Now() override { return day_; }

private:
    text::DateTime day_;
};

// The statement observer of the program for one scope, never left behind.
struct Observer {
    explicit Observer(std::function<void(const std::string&)> f) { mysql::SetStatementObserver(std::move(f)); }
    ~Observer() { mysql::SetStatementObserver(nullptr); }
};

class ClusterPostingTest : public ::testing::Test {
public:
    ClusterPostingTest();

    // A fresh firm on the cluster, made through node 1 and applied by every node (a desktop's review reads
    // it through its own).
    std::unique_ptr<testsupport::BusinessDb> Firm();
    // The day of `salesman` in a start folder of its own for one desktop (made once by name).
    std::filesystem::path DeskFolder(const std::string& name, int salesman);

    // Salesman first[0] posting through node first[1] and salesman second[0] through node second[1], the
    // second going as `when` says; each posting's last message.
    std::vector<testsupport::AtOnceResult> Round(testsupport::BusinessDb& db, std::pair<int, int> first,
                                                 std::pair<int, int> second, Second when);
    // The same postings one after the other through node 1 on a fresh firm, in this order, after the
    // firm's own program wrote `firmDocuments` documents; its rows, kept by the order.
    const std::vector<std::string>& Serial(const std::vector<int>& order, int firmDocuments = 0);
    // The salesmen in the order the cluster took their postings: by the first header key each batch got.
    static std::vector<int> Order(testsupport::BusinessDb& db);
    // What the firm holds, read through these nodes once each has applied every commit, beside the serial
    // rows: the rows of one and not the other, by node (`compared` counts the rows read). The row that
    // counts the firm's postings is left out: see Counted.
    std::string Difference(testsupport::BusinessDb& db, const std::vector<std::string>& serial,
                           const std::vector<int>& through = {1, 2, 3});
    // The firm's postings the cluster counted (read through node `through`).
    long long Counted(testsupport::BusinessDb& db, int through = 1);
    // A connection to the firm through node n whose reads wait for every commit the cluster accepted.
    void Through(mysql::Connection& c, testsupport::BusinessDb& db, int n);
    // How many rows of salesman 2's batch the firm holds, read through node n.
    std::int64_t BatchRows(testsupport::BusinessDb& db, int n);
    // Every result said "VERiLER  AKTARILDI"; how many times the desktops had a posting posted again.
    static int ExpectPosted(const std::vector<testsupport::AtOnceResult>& results);
    // Rounds of two desktops, each on a fresh firm, every node's rows compared with the serial posting's;
    // the figures printed beside the test's name. The postings the cluster had posted again, in all: never
    // more than the conflicts the nodes counted meanwhile.
    int Rounds(int rounds, std::pair<int, int> first, std::pair<int, int> second, Second when);

    testsupport::GaleraCluster cluster;
    std::vector<testsupport::MySqlServer> nodes;
    testsupport::Sides sides;
    testsupport::ScopedInstantClock clock;
    std::size_t compared = 0;

private:
    int round_ = 0;
    std::map<std::pair<std::vector<int>, int>, std::vector<std::string>> serial_;
};
