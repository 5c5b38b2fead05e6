// Each storing step of the day against a disk that refuses one call: the Nth write, sync, rename, open,
// read or deletion of the file layer or of SQLite's (the folder's syncs inside its journals' syncs and
// deletions included) fails with ENOSPC or EIO, that call alone or every one after it,
// for N from 1 until the step runs without the fault firing (tests/support/io_faults.h). The step runs as
// the person does it; the program's own messages are answered as the person would (OK, Yes) and the day's
// script goes on as far as the screens let it. Each run must end in one of two ways, for each thing the
// step stores: kept in every file it belongs in and said so, or kept nowhere and a message that says why
// (the disk full, an I/O error, a file that cannot be opened). Never a crash, a file left empty or cut, a
// backup that is no whole copy, a message of success for what was not kept, one of "not kept" for what
// was (the salesman would enter it again), one of the two day files without the other, or part of a
// posting on the server.
//
// scripts/test tries a fixed sample of faults and calls, among them the ends of every commit of the step's
// SQLite files (testsupport::CommitEnds); scripts/crashtest every fault at every call.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/files/change_hook.h"
#include "platform/text/text.h"
#include "platform/ui/application.h"
#include "platform/ui/testing/driver.h"
#include "tests/crash/day_state.h"
#include "tests/support/io_faults.h"
#include "tests/support/kill_walk.h"
#include "tests/support/message_log.h"
#include "tests/support/temp_dir.h"
#include "tests/support/terminal_files.h"
#include "tests/wholeday/day.h"

