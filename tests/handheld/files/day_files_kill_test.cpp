// The new day and the take-over of new master data with the program killed (as kill -9) before each of
// their file steps in turn. After every kill the salesman starts the program again and starts the day:
// the day's documents are in both files or, renewed, in a verified backup and gone from both; nothing
// of yesterday is sent again; no setting is lost; both files are sound; no backup is cut short. The PowerCutDayFiles cases walk
// the same with the power cut instead, also right after the action's end.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/sqlite/sqlite_database.h"
#include "common/sqlite/two_files.h"
#include "platform/files/change_hook.h"
#include "platform/text/text.h"
#include "tests/handheld/shell/shell_fixture.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/kill_walk.h"
#include "tests/support/message_log.h"
#include "tests/support/temp_dir.h"
#include "tests/support/terminal_files.h"

namespace shell_test {
namespace {

namespace fs = std::filesystem;
using testsupport::KillPointInfo;

// Salesman 03's settings, a value on every line of har.txt.
const std::vector<std::string> kSettingsLines = terminal::HarLines(HarRecordOnEveryLine("03"));

class KillWalkDayFiles : public ShellTest {
protected:
    fs::path Master() const { return T("Vorka/dbvorka3"); }
    fs::path Trans() const { return T("Vorka/dbhar3"); }

    // The salesman 03's day as it stood: a document in both files and its send file; another salesman's
    // transaction file beside them.
    void Yesterday() {
        WriteHar(HarRecordOnEveryLine("03"));
        MakeMasterDb("\\Vorka\\dbvorka3", "OLD");
        MakeMasterDb("\\Vorka\\dbhar3", "OLD");
        for (const char* db : {"\\Vorka\\dbvorka3", "\\Vorka\\dbhar3"}) AddDocument(db, 1);
        Write("Vorka/db3.txt", "R01:07.03.2026 03;\r\nF1:1,120.01;\r\n");
        MakeMasterDb("\\Vorka\\dbhar5", "OTHER");
        AddDocument("\\Vorka\\dbhar5", 7);
        Write("Yedek/202602/DBHAR3_20260210_0900", "last month");
    }

    // The program started again as the salesman does after it died: O. K. on the start panel, or first
    // the new day once more. What it showed is kept in restartLog; every message is answered.
    void Restart(bool newDayFirst) {
        Stop();
        testsupport::MessageLog log(restartLog, true);
        Start();
        if (newDayFirst) {
            d.Click(*f->BUT_YENIGUN);
            d.Click(*f->BUT_YG_EVET);
        }
        d.Click(*f->BUT_OK);
    }

    // Both files sound and holding the same rows; the number of documents they hold.
    long long BothAgree() {
        EXPECT_EQ(testsupport::IntegrityCheck(Master()), "ok");
        EXPECT_EQ(testsupport::IntegrityCheck(Trans()), "ok");
        for (const std::string& t : testsupport::kTerminalWrittenTables)
            EXPECT_EQ(testsupport::TableRows(Master(), t), testsupport::TableRows(Trans(), t))
                << t << " differs between the two files";
        return std::stoll(testsupport::Scalar(Trans(), "select count(*) from FHARIN"));
    }

    // Whether some file below the folder holds exactly these bytes.
    bool Kept(const std::string& folder, const std::string& bytes) const {
        if (!fs::exists(T(folder))) return false;
        for (const auto& e : fs::recursive_directory_iterator(T(folder)))
            if (e.is_regular_file() && testsupport::ReadBytes(e.path()) == bytes) return true;
        return false;
    }
    // How many files of the terminal's \Vorka\ hold exactly these bytes.
    int Copies(const std::string& bytes) const {
        int n = 0;
        for (const auto& e : fs::directory_iterator(T("Vorka")))
            if (e.is_regular_file() && testsupport::ReadBytes(e.path()) == bytes) ++n;
        return n;
    }

