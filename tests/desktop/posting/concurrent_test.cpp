// Postings at the same moment, as an office of several desktops runs them: each desktop a process of its
// own with its own windows and connection, all posting on a barrier's release into one firm. What they
// leave is compared row by row with what the same postings leave one after the other, in the order the
// server took them; none of them may fail for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <thread>

#include "desktop/forms/dm.h"
#include "desktop/forms/fvund1.h"
#include "desktop/forms/fvund3.h"
#include "platform/files/paths.h"
#include "platform/text/text.h"
#include "platform/ui/testing/driver.h"
#include "tests/desktop/import/terminal_day.h"
#include "tests/desktop/posting/firm_writer.h"
#include "tests/desktop/posting/posting_desk.h"
#include "tests/support/at_once.h"
#include "tests/support/business_db.h"
#include "tests/support/instant_clock.h"
#include "tests/support/sides.h"

namespace {

class ConcurrentPostingTest : public ::testing::Test {
public:
    ConcurrentPostingTest() {
        clock->now = {2025, 2, 10, 9, 0, 0, 0};
        for (int s = 1; s <= 8; ++s)
            MakeHandheldFile(sides.Desktop() / "Vorka" / "gelen" / ("dbvorka" + std::to_string(s)), SalesmanTwosDay());
    }

    // A firm with salesmen 1 to 8.
    static std::unique_ptr<testsupport::BusinessDb> Firm() {
        auto db = std::make_unique<testsupport::BusinessDb>();
        db->Execute("Insert into PARAM_PLAS (SPINC,SPAD) values (5,'SATICI 5'),(6,'SATICI 6'),(7,'SATICI 7'),"
                    "(8,'SATICI 8')");
        return db;
    }

    // The salesmen's postings at once on `db`, with the extra jobs beside them; each posting's last message.
    std::vector<testsupport::AtOnceResult> AtOnce(testsupport::BusinessDb& db, const std::vector<int>& salesmen,
                                                  std::vector<testsupport::AtOnceJob> extra = {}) {
        std::vector<testsupport::AtOnceJob> jobs;
        for (std::size_t i = 0; i < salesmen.size(); ++i) {
            // Each desktop in a start folder of its own, as on a machine of its own, the day copied into it.
            const std::filesystem::path own = sides.Desktop() / ("desk" + std::to_string(i + 1));
            const std::string file = "dbvorka" + std::to_string(salesmen[i]);
            std::filesystem::create_directories(own / "Vorka" / "gelen");
            std::filesystem::copy_file(sides.Desktop() / "Vorka" / "gelen" / file, own / "Vorka" / "gelen" / file,
                                       std::filesystem::copy_options::overwrite_existing);
            auto desk = std::make_shared<std::unique_ptr<PostingDesk>>();
            const std::string name = db.Name();
            const int s = salesmen[i];
            jobs.push_back({[desk, name, s, own] {
                                std::filesystem::current_path(own);
                                files::SetSide(files::Side::Desktop);  // the start folder read anew
                                *desk = std::make_unique<PostingDesk>(testsupport::ServerFromEnv(), name, s);
                            },
                            [desk] { return (*desk)->Post(); }});
        }
        for (auto& j : extra) jobs.push_back(std::move(j));
        return testsupport::RunAtOnce(jobs, 240);
    }

    // The postings one after the other on `db`, in this order, each desk's review loaded just before;
    // the seconds they took.
    static double OneAfterTheOther(testsupport::BusinessDb& db, const std::vector<int>& salesmen) {
        std::chrono::duration<double> took{0};
        for (const int s : salesmen) {
            PostingDesk desk(testsupport::ServerFromEnv(), db.Name(), s);
            const auto start = std::chrono::steady_clock::now();
            const std::string m = desk.Post();
            took += std::chrono::steady_clock::now() - start;
            EXPECT_NE(m.find("VERiLER  AKTARILDI"), std::string::npos) << ui::testing::Readable(m);
        }
        return took.count();
    }

    // The salesmen in the order the server took their postings: by the first header key each batch got.
    static std::vector<int> Order(testsupport::BusinessDb& db, long long keysAbove) {
        mysql::Query q(&db.Connection());
        q.SetSQL("Select FIN3 from FHARIN where FININC>" + std::to_string(keysAbove) +
                 " and FIN3 between 30301 and 30308 group by FIN3 order by Min(FININC)");
        q.Open();
        std::vector<int> order;
        for (q.First(); !q.Eof(); q.Next()) order.push_back(static_cast<int>(q.Fields(0).AsInteger() - 30300));
        return order;
    }

    // What one database holds and the other does not, row by row (`compared` the rows of the first).
    std::string Difference(testsupport::BusinessDb& a, testsupport::BusinessDb& b) {
        const std::vector<std::string> x = testsupport::Contents(a.Connection()), y = testsupport::Contents(b.Connection());
        compared = x.size();
        std::vector<std::string> onlyX, onlyY;
        std::set_difference(x.begin(), x.end(), y.begin(), y.end(), std::back_inserter(onlyX));
        std::set_difference(y.begin(), y.end(), x.begin(), x.end(), std::back_inserter(onlyY));
        std::string out;
        for (const std::string& r : onlyX) out += "\n  at once only: " + ui::testing::Readable(r);
        for (const std::string& r : onlyY) out += "\n  one after the other only: " + ui::testing::Readable(r);
        return out;
    }