namespace {

namespace fs = std::filesystem;
using namespace crashday;
using files::IoCall;
using testsupport::Fault;
using text::W;
using wholeday::Day;

// The whole versions of each file the step writes, by its path as State::texts names it.
using VersionsOf = std::multimap<std::string, std::string>;

// Every whole version of a file the step writes, as a run without a fault writes them: the bytes a file
// written anew has when it takes its name, and those of a file written in place when it is synced. A file
// a step writes twice (har.txt at the program's start and on the service panel's save) may be left at its
// first version by a fault at the second.
class Versions : public files::DiskObserver {
public:
    explicit Versions(const Day& day) : terminal_(day.sides.Terminal().string()), desktop_(day.sides.Desktop().string()) {}
    void Created(const std::string&) override {}
    void Writing(const std::string&, long long, std::string_view) override {}
    void Truncating(const std::string&, long long) override {}
    void Removing(const std::string&) override {}
    void RemovingFolder(const std::string&) override {}
    void FolderSynced(const std::string&) override {}
    void Renaming(const std::string& from, const std::string& to) override { Keep(to, from); }
    void Synced(const std::string& path) override { Keep(path, path); }
    // Each version as "<path as State::texts names it>\0<bytes>\0\x1e".
    void WriteTo(const fs::path& file) const {
        std::string all;
        for (const auto& [path, bytes] : kept_) all += path + '\0' + bytes + '\0' + '\x1e';
        testsupport::WriteBytes(file, all);
    }
    static VersionsOf ReadFrom(const fs::path& file) {
        VersionsOf out;
        const std::string all = testsupport::ReadBytes(file);
        for (size_t b = 0; b < all.size();) {
            const size_t z = all.find('\0', b), e = all.find(std::string("\0\x1e", 2), z + 1);
            if (z == std::string::npos || e == std::string::npos) break;
            out.emplace(all.substr(b, z - b), all.substr(z + 1, e - z - 1));
            b = e + 2;
        }
        return out;
    }

private:
    void Keep(const std::string& as, const std::string& from) {
        std::string rel;
        if (as.rfind(terminal_ + "/", 0) == 0) rel = as.substr(terminal_.size() + 1);
        else if (as.rfind(desktop_ + "/", 0) == 0) rel = "desktop/" + as.substr(desktop_.size() + 1);
        else return;
        kept_.emplace_back(rel, testsupport::ReadBytes(from));
    }
    std::string terminal_, desktop_;
    std::vector<std::pair<std::string, std::string>> kept_;
};

// What a run ended with, for the promise of a message that confirms the step's work or says it was not done.
struct Ended {
    const State& now;
    const State& before;
    const State& after;
    const VersionsOf& versions;
    const std::string& message;
};
struct Confirmation {
    std::string part;  // of the message
    std::function<bool(const Ended&)> holds;
};

// The print file a message names ("\Vorka\62.txt    >>  OLUSTURULDU") is whole: a version the step wrote.
bool PrintFileWhole(const Ended& e) {
    std::string name = e.message.substr(0, e.message.find_first_of(" \r\n"));
    while (!name.empty() && name[0] == '\\') name.erase(0, 1);
    for (char& c : name)
        if (c == '\\') c = '/';
    const auto n = e.now.texts.find(name);
    if (n == e.now.texts.end()) return false;
    for (auto [v, end] = e.versions.equal_range(name); v != end; ++v)
        if (v->second == n->second) return true;
    return false;
}
std::string TableOf(const State& s, const std::string& table) {
    const auto it = s.tables.find(table);
    return it == s.tables.end() ? "(none)" : it->second;
}
bool ResultWhole(const Ended& e) { return Result(e.now) == Result(e.after); }

// A later message says why the file the message at i names was not kept: a print of the same name that
// failed after it ("DiSK DOLU  >>  \Vorka\TAHFIS62.txt", or the print's own failure, which names no file),
// which takes the name's earlier printout away.
bool SaidOtherwiseLater(const std::vector<std::string>& shown, size_t i) {
    const std::string name = shown[i].substr(0, shown[i].find_first_of(" \r\n"));
    if (name.empty()) return false;
    for (size_t j = i + 1; j < shown.size(); ++j)
        if ((shown[j].find(name) != std::string::npos || shown[j].find("YAZICI BAGLANTISI YOK") != std::string::npos) &&
            SaysWhy(shown[j]))
            return true;
    return false;
}

// A call of the step that once made the program tell less than the truth: scripts/test tries it too.
struct NamedFault {
    Fault fault;
    testsupport::CallOn on;
};

struct FaultStep {
    const char* name;
    std::vector<Confirmation> confirmations;
    std::vector<Fault> sample;  // the faults scripts/test tries
    int most;                   // calls tried of each in scripts/test
    std::vector<NamedFault> named = {};
    // Messages that say the step's work was not done, and what must then hold: never said of work done.
    std::vector<Confirmation> refusals = {};
};

// Whether a terminal file is as the step left it.
bool AsAfter(const Ended& e, const std::string& file) { return FileOf(e.now, file) == FileOf(e.after, file); }
// Whether a text file is there, whatever the case of its name ("Vorka/Depo.Txt").
bool There(const State& s, const std::string& rel) {
    return std::any_of(s.texts.begin(), s.texts.end(),
                       [&](const auto& t) { return text::UpperCase(t.first) == text::UpperCase(rel); });
}


const std::vector<FaultStep>& FaultSteps() {
    const Confirmation print{"OLUSTURULDU", PrintFileWhole}, receipt{"Olusturuldu", PrintFileWhole};
    const Fault openEio{IoCall::Open, EIO, false}, readEio{IoCall::Read, EIO, false}, renameEio{IoCall::Rename, EIO, false};
    // The sync of the folder as SQLite deletes the super-journal, the commit of both day files: refused, the
    // deletion made all the same has kept the change.
    const NamedFault superJournalDeleted{{IoCall::Sync, EIO, false}, {"Vorka (after deleting *-mj*)"}};
    static const std::vector<FaultStep> steps = {
        // The terminal's \Vorka not made at the first start.
        {"SetUpTerminal", {}, {{IoCall::Rename, EIO, false}, {IoCall::Write, ENOSPC, true}}, 4, {{openEio, {"Vorka"}}}},
        // The window's salesman list it could not write: the window opened halfway. The export's folder not made.
        {"ExportMasterData", {}, {{IoCall::Write, ENOSPC, true}, {IoCall::Sync, EIO, false}}, 4,
         {{openEio, {"Plas.txt.tmp~"}}, {openEio, {"giden"}}}},
        // Rp2.txt it could not read: the export by choices no one made. The last export's file not deleted:
        // the file built over it.
        {"ExportVehicleStock", {}, {{IoCall::Open, ENOSPC, false}}, 4,
         {{openEio, {"Rp2.txt"}}, {{IoCall::Delete, EIO, false}, {"dbvorka1"}}}},
        {"StartOfDay",
         {{"NOLU DEPO BILGILERI AKTARILDI",
           [](const Ended& e) {
               return TableOf(e.now, "Vorka/dbvorka1 HSTOK") == TableOf(e.after, "Vorka/dbvorka1 HSTOK");
           }}},
         {{IoCall::Write, EIO, false}, {IoCall::Rename, ENOSPC, true}},
         4,
         // har.txt unread at its one reading, at the start (the day begun on defaults written over it);
         // the new master-data file not renamed (said only "Db Yok"), the stock list not put aside, or put
         // aside with the folder's sync after it refused (said not put aside). The exit backup's month folder
         // not made, or made with its name's sync refused (the backup written into a folder a power cut takes).
         {{openEio, {"har.txt", 1}},
          {openEio, {"202502"}},
          {{IoCall::Sync, EIO, false}, {"Yedek"}},
          {renameEio, {"dbvorka1"}},
          {renameEio, {"Depo_250210.txt"}},
          {{IoCall::Sync, EIO, false}, {"Vorka", 5, "Yaz.txt.tmp~"}}},
         {{"Depo.txt KALDIRILAMADI", [](const Ended& e) { return There(e.now, "Vorka/Depo.txt"); }}}},
        {"NewCustomer", {{W("Kayıt yapıldı"), ResultWhole}}, {{IoCall::Sync, EIO, true}, {IoCall::Read, EIO, false}}, 4,
         {superJournalDeleted}},
        // The document's number, its first item and its free goods unread: a document begun halfway, a line
        // without its item, a line added twice.
        {"Invoice", {print}, {{IoCall::Write, ENOSPC, false}, {IoCall::Sync, EIO, true}}, 4,
         {{openEio, {"dbvorka1", 4}}, {openEio, {"dbvorka1", 5}}, {readEio, {"dbvorka1", 44}}, superJournalDeleted}},
        // The documents carried into the new master-data file, and that file renamed over the old one, each
        // kept with the folder's sync after it refused.
        {"TakeOver", {}, {{IoCall::Rename, EIO, false}, {IoCall::Open, EIO, true}}, 4,
         {{{IoCall::Sync, EIO, false}, {"Vorka (after deleting dbvorka-mj*)"}},
          {{IoCall::Sync, EIO, false}, {"Vorka", 2, "Vorka (after deleting dbvorka-journal)"}}},
         {{W("YENi ANA DOSYA AL"), [](const Ended& e) { return !AsAfter(e, "Vorka/dbvorka1"); }}}},
        // The collection's number unread: a collection begun halfway.
        {"Collect", {receipt}, {{IoCall::Write, EIO, true}}, 4,
         {{{IoCall::Open, ENOSPC, false}, {"dbvorka1", 3}}, superJournalDeleted}},
        {"ReviewAndPost",
         {{W("Kopyalandı"), [](const Ended&) { return true; }},
          {"VERiLER  AKTARILDI", ResultWhole}},
         {{IoCall::Read, EIO, true}, {IoCall::Write, ENOSPC, false}},
         4,
         // The window's files unread or unwritten: the window opened halfway, posting by choices no one made
         // or saving them over the files. The copy back's month folder not made, or made with its name's sync
         // refused (said as a denied access).
         {{openEio, {"Rp2.txt"}},
          {openEio, {"Plas.txt.tmp~"}},
          {openEio, {"Rparam.txt"}},
          {{IoCall::Open, EIO, true}, {"202502"}},
          {{IoCall::Sync, EIO, true}, {"gelen"}}}},
        {"NewDay",
         {{wholeday::RenewedText(), [](const Ended& e) { return Count(e.now, "Vorka/dbhar1 FHARIN") == 0; }}},
         {{IoCall::Sync, ENOSPC, false}, {IoCall::Write, EIO, true}},
         4,
         // The new transaction file not copied or not renamed: said renewed, with the file missing. Both files
         // emptied, or the new one renamed, with the folder's sync after it refused: said not renewed.
         {{{IoCall::Write, EIO, false}, {"dbhar1.yeni"}},
          {renameEio, {"dbhar1"}},
          superJournalDeleted,
          {{IoCall::Sync, EIO, false}, {"Vorka", 1, "Vorka (after deleting dbhar1.yeni-journal)"}},
          // The backup of the transaction file renamed, its folder's sync refused: renewed on a backup a power
          // cut could take.
          {{IoCall::Sync, EIO, false}, {"202502", 2}},
          // Yesterday's send file deleted, the folder's sync after it refused: said not deleted. The send
          // file not deleted, or the new day's mark: said without the disk's reason, or not at all.
          {{IoCall::Sync, EIO, false}, {"Vorka", 3, "YeniGun1.txt.tmp~"}},
          {{IoCall::Delete, EIO, false}, {"db1.txt"}},
          {{IoCall::Delete, EIO, false}, {"YeniGun1.txt"}}},
         {{"YENiLENMEDi", [](const Ended& e) { return !AsAfter(e, "Vorka/dbhar1") || !AsAfter(e, "Vorka/dbvorka1"); }},
          {"GONDERME DOSYASI SiLiNEMEDi", [](const Ended& e) { return There(e.now, "Vorka/db1.txt"); }},
          {"YENi GUN DOSYASI SiLiNEMEDi", [](const Ended& e) { return There(e.now, "Vorka/YeniGun1.txt"); }}}},
    };
    return steps;
}

class IoFault : public ::testing::Test {
protected:
    void Walk(const std::string& name) {
        const auto fs = std::find_if(FaultSteps().begin(), FaultSteps().end(),
                                     [&](const FaultStep& s) { return name == s.name; });
        ASSERT_NE(fs, FaultSteps().end());
        Day day;
        day.copyTool = CopyInProcess;
        // The firm installed before the day: the office's own installation is not the program's work.
        day.InstallFirm();
        const std::unique_ptr<Around> around = DayAround(day, name);
        ASSERT_TRUE(around);
        const testsupport::TempDir logs;
        const fs::path childLog = logs / "child", toldLog = logs / "told", storedLog = logs / "stored";
        Around& a = *around;
        const auto prepare = [&] {
            a.Restore(day);
            fs::remove(childLog);
            fs::remove(toldLog);
            fs::remove(storedLog);
        };
        bool keepVersions = false;
        const auto work = [&] {
            Versions versions(day);
            if (keepVersions) files::diskObserver = &versions;
            day.toldLog = toldLog;
            AnsweredMessages messages(childLog, day);
            try {
                a.step.run(day);
            } catch (const ui::testing::Failure&) {
                // The screen is not as the day goes on: the person stops there.
            } catch (const std::exception& e) {
                ui::Message failed;
                failed.text = "the step failed: " + std::string(e.what());
                testsupport::MessageLog(childLog).Show(failed);
            }
            // Everything the salesman took as stored, also after a message the script did not expect.
            std::string stored;
            for (const std::string& t : day.seen.told) stored += t + "\n";
            testsupport::WriteBytes(storedLog, stored);
            if (keepVersions) versions.WriteTo(logs / "versions");
        };
        // The messages of the step when the disk takes everything, the versions of its files, and every call
        // it makes, which the walks choose their points from.
        prepare();
        keepVersions = true;
        const testsupport::FaultRun counted = testsupport::RunWithFault(Fault{IoCall::Write, ENOSPC, false}, 0, work);
        keepVersions = false;
        const std::vector<std::string> usual = testsupport::MessageLog(childLog).Texts();
        versions_ = Versions::ReadFrom(logs / "versions");

        // One point alone, for looking at it: VORKA_FAULT_POINT="open EIO once@6".
        const std::string only = std::getenv("VORKA_FAULT_POINT") ? std::getenv("VORKA_FAULT_POINT") : "";
        const size_t at = only.find('@');
        std::vector<Fault> faults = testsupport::EveryKillPoint() || !only.empty() ? testsupport::EveryFault() : fs->sample;
        for (const NamedFault& n : fs->named)
            if (std::find(faults.begin(), faults.end(), n.fault) == faults.end()) faults.push_back(n.fault);
        // The ends of the step's commits, where a write or a sync that fails once or from then on leaves the
        // outcome to be read back from the files: walked with the faults of those kinds the step has, else
        // with these.
        for (const Fault& f : {Fault{IoCall::Write, ENOSPC, true}, Fault{IoCall::Write, EIO, false},
                               Fault{IoCall::Sync, EIO, true}, Fault{IoCall::Sync, EIO, false}})
            if (std::none_of(faults.begin(), faults.end(),
                             [&](const Fault& g) { return g.call == f.call && g.persistent == f.persistent; }))
                faults.push_back(f);
        for (const Fault& f : faults) {
            std::vector<testsupport::CallOn> named;
            for (const NamedFault& n : fs->named)
                if (n.fault == f) named.push_back(n.on);
            const bool sampled = std::find(fs->sample.begin(), fs->sample.end(), f) != fs->sample.end();
            if (!only.empty() && only.substr(0, at) != testsupport::Describe(f)) continue;
            int tried = 0;
            testsupport::WalkFaults(
                prepare, work,
                [&](const testsupport::FaultPointInfo& p) {
                    SCOPED_TRACE(name + ": " + testsupport::Describe(f) + " at call " + std::to_string(p.n) +
                                 (p.run.fired ? " (" + fs::path(p.run.path).filename().string() + ")" : " (never came)"));
                    ++tried;
                    Check(day, a, *fs, p, usual, testsupport::MessageLog(childLog).Texts(), ToldIn(toldLog),
                          ToldIn(storedLog));
                },
                f,
                only.empty() ? testsupport::SampleOfFaultPoints(sampled ? fs->most : 0, named)
                             : testsupport::FaultPointChoice(
                                   [n = std::atoi(only.c_str() + at + 1)](IoCall, const std::vector<testsupport::FaultCall>&) {
                                       return std::vector<int>{n};
                                   }),
                &counted.every);
            if (!HasFailure() && tried > 0) testsupport::ReportFaultPoints(name, f, tried);
        }
    }

