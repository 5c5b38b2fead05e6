// The whole day with a program killed (as kill -9) at the Nth write of one of its steps: every write,
// sync, truncate and delete of the handheld files, every change of the file layer (copies and their
// blocks, renames, deletes, text files) and every statement the posting sends. After each kill the person
// starts the program again and the day goes on: the office exports again or posts again, the salesman
// stores again what he does not find stored. Then the day must stand where a run without the kill left it:
// nothing confirmed before the kill lost, nothing stored or posted twice, both handheld files sound and
// agreeing, and nothing shown that did not say what happened.
//
// Then the same walk with the power cut instead of the kill: the disk loses what was not yet synced, all
// of it or a seeded random part; and after the step has run to its end the power goes too, so that
// everything the step wrote must be on the disk by then.
//
// scripts/test walks a fixed sample of each step's points; scripts/crashtest walks every one.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "handheld/shell/fvorka1.h"
#include "platform/text/text.h"
#include "tests/crash/day_state.h"
#include "tests/support/business_db.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/kill_walk.h"
#include "tests/support/message_log.h"
#include "tests/support/temp_dir.h"
#include "tests/support/terminal_files.h"
#include "tests/wholeday/day.h"

namespace {

namespace fs = std::filesystem;
using testsupport::KillPointInfo;
using text::W;
using wholeday::Day;
using namespace crashday;

const std::string kRenewed = wholeday::RenewedText();

// --- the day's steps ------------------------------------------------------------------------------------

const wholeday::Step& DayStep(const std::string& name) { return wholeday::StepNamed(name); }

// --- one step walked --------------------------------------------------------------------------------------


// The salesman starts his day on what a copy from the office that died halfway left on the terminal,
// before the office copies again: a master-data file cut short is not taken over, and he is told.
void StartOnWhatArrived(Day& day, const State& killed, const State& before, const State& after,
                        const fs::path& log) {
    const std::map<std::string, std::string> arrived = FileOf(killed, "Vorka/dbvorka");
    if (!fs::exists(OnTerminal(day, "Vorka/dbvorka")) || arrived == FileOf(before, "Vorka/dbvorka") ||
        arrived == FileOf(after, "Vorka/dbvorka"))
        return;
    testsupport::RunInChild([&] {
        testsupport::MessageLog messages(log, true);
        TFvorka1& t = day.StartTerminal(false);
        day.d.Choose(*t.CPLAS, 0);  // salesman 01, whether his name has come with Plas.txt yet or not
        day.d.Click(*t.BUT_OK);
        EXPECT_FALSE(t.PAN_MENU->IsShowing()) << "the day started on a master-data file cut short";
        EXPECT_FALSE(fs::exists(OnTerminal(day, "Vorka/dbvorka1")));
        const std::vector<std::string> shown = messages.Texts();
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const std::string& m) {
            return m.find(W("YENi ANA DOSYA BOZUK")) != std::string::npos;
        })) << "the salesman was not told that the new master data did not arrive whole";
        day.LeaveTerminal();
    });
}

struct CrashStep {
    const char* name;
    bool terminal;  // a step of the terminal's program: the salesman starts it again and begins the day
    // The person after the kill: starts the program again and goes on (store again, post again). What he
    // was told is stored before the kill he takes as stored and does not enter again.
    std::function<void(Day&, const State& before, const Told& told)> restart;
    // Parts of the messages the restart may show (answered with OK or Yes).
    std::vector<std::string> restartMessages;
    // Messages that confirm the step to the person, and what must then hold right after the kill.
    std::vector<std::pair<std::string, std::function<bool(const State& killed, const State& after)>>> confirmations;
    int most;  // kill points tried in scripts/test (and a few cut points of each kind, beside the step's end)
    // Before the restart: what else may meet the state the kill left (in a child of its own).
    std::function<void(Day&, const State& killed, const State& before, const State& after, const fs::path& log)>
        meanwhile = nullptr;
};

// The terminal started again and the day begun, as the salesman does after the program died; every
// message answered and kept.
void StartTheDayAgain(Day& day, const fs::path& log) {
    testsupport::MessageLog messages(log, true);
    day.StartTerminal();
    day.LeaveTerminal();
}