    static long long TopKey(testsupport::BusinessDb& db) {
        return std::stoll("0" + db.Scalar("Select Max(FININC) from FHARIN"));
    }

    // The run's figures beside the test's name: the jobs' outputs past the postings', the seconds from
    // the release to the last posting's end and those of the same postings one after the other, and the
    // rows compared.
    void Figures(const std::vector<testsupport::AtOnceResult>& results, std::size_t postings, double serial) const {
        double atOnce = 0;
        for (std::size_t i = 0; i < postings; ++i) atOnce = std::max(atOnce, results[i].ended);
        std::cout << "[ figures  ] " << postings << " postings at once " << atOnce << " s, one after the other "
                  << serial << " s, " << compared << " rows compared";
        for (std::size_t i = postings; i < results.size(); ++i) std::cout << "; " << results[i].output;
        std::cout << "\n";
    }

    testsupport::Sides sides;
    testsupport::ScopedInstantClock clock;
    std::size_t compared = 0;
};

void ExpectPosted(const std::vector<testsupport::AtOnceResult>& results, std::size_t postings) {
    for (std::size_t i = 0; i < postings; ++i) {
        EXPECT_TRUE(results[i].ok) << results[i].output;
        EXPECT_NE(results[i].output.find("VERiLER  AKTARILDI"), std::string::npos)
            << "posting " << i + 1 << ":\n" << ui::testing::Readable(results[i].output);
    }
}

}  // namespace

// Two, four and eight salesmen whose days share a new customer (09.001) and documents of one customer,
// number and date (which the later postings renumber), posted at once.
TEST_F(ConcurrentPostingTest, PostingsAtOnceLeaveWhatTheyLeaveOneAfterTheOther) {
    for (const int n : {2, 4, 8}) {
        SCOPED_TRACE(std::to_string(n) + " at once");
        auto atOnce = Firm(), serial = Firm();
        std::vector<int> salesmen;
        for (int s = 1; s <= n; ++s) salesmen.push_back(s);
        const long long top = TopKey(*atOnce);
        const auto results = AtOnce(*atOnce, salesmen);
        ExpectPosted(results, salesmen.size());
        const std::vector<int> order = Order(*atOnce, top);
        ASSERT_EQ(order.size(), salesmen.size());
        const double serialSeconds = OneAfterTheOther(*serial, order);
        EXPECT_EQ(Difference(*atOnce, *serial), "");
        EXPECT_EQ(atOnce->Count("HPLAN where M1KEY='09.001'"), 1);
        Figures(results, salesmen.size(), serialSeconds);
    }
}

// Two operators posting the same salesman's file at the same moment: it is posted once.
TEST_F(ConcurrentPostingTest, TheSameBatchPostedTwiceAtOnceIsPostedOnce) {
    auto atOnce = Firm(), serial = Firm();
    const auto results = AtOnce(*atOnce, {2, 2});
    ExpectPosted(results, 2);
    const double serialSeconds = OneAfterTheOther(*serial, {2});
    EXPECT_EQ(Difference(*atOnce, *serial), "");
    Figures(results, 2, serialSeconds);
}

// The firm's own program writes documents and ledger rows, numbering them as the largest key plus one,
// while four postings run: the postings pass, its documents are all written once (those that reached a
// table's top while a posting was between its read of that top and its last row there are ended by the
// server's deadlock and done again; the figures count them), and what both leave is what they leave one
// after the other.
TEST_F(ConcurrentPostingTest, AFirmsWriterNumberingAsTheLargestKeyPlusOneBesideThePostings) {
    constexpr int kDocuments = 30;
    auto atOnce = Firm(), serial = Firm();
    const long long top = TopKey(*atOnce);
    const std::string name = atOnce->Name();
    const auto results = AtOnce(*atOnce, {1, 2, 3, 4}, {{nullptr, [name] { return FirmWriter(testsupport::ServerFromEnv(), name, kDocuments); }}});
    ExpectPosted(results, 4);
    const std::string written = "written " + std::to_string(kDocuments) + " ";
    EXPECT_EQ(results[4].output.rfind(written, 0), 0u) << results[4].output;
    EXPECT_EQ(results[4].output.find("failed"), std::string::npos) << results[4].output;
    const std::vector<int> order = Order(*atOnce, top);
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(FirmWriter(testsupport::ServerFromEnv(), serial->Name(), kDocuments).rfind(written, 0), 0u);
    const double serialSeconds = OneAfterTheOther(*serial, order);
    EXPECT_EQ(Difference(*atOnce, *serial), "");
    Figures(results, 4, serialSeconds);
}
