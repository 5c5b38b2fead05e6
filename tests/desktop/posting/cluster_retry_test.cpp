// A posting that the cluster ends is posted again, after a pause that grows, a bounded number of times:
// a rival through another node ends every attempt, or every attempt but the last; and three desktops
// posting through three nodes beside the firm's own program lose no posting.
#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <random>
#include <thread>

#include "platform/files/paths.h"
#include "platform/text/text.h"
#include "platform/ui/testing/driver.h"
#include "tests/desktop/import/terminal_day.h"
#include "tests/desktop/posting/cluster_fixture.h"
#include "tests/desktop/posting/firm_writer.h"
#include "tests/desktop/posting/posting_desk.h"

namespace {

using text::W;

void Execute(mysql::Connection& c, const std::string& sql) {
    mysql::Command cmd(&c);
    cmd.SetSQL(sql);
    cmd.Execute();
}

// What ends an attempt of the desk on node 1, written and committed through node 2 while it runs: another
// desktop's posting into the firm (the firm's row and its count of postings written and the row taken
// out again, as every posting does, at the desk's first locking read), or the firm's own program's ledger
// row under the key the desk has counted on (as its ledger rows go).
enum class Rival { Posting, FirmsProgram };

void RivalWrites(mysql::Connection& other, Rival rival) {
    if (rival == Rival::Posting) {
        other.StartTransaction();
        Execute(other, "Insert into VORKA_AKTARILAN (VTABLO,VREF,VGUN,VNO) values ('KILIT',0,0,0)");
        Execute(other, "Insert into VORKA_AKTARILAN (VTABLO,VREF,VGUN,VNO) values ('SAYAC',0,0,1) on duplicate key "
                       "update VNO=VNO+1");
        Execute(other, "Delete from VORKA_AKTARILAN where VTABLO='KILIT' and VREF=0");
        other.Commit();
        return;
    }
    mysql::Query top(&other);
    top.SetSQL("Select Max(HINC) from HAR");
    top.Open();
    Execute(other, "Insert into HAR (HINC,HESREF,HTAR,HIS,HMIKFNO,HBORC) values (" +
                       std::to_string(top.Fields(0).AsInteger() + 1) + ",1,'2025-02-10','FF',1,10)");
}

// Salesman s's day for desks that post it again and again beside each other: salesman 2's day without its
// request (whose documents take the next free numbers, which every posting's deletions and writes move on)
// and with document numbers and a new customer of its own (the days of the salesmen take no number and no
// customer from each other), so that what the last postings leave is what one posting of each day leaves,
// in the order the days' first postings made their new customers.
std::vector<std::string> DayOfOwnNumbers(int s) {
    std::vector<std::string> day;
    const std::string offset = std::to_string(100 * s);
    for (std::string statement : SalesmanTwosDay()) {
        if (statement.find("into TFHAR") != std::string::npos) continue;
        for (std::size_t at = 0; (at = statement.find("'09.001'", at)) != std::string::npos; at += 8)
            statement.replace(at, 8, "'09.00" + std::to_string(s) + "'");
        // The number is the second value of a header and the third of a line.
        const bool header = statement.find("into FHARIN") != std::string::npos;
        const bool line = statement.find("into FHAR ") != std::string::npos;
        if (header || line) {
            std::size_t at = statement.find("values (") + 8;
            for (int comma = 0; comma < (header ? 1 : 2); ++comma) at = statement.find(',', at) + 1;
            const std::size_t end = statement.find(',', at);
            statement.replace(at, end - at, std::to_string(std::stoi(statement.substr(at, end - at)) + 100 * s));
        }
        day.push_back(statement);
    }
    return day;
}

// The firm's program enters a document every tenth of a second or so; an operator takes up to 0.3 s to
// load the next day and confirm its posting (a person takes seconds).
constexpr int kWriterPauseMs = 100;
constexpr int kThinkMs = 300;

}  // namespace