// Redone when the salesman was not told the document is stored and it is not in the transaction file: he
// looks at his list.
std::function<void(Day&, const State&, const Told&)> StoreAgainUnlessStored(const char* step, const char* table) {
    return [step, table](Day& day, const State& before, const Told& told) {
        if (!told.empty()) return;
        const State now = OnTheTerminal(day);
        if (Count(now, std::string("Vorka/dbhar1 ") + table) == Count(before, std::string("Vorka/dbhar1 ") + table))
            DayStep(step).run(day);
    };
}


std::vector<CrashStep> CrashSteps() {
    auto redo = [](const char* step) { return [step](Day& day, const State&, const Told&) { DayStep(step).run(day); }; };
    auto sameServer = [](const State& killed, const State& after) { return killed.server == after.server; };
    return {
        // The technician opens the service panel again; once layout 62 is saved it asks for a code, and he
        // sees his settings there.
        {"SetUpTerminal", false,
         [](Day& day, const State&, const Told&) {
             const State now = OnTheTerminal(day);
             const auto har = now.texts.find("Vorka/har.txt");
             if (har == now.texts.end() || har->second.find(" 062 ") == std::string::npos)
                 DayStep("SetUpTerminal").run(day);
         },
         {},
         {},
         6},
        {"ExportMasterData", false, redo("ExportMasterData"), {}, {}, 16, StartOnWhatArrived},
        {"ExportVehicleStock", false, redo("ExportVehicleStock"), {}, {}, 10},
        {"StartOfDay", true, nullptr, {"NOLU DEPO BILGILERI AKTARILDI"}, {}, 14},
        {"NewCustomer", true,
         [](Day& day, const State&, const Told& told) {
             if (told.empty() && !Has(OnTheTerminal(day), "Vorka/dbhar1 HPLAN", wholeday::kNewCustomer))
                 DayStep("NewCustomer").run(day);
         },
         {},
         {},
         12},
        {"Invoice", true, StoreAgainUnlessStored("Invoice", "FHARIN"), {}, {}, 14},
        {"Waybill", true, StoreAgainUnlessStored("Waybill", "FHARIN"), {}, {}, 8},
        {"Return", true, StoreAgainUnlessStored("Return", "FHARIN"), {}, {}, 8},
        {"CashSale", true, StoreAgainUnlessStored("CashSale", "FHARIN"), {}, {}, 8},
        {"ExportMasterDataAgain", false, redo("ExportMasterData"), {}, {}, 8},
        {"TakeOver", true, nullptr, {}, {}, 16},
        {"Request", true, StoreAgainUnlessStored("Request", "TFHARIN"), {}, {}, 10},
        {"Collect", true,
         [](Day& day, const State&, const Told& told) {
             const State now = OnTheTerminal(day);
             std::vector<wholeday::Collection> missing;
             for (const wholeday::Collection& c : wholeday::Collections()) {
                 const bool toldStored = std::any_of(told.begin(), told.end(), [&](const std::string& t) {
                     return t.rfind("collection " + c.customer + " ", 0) == 0;
                 });
                 if (!toldStored && !Has(now, "Vorka/dbhar1 FDEKONT", "'" + c.customer + "'|")) missing.push_back(c);
             }
             if (!missing.empty()) wholeday::Collect(day, missing);
         },
         {},
         {},
         16},
        // Reprinting, reports, balances: what they write is made again at the restart. (The upload writes no
        // file of the day.)
        {"CollectionReceipts", true, redo("CollectionReceipts"), {}, {}, 6},
        {"DayReports", true, redo("DayReports"), {}, {}, 6},
        {"EndOfDayBalance", true, redo("EndOfDayBalance"), {}, {}, 6},
        // The operator takes the batch back and posts it again, as after any posting he did not see end.
        {"ReviewAndPost", false, redo("PostAgain"), {}, {{"VERiLER  AKTARILDI", sameServer}}, 20},
        {"PostAgain", false, redo("PostAgain"), {}, {{"VERiLER  AKTARILDI", sameServer}}, 10},
        {"NewDay", true,
         [](Day& day, const State&, const Told&) {
             if (Count(OnTheTerminal(day), "Vorka/dbhar1 FHARIN") > 0) wholeday::NewDay(day);
         },
         {kRenewed},
         {{kRenewed, [](const State& k, const State&) { return Count(k, "Vorka/dbhar1 FHARIN") == 0; }}},
         16},
    };
}

