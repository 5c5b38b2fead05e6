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
#include <sstream>
#include <map>
#include <string>
#include <vector>

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "desktop/exchange/copy_tool.h"
#include "handheld/shell/fvorka1.h"
#include "platform/text/text.h"
#include "tests/support/business_db.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/kill_walk.h"
#include "tests/support/message_log.h"
#include "tests/support/temp_dir.h"
#include "tests/support/terminal_files.h"
#include "tests/wholeday/day.h"
#include "tools/copy_tool.h"

namespace {

namespace fs = std::filesystem;
using testsupport::KillPointInfo;
using text::W;
using wholeday::Day;

const std::string kRenewed = wholeday::RenewedText();

// The copy tool stand-in's own copy, run in the office's process: the walk counts its blocks, and a kill
// leaves a copy cut short, as a copy tool that died (or was stopped at its time limit) would.
desktop::CopyResult CopyInProcess(const std::string& program, const std::vector<std::string>& args) {
    std::vector<std::string> line = {program};
    line.insert(line.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : line) argv.push_back(a.data());
    const std::vector<std::string> plain = copytool::PlainArguments(static_cast<int>(argv.size()), argv.data());
    desktop::CopyResult r;
    r.started = r.finished = true;
    const bool xcopy = fs::path(program).filename() == "Xcopy";
    r.status = plain.size() == 2 ? copytool::CopyOne(xcopy ? "Xcopy" : "Cecopy", plain[0], plain[1], xcopy) : 1;
    return r;
}

// --- the day's steps ------------------------------------------------------------------------------------

const wholeday::Step& DayStep(const std::string& name) { return wholeday::StepNamed(name); }

// --- what the day holds ------------------------------------------------------------------------------------

const char* const kTerminalDbs[] = {"Vorka/dbvorka", "Vorka/dbvorka1", "Vorka/dbhar1"};

struct State {
    std::map<std::string, std::string> tables;  // "Vorka/dbhar1 FHARIN" -> its rows; a file's integrity
    // Every other file of both sides by its path ("Vorka/har.txt" on the terminal, "desktop/Rp2.txt"), but
    // for the backups (checked for wholeness apart) and SQLite's journals.
    std::map<std::string, std::string> texts;
    std::vector<std::string> server;            // the business database, its keys as what they relate
};

std::vector<std::string> TablesOf(const fs::path& file) {
    std::vector<std::string> names;
    std::string all = testsupport::Scalar(file, "select group_concat(name, ' ') from (select name from sqlite_master "
                                                "where type='table' order by name)");
    for (size_t b = 0, e; b < all.size(); b = e + 1) {
        e = all.find(' ', b);
        if (e == std::string::npos) e = all.size();
        names.push_back(all.substr(b, e - b));
    }
    return names;
}

// Whether a file is SQLite's: a database (by its header) or a journal beside one.
bool IsSqliteFile(const fs::path& file) {
    const std::string n = file.filename().string();
    if (n.find("-journal") != std::string::npos || n.find("-mj") != std::string::npos ||
        n.find("-wal") != std::string::npos || n.find("-shm") != std::string::npos)
        return true;
    return testsupport::ReadBytes(file).compare(0, 16, std::string("SQLite format 3\0", 16)) == 0;
}

// Every file of both sides that is not SQLite's, by its path under the side's root (the desktop's with
// "desktop/" before it). The backups are left to CheckBackups and CheckTerminalBackups: the terminal's
// \Yedek and the office's month folders of \Vorka\gelen, where a restart may add one more.
void ReadTexts(Day& day, std::map<std::string, std::string>& texts) {
    for (const auto& [prefix, root] : {std::pair<std::string, fs::path>{"", day.sides.Terminal()},
                                       std::pair<std::string, fs::path>{"desktop/", day.sides.Desktop()}}) {
        if (!fs::exists(root)) continue;
        for (auto e = fs::recursive_directory_iterator(root); e != fs::recursive_directory_iterator(); ++e) {
            const std::string rel = e->path().lexically_relative(root).generic_string();
            if (e->is_directory()) {
                const bool monthFolder = e->path().parent_path().filename() == "gelen";
                if ((prefix.empty() && rel == "Yedek") || (!prefix.empty() && monthFolder)) e.disable_recursion_pending();
                continue;
            }
            if (!e->is_regular_file() || IsSqliteFile(e->path())) continue;
            texts[prefix + rel] = testsupport::ReadBytes(e->path());
        }
    }
}

// A terminal file by its path under the terminal's root, whatever the case the program gave it.
fs::path OnTerminal(Day& day, const std::string& rel) { return day.TerminalFile("\\" + rel); }

State Read(Day& day, mysql::Connection* server) {
    State s;
    for (const char* db : kTerminalDbs) {
        const fs::path file = OnTerminal(day, db);
        if (!fs::exists(file)) continue;
        const std::string integrity = testsupport::IntegrityCheck(file);
        s.tables[std::string(db) + " integrity"] = integrity;
        if (integrity != "ok") continue;
        for (const std::string& t : TablesOf(file))
            s.tables[std::string(db) + " " + t] = testsupport::TableRows(file, t);
    }
    ReadTexts(day, s.texts);
    if (server) s.server = testsupport::Contents(*server);
    return s;
}
// The terminal's files alone: what the salesman sees of them.
State OnTheTerminal(Day& day) { return Read(day, nullptr); }

// The lines of a table's rows.
std::vector<std::string> RowsOf(const std::string& rows) {
    std::vector<std::string> out;
    for (size_t b = 0, e; (e = rows.find('\n', b)) != std::string::npos; b = e + 1)
        out.push_back(rows.substr(b, e - b));
    return out;
}

// What a step leaves as its result: the rows the terminal writes into its transaction file and the
// business database.
std::string Result(const State& s) {
    std::string r;
    for (const std::string& t : testsupport::kTerminalWrittenTables) {
        const auto it = s.tables.find("Vorka/dbhar1 " + t);
        r += t + "\n" + (it == s.tables.end() ? "" : it->second);
    }
    for (const std::string& row : s.server) r += row + "\n";
    return r;
}

// --- what the salesman was told is stored -------------------------------------------------------------

// What the salesman was told is stored (Day::Told), in order.
using Told = std::vector<std::string>;

// The rows of each terminal file that hold what a Day::Told names, by file; a file that is not there has none.
using ToldRowsByFile = std::map<std::string, std::string>;
// The tables and conditions of the rows that hold what a Day::Told names.
std::vector<std::pair<const char*, std::string>> ToldTables(const std::string& told) {
    std::istringstream in(told);
    std::string kind, a, b, c;
    in >> kind >> a >> b >> c;
    std::vector<std::pair<const char*, std::string>> tables;  // table, condition
    if (kind == "document") {
        tables = {{"FHARIN", "FINEFAT=" + a + " and FINIRS=" + b + " and FINMUSKOD=" + SqlQuote(c)},
                  {"FHAR", "FEFAT=" + a + " and FIRSNO=" + b + " and FMUSKOD=" + SqlQuote(c)}};
    } else if (kind == "request") {
        tables = {{"TFHARIN", "FINIRS=" + a}, {"TFHAR", "FIRSNO=" + a}};
    } else if (kind == "collection") {
        tables = {{"FDEKONT", "THMKOD=" + SqlQuote(a) + " and THNO=" + b}};
    } else if (kind == "customer") {
        tables = {{"HPLAN", "M1KEY=" + SqlQuote(a)}};
    } else {
        throw std::logic_error("told what? " + told);
    }
    return tables;
}

ToldRowsByFile ToldRows(Day& day, const std::string& told) {
    const auto tables = ToldTables(told);
    ToldRowsByFile rows;
    for (const char* db : {"Vorka/dbvorka1", "Vorka/dbhar1"}) {
        const fs::path file = OnTerminal(day, db);
        if (!fs::exists(file)) continue;
        std::string& r = rows[db];
        for (const auto& [table, where] : tables) {
            r += std::string(table) + ":\n";
            try {
                r += testsupport::TableRows(file, table, where);
            } catch (const std::exception& e) {
                r += std::string("(") + e.what() + ")\n";
            }
        }
    }
    return rows;
}

using ToldRowsOf = std::map<std::string, ToldRowsByFile>;

ToldRowsOf ToldRowsNow(Day& day, const Told& told) {
    ToldRowsOf rows;
    for (const std::string& t : told) rows[t] = ToldRows(day, t);
    return rows;
}

std::string Shown(const ToldRowsByFile& rows) {
    std::string s;
    for (const auto& [file, r] : rows) s += file + " " + r;
    return s.empty() ? "neither file\n" : s;
}

// The lines of the file a walk's child kept what the salesman was told in.
Told ToldIn(const fs::path& log) {
    Told told;
    const std::string all = testsupport::ReadBytes(log);
    for (size_t b = 0, e; (e = all.find('\n', b)) != std::string::npos; b = e + 1) told.push_back(all.substr(b, e - b));
    return told;
}

std::string Joined(const Told& told) {
    std::string s;
    for (const std::string& t : told) s += (s.empty() ? "" : "; ") + t;
    return s;
}

// What the salesman was told is stored, held against the files as the next start finds them: after a kill
// (or a cut) what he was told in the step is in both files as the step left it, and what he was told before
// the step is as it was or as the step left it (the new day empties the transaction file) in every file
// there, one of them at least (the take-over and the new day put a file aside for a moment, and the next
// start makes it again from the other); after the restart, all of it is as the step left it.
void CheckToldKept(Day& day, const Told& earlier, const Told& told, const ToldRowsOf& before, const ToldRowsOf& after,
                   bool restarted) {
    const char* when = restarted ? "after the restart" : "after the kill";
    for (const std::string& t : earlier) {
        const ToldRowsByFile now = ToldRows(day, t);
        bool kept = restarted ? now == after.at(t) : !now.empty();
        for (const auto& [file, rows] : restarted ? ToldRowsByFile{} : now) {
            const auto as = [&, file = file, rows = rows](const ToldRowsOf& state) {
                const auto f = state.at(t).find(file);
                return f != state.at(t).end() && f->second == rows;
            };
            kept = kept && (as(after) || as(before));
        }
        EXPECT_TRUE(kept) << "the salesman was told \"" << t << "\" is stored before the step, and " << when
                          << " the files hold\n" << Shown(now);
    }
    for (const std::string& t : told) {
        const auto kept = after.find(t);
        if (kept == after.end()) {
            ADD_FAILURE() << "the salesman was told \"" << t << "\" is stored, which the step without a kill never told";
            continue;
        }
        const ToldRowsByFile now = ToldRows(day, t);
        EXPECT_TRUE(now == kept->second) << "the salesman was told \"" << t << "\" is stored, and " << when
                                         << " the files do not hold it as stored:\n" << Shown(now);
    }
}

// --- one step walked --------------------------------------------------------------------------------------

// The part of a state that one terminal file holds.
std::map<std::string, std::string> FileOf(const State& s, const std::string& rel) {
    std::map<std::string, std::string> part;
    for (const auto& [what, rows] : s.tables)
        if (what.rfind(rel + " ", 0) == 0) part[what] = rows;
    return part;
}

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

long long Count(const State& s, const std::string& table) {
    const auto it = s.tables.find(table);
    return it == s.tables.end() ? 0 : static_cast<long long>(RowsOf(it->second).size());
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

bool Has(const State& s, const std::string& table, const std::string& part) {
    const auto it = s.tables.find(table);
    return it != s.tables.end() && it->second.find(part) != std::string::npos;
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
        const std::vector<wholeday::Step>& pass = wholeday::LongDay();
        const auto at = std::find_if(pass.begin(), pass.end(), [&](const wholeday::Step& s) { return name == s.name; });
        ASSERT_NE(at, pass.end());
        for (auto s = pass.begin(); s != at; ++s) {
            s->run(day);
            day.printer.Drain(0);
            ASSERT_FALSE(HasFatalFailure()) << "the day before " << name << " failed at " << s->name;
        }

        // Before the step, and after it run without a kill.
        const testsupport::FolderSnapshot terminal(day.sides.Terminal()), desktop(day.sides.Desktop());
        testsupport::DbSnapshot server(day.db);
        const wholeday::Seen seen = day.seen;
        const State before = Read(day, &day.db.Connection());
        // What the salesman was told is stored before the step, and its rows before and after it.
        const Told earlier = seen.told;
        const ToldRowsOf toldBefore = ToldRowsNow(day, earlier);
        at->run(day);
        day.printer.Drain(0);
        ASSERT_FALSE(HasFailure()) << "the step itself fails";
        const State after = Read(day, &day.db.Connection());
        const ToldRowsOf toldAfter = ToldRowsNow(day, day.seen.told);

        using testsupport::Cut;
        const Around around{terminal, desktop, server, seen, before, after, earlier, toldBefore, toldAfter};
        const std::vector<Cut> cuts = damage ? std::vector<Cut>{Cut::Kill}
                                             : std::vector<Cut>{Cut::Kill, Cut::LoseAll, Cut::LoseSome};
        for (const Cut cut : cuts) WalkWith(name, &*cs, &*at, day, around, damage, cut);
    }

    // The day around the step: as it stood before, and as the step run without a kill left it.
    struct Around {
        const testsupport::FolderSnapshot& terminal;
        const testsupport::FolderSnapshot& desktop;
        testsupport::DbSnapshot& server;
        const wholeday::Seen& seen;
        const State& before;
        const State& after;
        const Told& earlier;
        const ToldRowsOf& toldBefore;
        const ToldRowsOf& toldAfter;
    };

    // The step's points walked with one kind of cut.
    void WalkWith(const std::string& name, const CrashStep* cs, const wholeday::Step* at, Day& day, const Around& a,
                  const Damage& damage, testsupport::Cut cut) {
        const testsupport::FolderSnapshot& terminal = a.terminal;
        const testsupport::FolderSnapshot& desktop = a.desktop;
        testsupport::DbSnapshot& server = a.server;
        const wholeday::Seen& seen = a.seen;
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
                terminal.Restore();
                desktop.Restore();
                server.Restore();
                day.seen = seen;
                day.printer.Drain(0);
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

    // Right after the kill: the files the terminal works on are sound and agree, and every row they hold
    // is one of before or of after; the business database is as before or as after, nothing between.
    void CheckKilled(const State& killed, const State& before, const State& after) {
        for (const char* db : {"Vorka/dbvorka1", "Vorka/dbhar1"}) {
            const auto it = killed.tables.find(std::string(db) + " integrity");
            if (it != killed.tables.end()) {
                EXPECT_EQ(it->second, "ok") << db;
            }
        }
        for (const std::string& t : testsupport::kTerminalWrittenTables) {
            const auto m = killed.tables.find("Vorka/dbvorka1 " + t), h = killed.tables.find("Vorka/dbhar1 " + t);
            if (m == killed.tables.end() || h == killed.tables.end()) continue;
            EXPECT_EQ(m->second, h->second) << t << " differs between the two files";
            for (const std::string& row : RowsOf(h->second)) {
                const auto in = [&](const State& s) {
                    const auto r = s.tables.find("Vorka/dbhar1 " + t);
                    const std::vector<std::string> rows = RowsOf(r == s.tables.end() ? "" : r->second);
                    return std::find(rows.begin(), rows.end(), row) != rows.end();
                };
                EXPECT_TRUE(in(before) || in(after)) << t << " holds a row of neither before nor after: " << row;
            }
        }
        EXPECT_TRUE(killed.server == before.server || killed.server == after.server)
            << "the business database holds part of the step";
    }

    // Every backup the office's import keeps of the day (Dbhar001, Dbvor001 ... in the month folder) is a
    // whole copy of a file the copy back brought: one cut short must never pass for a backup.
    void CheckBackups(Day& day) {
        const fs::path gelen = day.OnDesktop("Vorka/gelen");
        if (!fs::exists(gelen)) return;
        std::vector<std::string> copies;
        for (const auto& e : fs::directory_iterator(gelen))
            if (e.is_regular_file()) copies.push_back(testsupport::ReadBytes(e.path()));
        for (const auto& month : fs::directory_iterator(gelen)) {
            if (!month.is_directory()) continue;
            for (const auto& e : fs::directory_iterator(month.path())) {
                const std::string n = e.path().filename().string();
                const bool backup = n.rfind("Dbhar", 0) == 0 || n.rfind("Dbvor", 0) == 0;
                if (!backup || n.find('.') != std::string::npos) continue;
                EXPECT_NE(std::find(copies.begin(), copies.end(), testsupport::ReadBytes(e.path())), copies.end())
                    << "the backup " << n << " is no whole copy of the day's files";
            }
        }
    }

    // Every backup of the terminal's files in \Yedek is whole: a database backup sound and of all its
    // pages, a send file's backup ending with its last line.
    void CheckTerminalBackups(Day& day) {
        const fs::path yedek = day.OnTerminal("Yedek");
        if (!fs::exists(yedek)) return;
        for (const auto& e : fs::recursive_directory_iterator(yedek)) {
            if (!e.is_regular_file()) continue;
            const std::string n = e.path().filename().string();
            if (n.size() > 5 && n.substr(n.size() - 5) == ".yeni") continue;  // a copy that died: no backup
            if (n.find(".txt") != std::string::npos) {  // DB1_20250210_0930.txt, or .txt_1 beside it
                const std::string bytes = testsupport::ReadBytes(e.path());
                EXPECT_TRUE(bytes.size() >= 2 && bytes.substr(bytes.size() - 2) == "\r\n") << n << " is cut short";
                continue;
            }
            const std::string integrity = testsupport::IntegrityCheck(e.path());
            EXPECT_EQ(integrity, "ok") << n;
            if (integrity != "ok") continue;
            const std::string whole =
                testsupport::Scalar(e.path(), "select page_count * page_size from pragma_page_count, pragma_page_size");
            EXPECT_EQ(std::to_string(fs::file_size(e.path())), whole) << n << " lacks pages";
        }
    }

    // After the restart: as the step without a kill left the day.
    void CheckLike(const State& now, const State& after) {
        for (const auto& [what, rows] : after.tables) {
            const auto it = now.tables.find(what);
            ASSERT_NE(it, now.tables.end()) << what << " is missing";
            EXPECT_EQ(it->second, rows) << what;
        }
        for (const auto& [what, rows] : now.tables)
            EXPECT_TRUE(after.tables.count(what)) << what << " should not be there";
        for (const auto& [what, bytes] : after.texts) {
            const auto it = now.texts.find(what);
            if (it == now.texts.end()) {
                ADD_FAILURE() << what << " is missing";
                continue;
            }
            EXPECT_TRUE(it->second == bytes) << what << " differs: " << it->second.size() << " bytes, " << bytes.size()
                                             << " without the kill";
        }
        for (const auto& [what, bytes] : now.texts)
            EXPECT_TRUE(after.texts.count(what)) << what << " should not be there";
        if (now.server != after.server) {
            std::vector<std::string> extra, missing;
            std::set_difference(now.server.begin(), now.server.end(), after.server.begin(), after.server.end(),
                                std::back_inserter(extra));
            std::set_difference(after.server.begin(), after.server.end(), now.server.begin(), now.server.end(),
                                std::back_inserter(missing));
            ADD_FAILURE() << "the business database differs: " << extra.size() << " rows more, " << missing.size()
                          << " rows fewer" << (extra.empty() ? "" : "; first more: " + extra.front())
                          << (missing.empty() ? "" : "; first fewer: " + missing.front());
        }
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