    std::vector<std::string> Seen() {
        std::vector<std::string> all = testsupport::MessageLog(childLog).Texts();
        for (const std::string& m : testsupport::MessageLog(restartLog).Texts()) all.push_back(m);
        return all;
    }

    // Every kill point of `action`, taken on the screen `screen` leaves on the terminal as it is now; after
    // each kill the salesman's restart and `check`. Reported as `what`.
    void WalkFromHere(const std::string& what, const std::function<void()>& screen,
                      const std::function<void()>& action, const std::function<void(const KillPointInfo&)>& check,
                      int atLeast) {
        before = testsupport::FolderSnapshot(sides.Terminal());
        for (const testsupport::Cut cut : cuts) WalkFromHere(what, screen, action, check, atLeast, cut);
    }
    void WalkFromHere(const std::string& what, const std::function<void()>& screen,
                      const std::function<void()>& action, const std::function<void(const KillPointInfo&)>& check,
                      int atLeast, testsupport::Cut cut) {
        int tried = 0;
        const int steps = testsupport::WalkKillPoints(
            [&] {
                before.Restore();
                fs::remove(childLog);
                fs::remove(restartLog);
                Start();
                screen();
            },
            [&] {
                testsupport::MessageLog log(childLog);
                action();
            },
            [&](const KillPointInfo& k) {
                SCOPED_TRACE("killed before step " + std::to_string(k.n) + ": " + k.name);
                ++tried;
                // What the kill left under a backup's name is a whole copy, whatever the restart does next.
                for (const std::string& cut : testsupport::BackupsNotWhole(
                         T("Yedek"), [&](const std::string& rel) { return before.Has("Yedek/" + rel); }))
                    ADD_FAILURE() << "a backup that is no whole copy: " << cut;
                check(k);
            },
            testsupport::SampleOfKillPoints(cut == testsupport::Cut::Kill ? 30 : 6, cut), cut);
        EXPECT_GT(steps, atLeast) << "the file steps were not counted";
        if (!HasFailure()) testsupport::ReportKillPoints(what, tried, steps + 1, -1, cut);
    }

    // The new day from yesterday's files, walked.
    void NewDayWalk();
    // The office's new master data taken over at the start of the day, walked.
    void TakeOverWalk();