class CrashPoint : public ::testing::Test {
protected:
    // The day up to the step, the step walked with the kill and with each kind of power cut, the day left
    // where a run without a kill leaves it. With damage, a loss the program did not make: done to the
    // files right after each kill, before any check (the kill alone is walked then).
    using Damage = std::function<void(Day&, const Told& told)>;
    void Walk(const std::string& name, const Damage& damage = {}) {
        const std::vector<CrashStep> all = CrashSteps();
        const auto cs = std::find_if(all.begin(), all.end(), [&](const CrashStep& c) { return name == c.name; });
        ASSERT_NE(cs, all.end());
        Day day;
        day.copyTool = CopyInProcess;
        const std::unique_ptr<Around> around = DayAround(day, name);
        ASSERT_TRUE(around);
        using testsupport::Cut;
        const std::vector<Cut> cuts = damage ? std::vector<Cut>{Cut::Kill}
                                             : std::vector<Cut>{Cut::Kill, Cut::LoseAll, Cut::LoseSome};
        for (const Cut cut : cuts) WalkWith(name, &*cs, day, *around, damage, cut);
    }

    // The step's points walked with one kind of cut.
    void WalkWith(const std::string& name, const CrashStep* cs, Day& day, Around& a, const Damage& damage,
                  testsupport::Cut cut) {
        const wholeday::Step* at = &a.step;
        const State& before = a.before;
        const State& after = a.after;
        const Told& earlier = a.earlier;
        const ToldRowsOf& toldBefore = a.toldBefore;
        const ToldRowsOf& toldAfter = a.toldAfter;
        const testsupport::TempDir logs;
        const fs::path childLog = logs / "child", restartLog = logs / "restart", toldLog = logs / "told";
        int tried = 0, toldPoints = 0;
        // Once a kill left the step's result whole, every later kill must leave it so: what the person
        // was shown as done is never undone by the steps that follow. (A power cut that keeps a random part
        // of what was not synced may keep the result by chance before it is on the disk.)
        std::string reached;
        const bool random = cut == testsupport::Cut::LoseSome;
        const int most = cut == testsupport::Cut::Kill ? cs->most : 2;
        const int steps = testsupport::WalkKillPoints(
            [&] {
                a.Restore(day);
                fs::remove(childLog);
                fs::remove(restartLog);
                fs::remove(toldLog);
            },
            [&] {
                testsupport::MessageLog log(childLog);
                day.toldLog = toldLog;
                try {
                    at->run(day);
                } catch (const std::exception& e) {
                    ui::Message failed;
                    failed.text = "the step failed: " + std::string(e.what());
                    log.Show(failed);
                }
            },
            [&](const KillPointInfo& k) {
                SCOPED_TRACE(name + (cut == testsupport::Cut::Kill ? " killed" : random ? " cut (some lost)" : " cut") +
                             " before step " + std::to_string(k.n) + ": " + k.name);
                ++tried;
                // Whether the salesman had been told that something is stored, and what.
                const Told told = ToldIn(toldLog);
                if (!told.empty()) ++toldPoints;
                SCOPED_TRACE(told.empty() ? std::string("nothing told stored in the step yet")
                                          : "told stored: " + Joined(told));
                if (damage) damage(day, told);
                day.printer.Drain(0);
                // The person's restart acts in the programs: in a child of its own, so that every kill point
                // starts from the same parent.
                // As the next start finds it (opening the files rolls back or finishes a hot journal).
                const State killed = Read(day, &day.db.Connection());
                const bool done = Result(killed) == Result(after);
                if (!reached.empty()) {
                    EXPECT_TRUE(done) << "the result was whole after a kill before " << reached
                                      << ", and a later step undid it";
                }
                if (done && reached.empty() && k.killed && !random) reached = k.name;
                if (cut != testsupport::Cut::Kill && !k.killed) {
                    // The power went right after the step's end: all it wrote is on the disk.
                    for (const auto& [what, rows] : after.tables) {
                        const auto it = killed.tables.find(what);
                        EXPECT_TRUE(it != killed.tables.end() && it->second == rows)
                            << what << " lost by the power cut";
                    }
                    for (const auto& [what, bytes] : after.texts)
                        EXPECT_EQ(killed.texts.at(what), bytes) << what << " lost by the power cut";
                }
                CheckToldKept(day, earlier, told, toldBefore, toldAfter, false);
                testsupport::RunInChild([&] {
                    mysql::Connection connection;
                    day.db.Configure(connection);
                    const std::vector<std::string> childSaw = testsupport::MessageLog(childLog).Texts();
                    for (const std::string& m : childSaw)
                        ASSERT_EQ(m.find("the step failed"), std::string::npos) << ui::testing::Readable(m);
                    CheckKilled(killed, before, after);
                    for (const auto& [message, holds] : cs->confirmations) {
                        for (const std::string& m : childSaw) {
                            if (m.find(message) == std::string::npos) continue;
                            EXPECT_TRUE(holds(killed, after))
                                << "\"" << ui::testing::Readable(m) << "\" was shown, but the kill undid it";
                        }
                    }

                    if (cs->meanwhile) cs->meanwhile(day, killed, before, after, logs / "meanwhile");

                    // The person goes on.
                    if (cs->terminal) StartTheDayAgain(day, restartLog);
                    if (cs->restart) cs->restart(day, before, told);
                    for (const std::string& m : testsupport::MessageLog(restartLog).Texts()) {
                        bool allowed = false;
                        for (const std::string& part : cs->restartMessages)
                            allowed = allowed || m.find(part) != std::string::npos;
                        EXPECT_TRUE(allowed) << "the restart showed \"" << ui::testing::Readable(m) << "\"";
                    }
                    CheckToldKept(day, earlier, told, toldBefore, toldAfter, true);
                    CheckLike(Read(day, &connection), after);
                    CheckBackups(day);
                    CheckTerminalBackups(day);
                });
                day.printer.Drain(0);
            },
            testsupport::SampleOfKillPoints(most, cut), cut);
        EXPECT_GT(steps, 0) << "the step writes nothing";
        if (!HasFailure())
            testsupport::ReportKillPoints(name, tried, steps + 1, toldPoints > 0 ? toldPoints : -1, cut);
    }

};