    // One run's end: as the next start finds the files, and what the person was shown.
    void Check(Day& day, Around& a, const FaultStep& step, const testsupport::FaultPointInfo& p,
               const std::vector<std::string>& usual, const std::vector<std::string>& shown, const Told& told,
               const Told& stored) {
        EXPECT_TRUE(p.run.ended) << "the program " << p.run.how;
        // What each run showed, for looking at a walk: VORKA_FAULT_MESSAGES=1.
        if (const char* v = std::getenv("VORKA_FAULT_MESSAGES"); v && *v) {
            std::printf("  %s at call %d (%s):", testsupport::Describe(p.fault).c_str(), p.n,
                        p.run.fired ? fs::path(p.run.path).filename().c_str() : "never came");
            for (const std::string& m : shown)
                if (std::find(usual.begin(), usual.end(), m) == usual.end()) std::printf(" [%s]", ui::testing::Readable(m).c_str());
            std::printf("\n");
        }
        for (const std::string& m : shown)
            EXPECT_EQ(m.find("the step failed"), std::string::npos) << ui::testing::Readable(m);
        const State now = Read(day, &day.db.Connection());
        CheckKilled(now, a.before, a.after);
        // Every other file whole: as before the step, as after it, or a whole version the step wrote.
        bool allKept = Result(now) == Result(a.after);
        std::set<std::string> paths;
        for (const State* s : std::initializer_list<const State*>{&a.before, &a.after, &now})
            for (const auto& [path, bytes] : s->texts) paths.insert(path);
        for (const std::string& path : paths) {
            const auto get = [&](const State& x) {
                const auto it = x.texts.find(path);
                return it == x.texts.end() ? std::string("(none)") : it->second;
            };
            const std::string n = get(now), b = get(a.before), af = get(a.after);
            bool written = false;
            for (auto [v, end] = versions_.equal_range(path); v != end; ++v) written = written || v->second == n;
            // A file the program took away after it could not write it anew (the send file), saying so.
            const std::string name = fs::path(path).filename().string();
            for (const std::string& m : shown)
                written = written || (n == "(none)" && std::find(usual.begin(), usual.end(), m) == usual.end() &&
                                      text::UpperCase(m).find(text::UpperCase(name)) != std::string::npos);
            EXPECT_TRUE(n == b || n == af || written)
                << path << " is not as before the step, nor as after it, nor a whole version it wrote: " << n.size()
                << " bytes \"" << ui::testing::Readable(n.substr(0, 80)) << "\"";
            allKept = allKept && n == af;
        }
        CheckBackups(day);
        CheckTerminalBackups(day);
        CheckToldKept(day, a.earlier, told, a.toldBefore, a.toldAfter, false);
        for (const Confirmation& c : step.confirmations) {
            for (size_t i = 0; i < shown.size(); ++i) {
                const std::string& m = shown[i];
                if (m.find(c.part) == std::string::npos || SaidOtherwiseLater(shown, i)) continue;
                EXPECT_TRUE(c.holds({now, a.before, a.after, versions_, m}))
                    << "\"" << ui::testing::Readable(m) << "\" was shown, and it is not so";
            }
        }
        for (const Confirmation& r : step.refusals) {
            for (const std::string& m : shown) {
                if (m.find(r.part) == std::string::npos) continue;
                EXPECT_TRUE(r.holds({now, a.before, a.after, versions_, m}))
                    << "\"" << ui::testing::Readable(m) << "\" was shown, and the step's work is done";
            }
        }
        CheckNothingKeptUntold(day, a, now, stored);
        if (allKept) return;
        // Something was not kept: the person was told why.
        bool why = false;
        std::string other;
        for (const std::string& m : shown) {
            if (std::find(usual.begin(), usual.end(), m) != usual.end()) continue;
            other += "\n  " + ui::testing::Readable(m);
            why = why || SaysWhy(m);
        }
        EXPECT_TRUE(why) << "not all of the step was kept, and no message said why;" << (other.empty() ? " none but the usual" : other);
    }