    testsupport::TempDir logs;
    fs::path childLog = logs / "child", restartLog = logs / "restart";
    testsupport::FolderSnapshot before;  // the terminal before the action
    std::vector<testsupport::Cut> cuts = {testsupport::Cut::Kill};
};

class PowerCutDayFiles : public KillWalkDayFiles {
protected:
    PowerCutDayFiles() { cuts = {testsupport::Cut::LoseAll, testsupport::Cut::LoseSome}; }
};

TEST_F(KillWalkDayFiles, NewDay) { NewDayWalk(); }
TEST_F(PowerCutDayFiles, NewDay) { NewDayWalk(); }

void KillWalkDayFiles::NewDayWalk() {
    const std::string renewed = text::W("HAREKET  DOSYASI \r\nyenilendi  ..... ");
    Yesterday();
    WalkFromHere(
        "new day", [&] { d.Click(*f->BUT_YENIGUN); },
        [&] {
            d.ExpectMessage(renewed);
            d.Click(*f->BUT_YG_EVET);
        },
        [&](const KillPointInfo& k) {
            Restart(k.killed && k.n % 2 == 0);
            ASSERT_TRUE(f->PAN_MENU->IsShowing()) << "the day does not start";
            const long long documents = BothAgree();
            const std::vector<std::string> seen = Seen();
            const bool confirmed = std::count(seen.begin(), seen.end(), renewed) > 0;
            for (const std::string& m : seen) EXPECT_EQ(m, renewed) << "a message the salesman could not place";
            if (documents == 0) {
                EXPECT_TRUE(confirmed) << "the documents went without the new day being confirmed";
                EXPECT_TRUE(Kept("Yedek/202603", before.Bytes("Vorka/dbhar3"))) << "no backup of the transaction file";
                EXPECT_TRUE(Kept("Yedek/202603", before.Bytes("Vorka/dbvorka3"))) << "no backup of the master file";
                EXPECT_TRUE(Kept("Yedek/202603", before.Bytes("Vorka/db3.txt"))) << "no backup of the send file";
                EXPECT_FALSE(Exists("Vorka/db3.txt")) << "yesterday's send file would be sent again";
            } else {
                EXPECT_EQ(documents, 1);
                EXPECT_FALSE(confirmed) << "the new day was confirmed but yesterday's documents are still there";
                // The start of the day writes it again from the transaction file.
                EXPECT_NE(Read("Vorka/db3.txt").find("F1:1,120.01,"), std::string::npos) << "the day's send file";
            }
            EXPECT_EQ(Copies(before.Bytes("Vorka/dbhar5")), 1) << "another salesman's day lost or doubled";
            EXPECT_EQ(Lines("Vorka/har.txt"), kSettingsLines) << "settings lost";
        },
        20);
}

// A disk that stops syncing the names of \Vorka as the new day's mark is deleted (SQLite passes over a
// folder it cannot sync after a journal's first sync): the mark could come back at a power cut, and the
// next start would renew the day again with what was stored since. The first store of the new day, once
// the salesman is told it is stored, outlives a power cut at any point and the next start: the new day
// taken on the start panel, or finished by the start of the day after the program died in it.
TEST_F(PowerCutDayFiles, NewDaysFirstStoreOutlivesTheCutOnADiskThatStopsSyncingTheFolder) {
    const fs::path told = logs / "told";
    for (const bool halfway : {false, true}) {
        SCOPED_TRACE(halfway ? "the new day finished by the start" : "the new day on the start panel");
        fs::remove_all(T("Vorka"));
        fs::remove_all(T("Yedek"));
        Yesterday();
        if (halfway) Write("Vorka/YeniGun3.txt", "07.03.2026\r\n");
        WalkFromHere(
            "new day and its first store, the folder's syncs refused", [&] { fs::remove(told); },
            [&] {
                static bool markGone = false;
                files::faultHook = [](files::IoCall call, const std::string& path) {
                    const std::string name = fs::path(path).filename().string();
                    if (call == files::IoCall::Delete && name == "YeniGun3.txt") markGone = true;
                    return markGone && call == files::IoCall::Sync && (name == "Vorka" || name.rfind("Vorka (", 0) == 0)
                               ? EIO
                               : 0;
                };
                testsupport::MessageLog log(childLog, true);
                if (!halfway) {
                    d.Click(*f->BUT_YENIGUN);
                    d.Click(*f->BUT_YG_EVET);
                }
                d.Click(*f->BUT_OK);
                if (!f->PAN_MENU->IsShowing()) return;
                TwoFileTransaction w("\\Vorka\\dbvorka3", "\\Vorka\\dbhar3", {"FDEKONT"});
                w.Write([](const std::string& db) {
                    return "insert into " + db + "FDEKONT (THINC, THNO, THTUT, THACIK) values (77, 77, 1, 'x')";
                });
                (void)w.Commit();  // kept, with the disk's error or without
                testsupport::WriteBytes(told, "stored");
            },
            [&](const KillPointInfo& k) {
                const bool stored = fs::exists(told);
                if (!k.killed && !stored) {
                    const std::vector<std::string> seen = Seen();
                    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const std::string& m) {
                        return m.find(text::W("DiSK HATA BiLDiRDi  >>  \\Vorka")) != std::string::npos;
                    })) << "the day did not start, and the salesman was not told why";
                }
                Restart(false);
                ASSERT_TRUE(f->PAN_MENU->IsShowing()) << "the day does not start";
                BothAgree();
                if (stored) {
                    EXPECT_EQ(testsupport::Scalar(Trans(), "select count(*) from FDEKONT where THINC=77"), "1")
                        << "the store the salesman was told of is gone";
                }
            },
            20);
    }
}