// Salesman 2's day through node 1, a rival through node 2 ending each of its attempts, each but the
// last, or the first only: refused after exactly twelve attempts, saying why and that nothing was
// written; or posted at the twelfth, or at the second and not tried again, as the serial posting is. Line 3 says before each attempt again why and which it is, with the
// bound of time; the pauses between them grow. With one second in Rbekleme.txt the bound of time (five
// times that) ends the attempts first, and the message counts those made.
TEST_F(ClusterPostingTest, APostingTheClusterEndsIsTriedAtMostTwelveTimesAndSaysWhy) {
    const struct Case {
        const char* name;
        Rival rival;
        int ended;        // how many attempts the rival ends
        int waitSeconds;  // Rbekleme.txt, 0 for none (30)
    } cases[] = {
        {"another posting each time", Rival::Posting, 12, 0},
        {"another posting but the last time", Rival::Posting, 11, 0},
        {"another posting the first time only", Rival::Posting, 1, 0},
        {"the firm's program each time", Rival::FirmsProgram, 12, 0},
        {"the firm's program but the last time", Rival::FirmsProgram, 11, 0},
        {"another posting each time, a wait of 1 s", Rival::Posting, 12, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path wait = sides.Desktop() / "Rbekleme.txt";
        if (c.waitSeconds > 0) testsupport::WriteBytes(wait, std::to_string(c.waitSeconds) + "\r\n");
        else std::filesystem::remove(wait);
        auto db = Firm();
        mysql::Connection other;
        Through(other, *db, 2);
        PostingDesk desk(nodes.at(0), db->Name(), 2);
        int attempts = 0, rivalled = 0;
        bool rivalWriting = false;  // the observer hears the rival's statements too
        std::vector<std::uint64_t> sleptAt;  // the waits so far, as each attempt starts
        const bool refused = c.ended == 12;
        std::string m;
        const char* trigger = c.rival == Rival::Posting ? "Select Max(FININC) as ADET from FHARIN for update" : "Insert Into HAR (";
        {
            Observer observer([&](const std::string& sql) {
                if (rivalWriting) return;
                if (sql.rfind("Insert into VORKA_AKTARILAN (VTABLO,VREF,VGUN,VNO) values ('KILIT'", 0) == 0) {
                    ++attempts;
                    sleptAt.push_back(clock->TotalSlept());
                } else if (sql.rfind(trigger, 0) == 0 && rivalled < attempts && rivalled < c.ended) {
                    ++rivalled;
                    rivalWriting = true;
                    RivalWrites(other, c.rival);
                    rivalWriting = false;
                }
            });
            m = refused ? desk.Refused() : desk.Post();
        }
        {
            // Refused after the twelfth, posted at the attempt after the last the rival ended: never another.
            const int allowed = c.waitSeconds > 0 ? attempts : std::min(c.ended + 1, 12);
            EXPECT_EQ(attempts, allowed);
            EXPECT_EQ(rivalled, c.waitSeconds > 0 ? attempts : c.ended);
            if (refused) {
                const std::string why = c.rival == Rival::Posting
                                            ? W("aynı anda başka bir masaüstünün bu firmaya aktarımı yazıldı; bu aktarım ") +
                                                  std::to_string(allowed) + W(" kez denendi, hiçbir kaydı yazılmadı")
                                            : W("Firmanın başka bir oturumu aynı satırları tutuyordu") + W("; aynı aktarım");
                EXPECT_NE(m.find(why), std::string::npos) << ui::testing::Readable(m);
                EXPECT_NE(m.find(W(" kez denendi")), std::string::npos) << ui::testing::Readable(m);
                EXPECT_NE(m.find(W("Ayrıntı : \"")), std::string::npos) << ui::testing::Readable(m);
                EXPECT_EQ(m.find(W("Belge   :")), std::string::npos) << ui::testing::Readable(m);
                if (c.rival == Rival::FirmsProgram) {
                    EXPECT_EQ(m.find(W("masaüstünün")), std::string::npos) << ui::testing::Readable(m);
                }
                for (int n = 1; n <= 3; ++n) EXPECT_EQ(BatchRows(*db, n), 0) << "node " << n;
            } else {
                EXPECT_NE(m.find("VERiLER  AKTARILDI"), std::string::npos) << ui::testing::Readable(m);
                if (c.rival == Rival::FirmsProgram) db->Execute("Delete from HAR where HIS='FF'");
                EXPECT_EQ(Difference(*db, Serial({2})), "");
            }
        }
        // The line before each attempt again: why, which of how many, and the bound of time.
        const std::string patience = std::to_string(5 * (c.waitSeconds > 0 ? c.waitSeconds : 30));
        ASSERT_EQ(desk.AgainLines().size(), static_cast<std::size_t>(attempts - 1));
        for (int k = 2; k <= attempts; ++k) {
            const std::string line = desk.AgainLines()[k - 2];
            const std::string why = c.rival == Rival::Posting ? W("BAŞKA BİR MASAÜSTÜNÜN AKTARIMI ÖNCE YAZILDI")
                                                              : W("FİRMANIN BAŞKA BİR OTURUMU AYNI SATIRLARI YAZDI");
            EXPECT_NE(line.find(why), std::string::npos) << ui::testing::Readable(line);
            EXPECT_NE(line.find("(" + std::to_string(k) + "/12, " + W("en çok ") + patience + " sn)"), std::string::npos)
                << ui::testing::Readable(line);
        }
        // The pauses between the attempts grow, within the bound of time.
        for (std::size_t k = 2; k < sleptAt.size(); ++k)
            EXPECT_GE(sleptAt[k] - sleptAt[k - 1], sleptAt[k - 1] - sleptAt[k - 2]) << "before attempt " << k + 1;
        EXPECT_GT(sleptAt.size() > 2 ? sleptAt.back() - sleptAt[sleptAt.size() - 2] : 1u, sleptAt.size() > 2 ? sleptAt[1] - sleptAt[0] : 0u);
        EXPECT_LE(sleptAt.back(), sleptAt.front() + std::stoull(patience) * 1000);
        if (c.waitSeconds > 0) {
            EXPECT_LT(attempts, 12);
        }
    }
}

// Three desktops, each through a node of its own, post their salesman's day again and again, one posting
// after the other, while the firm's own program writes documents through node 2: 201 postings, each
// posted (none refused), each counted once by the cluster, none posted again without a conflict, and what
// they leave (the last posting of each day, the program's documents) is what the same leave one after the
// other, on every node. The desktops wait their pauses as people's do, on the real clock; the figures
// say how many were posted again and the most attempts one took (of twelve).
TEST_F(ClusterPostingTest, ThreeDesktopsThroughThreeNodesBesideTheFirmsProgramLoseNoPosting) {
    constexpr int kPostingsEach = 67;
    for (int s = 1; s <= 3; ++s)
        MakeHandheldFile(sides.Desktop() / "Vorka" / "gelen" / ("dbvorka" + std::to_string(s)), DayOfOwnNumbers(s));
    auto db = Firm();
    const std::string name = db->Name();
    const long long conflictsBefore = cluster.Conflicts();
    std::vector<testsupport::AtOnceJob> jobs;
    for (int s = 1; s <= 3; ++s) {
        const std::filesystem::path own = DeskFolder("desk" + std::to_string(s), s);
        const std::filesystem::path done = sides.Desktop() / ("done" + std::to_string(s));
        auto desk = std::make_shared<std::unique_ptr<PostingDesk>>();
        auto day = std::make_shared<RealClockOnDay>(clock->now);
        const testsupport::MySqlServer server = nodes.at(s - 1);
        jobs.push_back({[desk, day, server, name, s, own] {
                            std::filesystem::current_path(own);
                            files::SetSide(files::Side::Desktop);
                            sys::SetClock(day.get());
                            *desk = std::make_unique<PostingDesk>(server, name, s);
                        },
                        [desk, done] {
                            int posted = 0;
                            std::string refused;
                            std::random_device device;
                            for (int k = 1; k <= kPostingsEach; ++k) {
                                if (k > 1) {
                                    // The operator's next day: a moment to choose it and to confirm.
                                    std::this_thread::sleep_for(std::chrono::milliseconds(
                                        std::uniform_int_distribution<int>(kThinkMs / 2, kThinkMs)(device)));
                                    (*desk)->Load();
                                }
                                try {
                                    (*desk)->Post();
                                    ++posted;
                                } catch (const ui::testing::Failure& f) {
                                    refused = std::string("\nrefused: ") + f.what();  // the desk stops there
                                    break;
                                }
                            }
                            std::ofstream(done) << "done";
                            int most = 1;  // attempts of one posting
                            for (const std::string& l : (*desk)->AgainLines())
                                most = std::max(most, std::stoi(l.substr(l.find('(') + 1)));
                            return "posted " + std::to_string(posted) + " again " + std::to_string((*desk)->Again()) +
                                   " most " + std::to_string(most) + refused;
                        }});
    }
    const testsupport::MySqlServer writerNode = nodes.at(1);
    const std::filesystem::path allDone = sides.Desktop() / "done3";
    jobs.push_back({nullptr, [writerNode, name, allDone] { return FirmWriter(writerNode, name, 2000, allDone, kWriterPauseMs); }});
    const auto results = testsupport::RunAtOnce(jobs, 400);
    int posted = 0, again = 0, most = 1;
    for (int s = 1; s <= 3; ++s) {
        const testsupport::AtOnceResult& r = results[s - 1];
        ASSERT_TRUE(r.ok) << r.output;
        EXPECT_EQ(r.output.rfind("posted " + std::to_string(kPostingsEach) + " again ", 0), 0u)
            << "desk " << s << ": " << ui::testing::Readable(r.output);
        posted += std::stoi(r.output.substr(7));
        again += std::stoi(r.output.substr(r.output.find(" again ") + 7));
        most = std::max(most, std::stoi(r.output.substr(r.output.find(" most ") + 6)));
    }
    const std::string& writer = results[3].output;
    ASSERT_TRUE(results[3].ok) << writer;
    EXPECT_EQ(writer.find("failed"), std::string::npos) << writer;
    const int documents = std::stoi(writer.substr(8));
    EXPECT_GT(documents, 0);
    const long long conflicts = cluster.Conflicts() - conflictsBefore;
    EXPECT_EQ(Counted(*db), posted) << "every posting said posted taken once, no other";
    EXPECT_LE(again, conflicts) << "postings posted again without a conflict";
    // The days' new customers took their keys in the order of each day's first posting: the serial
    // postings go in that order.
    std::vector<int> order;
    mysql::Query first(&db->Connection());
    first.SetSQL("Select M1KEY from HPLAN where M1KEY like '09.00%' order by MREF");
    first.Open();
    for (first.First(); !first.Eof(); first.Next()) order.push_back(first.Fields(0).AsString().back() - '0');
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(Difference(*db, Serial(order, documents)), "");
    std::cout << "[ figures  ] " << posted << " postings through three nodes, " << again << " posted again (at most "
              << most << " attempts of one), " << conflicts
              << " conflicts counted by the nodes; the firm's program: " << writer << "; " << compared
              << " rows compared on the three nodes; the desks took "
              << std::max({results[0].ended, results[1].ended, results[2].ended}) << " s\n";
}