    // Every document, request, collection and customer the step added to the transaction file is one the
    // salesman took as stored: one he was told was not ("KAYIT YAPILAMADI" for a store that both files
    // took) he enters again, and then it is there twice.
    static void CheckNothingKeptUntold(Day& day, const Around& a, const State& now, const Told& stored) {
        std::string rows;
        for (const std::string& t : stored) {
            const ToldRowsByFile r = ToldRows(day, t);
            if (const auto it = r.find("Vorka/dbhar1"); it != r.end()) rows += it->second;
        }
        const fs::path file = OnTerminal(day, "Vorka/dbhar1");
        if (!fs::exists(file) || now.tables.count("Vorka/dbhar1 HPLAN") == 0) return;
        // Of the customers, those made on the terminal.
        for (const auto& [table, where] : {std::pair<const char*, const char*>{"FHARIN", ""}, {"TFHARIN", ""},
                                           {"FDEKONT", ""}, {"HPLAN", "MYENES=1"}}) {
            const auto b = a.before.tables.find(std::string("Vorka/dbhar1 ") + table);
            const std::vector<std::string> earlier = RowsOf(b == a.before.tables.end() ? "" : b->second);
            for (const std::string& row : RowsOf(testsupport::TableRows(file, table, where))) {
                if (std::find(earlier.begin(), earlier.end(), row) != earlier.end()) continue;
                EXPECT_NE(rows.find(row + "\n"), std::string::npos)
                    << table << " holds a row the salesman was not shown as stored: " << row
                    << "\n  he took as stored: " << Joined(stored);
            }
        }
    }

    VersionsOf versions_;
};

TEST_F(IoFault, SetUpTerminal) { Walk("SetUpTerminal"); }
TEST_F(IoFault, ExportMasterData) { Walk("ExportMasterData"); }
TEST_F(IoFault, ExportVehicleStock) { Walk("ExportVehicleStock"); }
TEST_F(IoFault, StartOfDay) { Walk("StartOfDay"); }
TEST_F(IoFault, NewCustomer) { Walk("NewCustomer"); }
TEST_F(IoFault, Invoice) { Walk("Invoice"); }
TEST_F(IoFault, TakeOver) { Walk("TakeOver"); }
TEST_F(IoFault, Collect) { Walk("Collect"); }
TEST_F(IoFault, ReviewAndPost) { Walk("ReviewAndPost"); }
TEST_F(IoFault, NewDay) { Walk("NewDay"); }

}  // namespace