// A store the program died in leaves hot journals beside both files (39 collections of several pages).
void StoreCollections() {
    TwoFileTransaction w("\\Vorka\\dbvorka3", "\\Vorka\\dbhar3", {"FDEKONT"});
    for (int k = 2; k <= 40; ++k)
        w.Write([&](const std::string& db) {
            return "insert into " + db + "FDEKONT (THINC, THNO, THTUT, THACIK) values (" + std::to_string(k) + ", " +
                   std::to_string(k) + ", 1, '" + std::string(400, 'x') + "')";
        });
    EXPECT_FALSE(w.Commit());
}

// After a store cut short the salesman's next step is the new day. The backup and the renewed files must
// not take the half-written pages for whole ones, and no old journal may be played into the renewed
// transaction file.
TEST_F(KillWalkDayFiles, NewDayAfterAStoreCutShort) {
    Yesterday();
    WalkFromHere(
        "new day after a store cut short", [] {}, StoreCollections,
        [&](const KillPointInfo&) {
            Restart(true);
            ASSERT_TRUE(f->PAN_MENU->IsShowing()) << "the day does not start";
            EXPECT_EQ(BothAgree(), 0) << "the new day left documents";
            for (const auto& e : fs::directory_iterator(T("Vorka"))) {
                const std::string name = e.path().filename().string();
                EXPECT_EQ(name.find("-journal"), std::string::npos) << name << " left beside the files";
            }
            int backups = 0;
            for (const auto& e : fs::directory_iterator(T("Yedek/202603"))) {
                const std::string name = e.path().filename().string();
                if (name.rfind("DBHAR3", 0) != 0 && name.rfind("DBVORKA3", 0) != 0) continue;
                ++backups;
                EXPECT_EQ(testsupport::IntegrityCheck(e.path()), "ok") << name;
                EXPECT_EQ(testsupport::Scalar(e.path(), "select count(*) from FDEKONT where THINC=1"), "1") << name;
                const std::string stored = testsupport::Scalar(e.path(), "select count(*) from FDEKONT");
                EXPECT_TRUE(stored == "1" || stored == "40") << name << " holds " << stored << " collections";
            }
            EXPECT_GE(backups, 2);
        },
        10);
}