TEST_F(CrashPoint, SetUpTerminal) { Walk("SetUpTerminal"); }

// A document the salesman was told is stored and that a kill then lost: the walk names it, whatever the
// restart does (he does not enter again what he was told is stored).
TEST_F(CrashPoint, ADocumentLostAfterTheSalesmanWasToldFailsTheWalk) {
    std::vector<std::string> failures;
    {
        ::testing::TestPartResultArray results;
        ::testing::ScopedFakeTestPartResultReporter intercept(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
        Walk("Invoice", [](Day& day, const Told& told) {
            for (const std::string& t : told)
                for (const char* db : {"Vorka/dbvorka1", "Vorka/dbhar1"}) {
                    TSqliteDatabase file(OnTerminal(day, db).string());
                    for (const auto& [table, where] : ToldTables(t))
                        file.Execute("delete from " + std::string(table) + " where " + where);
                }
        });
        for (int i = 0; i < results.size(); ++i)
            if (results.GetTestPartResult(i).failed()) failures.push_back(results.GetTestPartResult(i).message());
    }
    EXPECT_TRUE(std::any_of(failures.begin(), failures.end(), [](const std::string& m) {
        return m.find("the salesman was told \"document 0 1 01.002\" is stored, and after the restart") !=
               std::string::npos;
    })) << failures.size() << " failures, none of them the lost invoice";
}
TEST_F(CrashPoint, ExportMasterData) { Walk("ExportMasterData"); }
TEST_F(CrashPoint, ExportVehicleStock) { Walk("ExportVehicleStock"); }
TEST_F(CrashPoint, StartOfDay) { Walk("StartOfDay"); }
TEST_F(CrashPoint, NewCustomer) { Walk("NewCustomer"); }
TEST_F(CrashPoint, Invoice) { Walk("Invoice"); }
TEST_F(CrashPoint, Waybill) { Walk("Waybill"); }
TEST_F(CrashPoint, Return) { Walk("Return"); }
TEST_F(CrashPoint, CashSale) { Walk("CashSale"); }
TEST_F(CrashPoint, ExportMasterDataAgain) { Walk("ExportMasterDataAgain"); }
TEST_F(CrashPoint, TakeOver) { Walk("TakeOver"); }
TEST_F(CrashPoint, Request) { Walk("Request"); }
TEST_F(CrashPoint, Collect) { Walk("Collect"); }
TEST_F(CrashPoint, CollectionReceipts) { Walk("CollectionReceipts"); }
TEST_F(CrashPoint, DayReports) { Walk("DayReports"); }
TEST_F(CrashPoint, EndOfDayBalance) { Walk("EndOfDayBalance"); }
TEST_F(CrashPoint, ReviewAndPost) { Walk("ReviewAndPost"); }
TEST_F(CrashPoint, PostAgain) { Walk("PostAgain"); }
TEST_F(CrashPoint, NewDay) { Walk("NewDay"); }

}  // namespace