// Stores that died in their commit leave super-journals: the start of day removes those no hot journal
// names. The day's own files are rolled back first, with the super-journal their journals name; one that
// another salesman's hot journals name stays, and rolls his files back when they are next opened. Every
// kill point of the commit window, from the super-journal's first write to its deletion (a third of them
// in scripts/test).
TEST_F(KillWalkDayFiles, StartOfDayRemovesOrphanedSuperJournals) {
    Yesterday();
    MakeMasterDb("\\Vorka\\dbvorka5", "OTHER");
    AddDocument("\\Vorka\\dbvorka5", 7);
    before = testsupport::FolderSnapshot(sides.Terminal());
    auto superJournals = [&] {
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(T("Vorka")))
            if (e.path().filename().string().find("-mj") != std::string::npos) found.push_back(e.path().filename());
        return found;
    };
    for (const std::string n : {"3", "5"}) {
        SCOPED_TRACE("a store of salesman " + n + " cut short, the day of salesman 3");
        const std::string master = "Vorka/dbvorka" + n, trans = "Vorka/dbhar" + n;
        // A journal SQLite rolls back has its header written: its first byte is not zero.
        auto hotAndNaming = [&](const std::string& super) {
            for (const std::string& file : {master, trans}) {
                const std::string journal = fs::exists(T(file + "-journal")) ? Read(file + "-journal") : "";
                if (!journal.empty() && journal[0] != 0 && journal.find(super) != std::string::npos) return true;
            }
            return false;
        };
        int orphaned = 0, named = 0;
        testsupport::WalkKillPoints(
            [&] { before.Restore(); },
            [&] {
                TwoFileTransaction w("\\" + master, "\\" + trans, {"FDEKONT"});
                for (int k = 20; k <= 40; ++k)
                    w.Write([&](const std::string& db) {
                        return "insert into " + db + "FDEKONT (THINC, THNO, THTUT, THACIK) values (" +
                               std::to_string(k) + ", " + std::to_string(k) + ", 1, '" + std::string(400, 'x') + "')";
                    });
                EXPECT_FALSE(w.Commit());
            },
            [&](const KillPointInfo& k) {
                SCOPED_TRACE("killed before step " + std::to_string(k.n) + ": " + k.name);
                std::vector<std::string> kept;
                for (const std::string& super : superJournals()) {
                    const bool isNamed = hotAndNaming(super);
                    (isNamed ? named : orphaned) += 1;
                    if (isNamed && n != "3") kept.push_back(super);
                }
                Restart(false);
                ASSERT_TRUE(f->PAN_MENU->IsShowing()) << "the day does not start";
                EXPECT_EQ(superJournals(), kept) << "the start of day left an orphan or took one still needed";
                // The files as the next reader finds them: rolled back with the super-journal, or stored.
                for (const std::string& file : {master, trans}) EXPECT_EQ(testsupport::IntegrityCheck(T(file)), "ok");
                const std::string stored = testsupport::Scalar(T(trans), "select count(*) from FDEKONT");
                EXPECT_TRUE(stored == "1" || stored == "22") << stored << " collections";
                for (const std::string& t : testsupport::kTerminalWrittenTables)
                    EXPECT_EQ(testsupport::TableRows(T(master), t), testsupport::TableRows(T(trans), t))
                        << t << " differs between the two files";
                // What the rollback left of it goes at the next start of day at the latest.
                if (n != "3") Restart(false);
                EXPECT_EQ(superJournals(), std::vector<std::string>{}) << "a super-journal outlived the rollback";
            },
            [](const std::vector<std::string>& names) {
                // scripts/test takes every third point of the window.
                std::vector<int> window;
                bool in = false;
                for (size_t i = 0; i < names.size(); ++i) {
                    const bool super = names[i].find("-mj") != std::string::npos;
                    const bool last = super && names[i].rfind("delete ", 0) == 0;
                    if (in || super) in = true;
                    if (in && (testsupport::EveryKillPoint() || window.empty() || last || i % 3 == 0))
                        window.push_back(static_cast<int>(i) + 1);
                    if (last) break;
                }
                return window;
            });
        EXPECT_GT(orphaned, 0) << "no kill left a super-journal that no hot journal names";
        EXPECT_GT(named, 0) << "no kill left a super-journal that a hot journal names";
    }
}

// The transaction file deleted by hand after a store cut short: the start makes it anew, and the journal
// of the deleted file is not played into the new one.
TEST_F(KillWalkDayFiles, TransactionFileDeletedAfterAStoreCutShort) {
    Yesterday();
    WalkFromHere(
        "transaction file deleted after a store cut short", [] {}, StoreCollections,
        [&](const KillPointInfo&) {
            fs::remove(Trans());
            Restart(false);
            ASSERT_TRUE(f->PAN_MENU->IsShowing()) << "the day does not start";
            EXPECT_EQ(BothAgree(), 0) << "the renewed transaction file";
            EXPECT_EQ(testsupport::Scalar(Trans(), "select count(*) from FDEKONT"), "0");
        },
        10);
}

// The same for the master-data file when the office delivers a new one: the new file takes the old name
// without the old file's journal, and the day's documents come over from the transaction file.
TEST_F(KillWalkDayFiles, MasterDataFileDeletedAfterAStoreCutShort) {
    Yesterday();
    WalkFromHere(
        "master-data file deleted after a store cut short", [] {}, StoreCollections,
        [&](const KillPointInfo&) {
            fs::remove(Master());
            MakeMasterDb("\\Vorka\\dbvorka", "NEW");
            {
                // The office's file is laid out on its own pages: more products than the old one held.
                TSqliteDatabase db("\\Vorka\\dbvorka");
                for (int k = 10; k < 300; ++k)
                    db.Execute("insert into HSTOK (MREF, M1KEY, MHES1) values (" + std::to_string(k) + ", 'P" +
                               std::to_string(k) + "', '" + std::string(200, 'y') + "')");
            }
            Restart(false);
            ASSERT_TRUE(f->PAN_MENU->IsShowing()) << "the day does not start";
            EXPECT_EQ(BothAgree(), 1);
            EXPECT_EQ(testsupport::Scalar(Master(), "select M1KEY from HSTOK where MREF=1"), "NEW");
            const std::string stored = testsupport::Scalar(Master(), "select count(*) from FDEKONT");
            EXPECT_TRUE(stored == "1" || stored == "40") << stored << " collections";
            EXPECT_EQ(testsupport::Scalar(Master(), "select count(*) from HSTOK"), "293");
        },
        10);
}

// The office's new master data taken over at the start of the day while the transaction file holds the
// day's documents: after any kill the next start has the new data, the day's documents in both files and
// their keys going on.
TEST_F(KillWalkDayFiles, TakeOverOfNewMasterData) { TakeOverWalk(); }
TEST_F(PowerCutDayFiles, TakeOverOfNewMasterData) { TakeOverWalk(); }

void KillWalkDayFiles::TakeOverWalk() {
    Yesterday();
    AddDocument("\\Vorka\\dbvorka3", 2);
    AddDocument("\\Vorka\\dbhar3", 2);
    MakeMasterDb("\\Vorka\\dbvorka", "NEW");
    WalkFromHere(
        "take-over of new master data", [] {}, [&] { d.Click(*f->BUT_OK); },
        [&](const KillPointInfo&) {
            Restart(false);
            ASSERT_TRUE(f->PAN_MENU->IsShowing()) << "the day does not start";
            EXPECT_EQ(BothAgree(), 2) << "the day's documents";
            EXPECT_EQ(testsupport::Scalar(Master(), "select M1KEY from HSTOK where MREF=1"), "NEW");
            EXPECT_FALSE(Exists("Vorka/dbvorka"));
            EXPECT_EQ(testsupport::Scalar(Master(), "select max(FININC)+1 from FHARIN"), "3");
            EXPECT_EQ(Seen(), std::vector<std::string>{});
            EXPECT_EQ(Lines("Vorka/har.txt"), kSettingsLines) << "settings lost";
        },
        10);
}

// A master-data file the copy from the office cut short (or left empty) never replaces the file the day
// works on: the start says so and goes on with the old data, or, with none, does not start.
TEST_F(KillWalkDayFiles, MasterDataCutShortIsNotTakenOver) {
    MakeMasterDb("\\Vorka\\dbvorka", "NEW");
    const std::string whole = Read("Vorka/dbvorka");
    for (const size_t cut : {size_t(0), size_t(100), whole.size() / 2, whole.size() - 1}) {
        for (const bool old : {true, false}) {
            SCOPED_TRACE(std::to_string(cut) + (old ? " beside the old file" : " alone"));
            fs::remove_all(T("Vorka"));
            Yesterday();
            if (!old) {
                fs::remove(Master());
                fs::remove(Trans());
            }
            Write("Vorka/dbvorka", whole.substr(0, cut));
            Start();
            d.ExpectMessageContaining(text::W("YENi ANA DOSYA BOZUK, ALINMADI  >>  \\Vorka\\dbvorka"));
            d.Click(*f->BUT_OK);
            EXPECT_EQ(f->PAN_MENU->IsShowing(), old);
            if (old) {
                EXPECT_EQ(BothAgree(), 1);
                EXPECT_EQ(testsupport::Scalar(Master(), "select M1KEY from HSTOK where MREF=1"), "OLD");
            } else {
                EXPECT_FALSE(Exists("Vorka/dbvorka3"));
                EXPECT_FALSE(Exists("Vorka/dbhar3"));
            }
        }
    }
}

}  // namespace
}  // namespace shell_test
