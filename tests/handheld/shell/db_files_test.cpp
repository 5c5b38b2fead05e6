// The start-of-day take-over, the new day, backups, archives and the backup clean-up.
#include <cerrno>
#include <filesystem>

#include "common/sqlite/sqlite_database.h"
#include "handheld/storage/day_files.h"
#include "platform/files/change_hook.h"
#include "platform/text/text.h"
#include "tests/handheld/shell/shell_fixture.h"
#include "tests/support/open_files.h"

using H = terminal::HarFile;

namespace fs = std::filesystem;

namespace shell_test {
namespace {

class DbFiles : public ShellTest {
protected:
    // A test's refusing disk (files::faultHook) lasts to its end.
    ~DbFiles() override { files::faultHook = nullptr; }
    // The terminal's \Vorka and \Yedek emptied, for the next case of a test.
    void Afresh() {
        fs::remove_all(T("Vorka"));
        fs::remove_all(T("Yedek"));
        fs::create_directories(T("Vorka"));
    }
    const std::string renewed = text::W("HAREKET  DOSYASI \r\nyenilendi  ..... ");
    // Salesman 03 chosen on the start panel.
    void StartAs03() {
        WriteHar(HarRecord("03"));
        Start();
    }
    void NewDay() {
        d.Click(*f->BUT_YENIGUN);
        d.Click(*f->BUT_YG_EVET);
    }
    std::string ProductName(const std::string& db) { return Field(db, "select MHES1 from HSTOK where MREF=1"); }
    std::vector<std::string> Backups() {
        std::vector<std::string> names;
        if (!fs::exists(T("Yedek/202603"))) return names;
        for (const auto& e : fs::directory_iterator(T("Yedek/202603"))) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(DbFiles, TakeOverMatrix) {
    struct Case {
        bool unnumbered;
        bool numbered;
        int result;
        const char* product;  // of dbvorka3 afterwards
    };
    const Case cases[] = {
        {false, false, 0, ""},
        {true, false, 5, "NEW"},
        {false, true, 5, "OLD"},
        {true, true, 5, "NEW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.unnumbered) + std::to_string(c.numbered));
        fs::remove_all(T("Vorka"));
        fs::create_directories(T("Vorka"));
        if (c.unnumbered) MakeMasterDb("\\Vorka\\dbvorka", "NEW");
        if (c.numbered) MakeMasterDb("\\Vorka\\dbvorka3", "OLD");
        StartAs03();
        if (!c.unnumbered && !c.numbered) d.ExpectMessage("Db  Yok  >>  \\Vorka\\dbvorka3");
        d.Click(*f->BUT_OK);
        EXPECT_EQ(f->PAN_MENU->IsShowing(), c.result == 5);
        EXPECT_FALSE(Exists("Vorka/dbvorka"));
        if (c.result != 5) {
            EXPECT_FALSE(Exists("Vorka/dbhar3"));
            continue;
        }
        EXPECT_EQ(Field("\\Vorka\\dbvorka3", "select M1KEY from HSTOK where MREF=1"), c.product);
        // The transaction file is made from the master data with empty document tables.
        ASSERT_TRUE(Exists("Vorka/dbhar3"));
        EXPECT_EQ(Field("\\Vorka\\dbhar3", "select M1KEY from HSTOK where MREF=1"), c.product);
        EXPECT_EQ(Count("\\Vorka\\dbhar3", "HPLAN"), 2);
        EXPECT_EQ(Count("\\Vorka\\dbhar3", "FHARIN"), 0);
        EXPECT_EQ(f->AYAR.epdb, "\\vorka\\dbvorka3");
        EXPECT_EQ(f->AYAR.epdb2, "\\vorka\\dbhar3");
    }
}

// A new master-data file taken over while the transaction file holds the day's documents: the
// documents and the customers made on the terminal come over, so keys read from the master-data file go
// on after them and the documents' customers are known.
TEST_F(DbFiles, TakeOverKeepsTheDaysDocumentsAndTheirKeys) {
    MakeMasterDb("\\Vorka\\dbvorka3", "OLD");
    MakeMasterDb("\\Vorka\\dbhar3", "OLD");
    for (const char* db : {"\\Vorka\\dbvorka3", "\\Vorka\\dbhar3"}) {
        AddDocument(db, 1);
        AddDocument(db, 2);
        // A customer made on the terminal today, whom the office's new file does not know yet.
        TSqliteDatabase(db).Execute("insert into HPLAN (MREF, M1KEY, MHES1, MYENES) values (12, 'Y-01', 'YENI', 1)");
    }
    MakeMasterDb("\\Vorka\\dbvorka", "NEW");
    StartAs03();
    d.Click(*f->BUT_OK);
    ASSERT_TRUE(f->PAN_MENU->IsShowing());
    EXPECT_EQ(Field("\\Vorka\\dbvorka3", "select MHES1 from HPLAN where M1KEY='Y-01' and MYENES=1"), "YENI");
    EXPECT_EQ(ProductName("\\Vorka\\dbvorka3"), "VISNE SUYU");
    EXPECT_EQ(Field("\\Vorka\\dbvorka3", "select M1KEY from HSTOK where MREF=1"), "NEW");
    EXPECT_EQ(Field("\\Vorka\\dbvorka3", "select max(fininc)+1 from fharin"), "3");
    EXPECT_EQ(Field("\\Vorka\\dbvorka3", "select max(finc)+1 from fhar"), "3");
    EXPECT_EQ(Field("\\Vorka\\dbvorka3", "select max(thinc)+1 from fdekont"), "3");
    EXPECT_EQ(Count("\\Vorka\\dbhar3", "FHARIN"), 2);
    // The replaced master-data file held documents: it was backed up first.
    EXPECT_EQ(Backups(), (std::vector<std::string>{"DBHAR3_20260307_1030", "DBVORKA3_20260307_1030"}));
}

// har.txt is read once, at the start: the day starts on what the program read and wrote, and a file
// changed behind it afterwards is written over, not taken.
TEST_F(DbFiles, StartOfDayTakesTheSettingsReadAtTheStart) {
    const H read = HarRecordOnEveryLine("03");
    WriteHar(read);
    MakeMasterDb("\\Vorka\\dbvorka3");
    Start();
    // Every setting after the first two lines changed behind the program.
    H behind = read;
    for (const terminal::HarSetting& s : terminal::HarSettings())
        if (s.line > 2) behind.*s.value = "9";
    WriteHar(behind);
    d.Click(*f->BUT_OK);
    ASSERT_TRUE(f->PAN_MENU->IsShowing());
    EXPECT_EQ(f->SettingEdit(&H::ATLA)->Text(), "2");
    EXPECT_EQ(f->SettingEdit(&H::PLAKA)->Text(), "34 AB 12");
    EXPECT_EQ(f->AYAR.IRSNO, "701");
    EXPECT_EQ(Lines("Vorka/har.txt"), terminal::HarLines(read));
}

// The program died after a store and before the send file was written: the start of the day writes it
// from the transaction file, so the upload does not go without that document.
TEST_F(DbFiles, StartOfDayWritesTheSendFileFromTheTransactionFile) {
    MakeMasterDb("\\Vorka\\dbvorka3");
    MakeMasterDb("\\Vorka\\dbhar3");
    for (const char* db : {"\\Vorka\\dbvorka3", "\\Vorka\\dbhar3"}) AddDocument(db, 1);
    StartAs03();
    d.Click(*f->BUT_OK);
    ASSERT_TRUE(f->PAN_MENU->IsShowing());
    const std::vector<std::string> sent = Lines("Vorka/db3.txt");
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0], "R01:07.03.2026 03;");
    EXPECT_EQ(sent[1].substr(0, 3), "F1:");
}

// dbhar3 deleted by hand while dbvorka3 still holds documents: they are backed up before the
// renewal empties them.
TEST_F(DbFiles, MissingTransactionFileIsRenewedBehindABackup) {
    MakeMasterDb("\\Vorka\\dbvorka3", "OLD");
    AddDocument("\\Vorka\\dbvorka3", 1);
    const std::string before = Read("Vorka/dbvorka3");
    StartAs03();
    d.Click(*f->BUT_OK);
    ASSERT_TRUE(f->PAN_MENU->IsShowing());
    EXPECT_EQ(Count("\\Vorka\\dbvorka3", "FHARIN"), 0);
    EXPECT_EQ(Count("\\Vorka\\dbhar3", "FHARIN"), 0);
    EXPECT_EQ(Read("Yedek/202603/DBVORKA3_20260307_1030"), before);
}

TEST_F(DbFiles, NewDayBacksUpRenewsArchivesAndRemovesLastMonth) {
    MakeMasterDb("\\Vorka\\dbvorka3", "OLD");
    MakeMasterDb("\\Vorka\\dbhar3", "OLD");
    for (const char* db : {"\\Vorka\\dbvorka3", "\\Vorka\\dbhar3"}) AddDocument(db, 1);
    MakeMasterDb("\\Vorka\\dbhar5", "OTHER");  // another salesman's unsent day
    AddDocument("\\Vorka\\dbhar5", 7);
    const std::string har3 = Read("Vorka/dbhar3");
    const std::string vorka3 = Read("Vorka/dbvorka3");
    const std::string har5 = Read("Vorka/dbhar5");
    Write("Yedek/202602/DBHAR3_20260210_0900", "old");
    Write("Yedek/202602/sub/deeper.txt", "old");
    Write("Yedek/202601/keep", "x");
    StartAs03();
    f->SettingEdit(&H::PLAKA)->SetText(" 34 AB 12 ");
    f->SettingEdit(&H::BAKSW)->SetText("e");
    d.ExpectMessage(text::W("HAREKET  DOSYASI \r\nyenilendi  ..... "));
    NewDay();

    EXPECT_EQ(Read("Yedek/202603/DBHAR3_20260307_1030"), har3);
    EXPECT_EQ(Read("Yedek/202603/DBVORKA3_20260307_1030"), vorka3);
    EXPECT_EQ(Count("\\Vorka\\dbhar3", "FHARIN"), 0);
    EXPECT_EQ(Count("\\Vorka\\dbhar3", "FDEKONT"), 0);
    EXPECT_EQ(Count("\\Vorka\\dbvorka3", "FHAR"), 0);
    EXPECT_EQ(Count("\\Vorka\\dbhar3", "HSTOK"), 3);
    // The other salesman's file is archived, not destroyed.
    EXPECT_FALSE(Exists("Vorka/dbhar5"));
    EXPECT_EQ(Read("Vorka/Zdbhar1"), har5);
    EXPECT_FALSE(Exists("Yedek/202602"));
    EXPECT_TRUE(Exists("Yedek/202601/keep"));
    // The edits' plate and balance flag, cleaned, written with the new day.
    H written = HarRecord("03");
    written.PLAKA = "34 AB 12";
    written.BAKSW = "1";
    EXPECT_EQ(Lines("Vorka/har.txt"), terminal::HarLines(written));
    EXPECT_TRUE(f->PAN_BASLA->IsShowing());
    EXPECT_FALSE(f->PAN_YENIGUN->IsShowing());
    EXPECT_EQ(f->DB_SONUC, 5);
}

// The sales form's lookup file, kept open after the form, is let go when the program ends, and the sale
// after the next start's take-over reads the office's new file: its items and prices, not the old ones.
TEST_F(DbFiles, SaleAfterTheNextStartsTakeOverReadsTheNewMasterFile) {
    MakeMasterDb("\\Vorka\\dbvorka3", "OLD");
    MakeMasterDb("\\Vorka\\dbhar3", "OLD");
    const std::string price = "insert into HPISKAN (MINC5, MTIP5, MHREF5, MUREF5, MISFIY1) values (1, 1, 10, 1, ";
    TSqliteDatabase("\\Vorka\\dbvorka3").Execute(price + "12)");
    // A sale to KEMAL OZ: which of the two codes the form finds, the price of the one sold, then its line
    // and the document stored.
    auto sell = [&](const std::string& code) {
        std::string found;
        d.OnModal([&](ui::Form& form) {
            auto& customers = form.Find<ui::ListView>("LV_MUSTERI");
            ASSERT_EQ(customers.Cell(0, 0), "120.01");
            d.ClickRow(customers, 0);
            d.Click(form.Find<ui::Button>("BUT_YENI"));
            for (const char* tried : {"OLD", "NEW", code.c_str()}) {
                d.Retype(form.Find<ui::Edit>("eu1"), tried);
                d.PressKey(ui::VK_RETURN);
                found += std::string(tried) + ":" + form.Find<ui::Edit>("eu2").Text() + ";";
            }
            found += form.Find<ui::Edit>("eu6").Text();
            d.Retype(form.Find<ui::Edit>("eu5"), "2");
            d.PressKey(ui::VK_F5);  // the line
            d.PressKey(ui::VK_F5);  // the document
            d.Click(form.Find<ui::Button>("BUT_ONAY_EVET"));
            d.Click(form.Find<ui::Button>("BUT_MGERI"));
        });
        d.Click(*f->BUT_SATIS);
        return found;
    };
    StartAs03();
    d.Click(*f->BUT_OK);
    ASSERT_TRUE(f->PAN_MENU->IsShowing());
    d.ExpectMessage("URUN BULUNAMADI  >>  NEW");
    EXPECT_EQ(sell("OLD"), "OLD:VISNE SUYU;NEW:;OLD:VISNE SUYU;12.00");
    EXPECT_EQ(testsupport::OpenDescriptorsOn(T("Vorka/dbvorka3")), 1) << "kept after the form";
    Stop();
    EXPECT_EQ(testsupport::OpenDescriptorsOn(T("Vorka/dbvorka3")), 0);

    MakeMasterDb("\\Vorka\\dbvorka", "NEW");
    TSqliteDatabase("\\Vorka\\dbvorka").Execute(price + "35)");
    StartAs03();
    d.Click(*f->BUT_OK);
    ASSERT_TRUE(f->PAN_MENU->IsShowing());
    ASSERT_EQ(Field("\\Vorka\\dbvorka3", "select M1KEY from HSTOK where MREF=1"), "NEW");
    d.ExpectMessage("URUN BULUNAMADI  >>  OLD");
    EXPECT_EQ(sell("NEW"), "OLD:;NEW:VISNE SUYU;NEW:VISNE SUYU;35.00");
    EXPECT_EQ(Field("\\Vorka\\dbhar3", "select group_concat(FSTKKOD) from FHAR"), "OLD,NEW");
    EXPECT_EQ(testsupport::ReplacedFilesHeldOpen(T("Vorka/dbvorka3")), 0);
}

TEST_F(DbFiles, NewDayInJanuaryRemovesDecemberOfTheYearBefore) {
    clock->now = text::DateTime{2026, 1, 15, 9, 5, 0, 0};
    MakeMasterDb("\\Vorka\\dbvorka3");
    Write("Yedek/202512/DBHAR3_20251220_0900", "old");
    Write("Yedek/202511/DBHAR3_20251120_0900", "old");
    StartAs03();
    d.ExpectMessage(text::W("HAREKET  DOSYASI \r\nyenilendi  ..... "));
    NewDay();
    EXPECT_FALSE(Exists("Yedek/202512"));
    EXPECT_TRUE(Exists("Yedek/202511"));
    EXPECT_TRUE(Exists("Yedek/202601/DBVORKA3_20260115_0905"));
}

TEST_F(DbFiles, FailedBackupLeavesTheDocumentsAlone) {
    MakeMasterDb("\\Vorka\\dbvorka3");
    MakeMasterDb("\\Vorka\\dbhar3");
    AddDocument("\\Vorka\\dbhar3", 1);
    Write("Yedek/202603", "a file where the month folder should be");
    StartAs03();
    d.ExpectMessageContaining(text::W("YEDEK ALINAMADI"));
    NewDay();
    EXPECT_EQ(Count("\\Vorka\\dbhar3", "FHARIN"), 1);
    EXPECT_TRUE(f->PAN_YENIGUN->IsShowing());
}

// A new day's mark the disk would not delete stays, said so: the start renews again (on files just
// renewed) and does not begin the day while the mark is there, or the next start's renewal would take
// the day's documents with it.
TEST_F(DbFiles, NewDayMarkTheDiskWouldNotDeleteKeepsTheDayFromStarting) {
    MakeMasterDb("\\Vorka\\dbvorka3");
    MakeMasterDb("\\Vorka\\dbhar3");
    AddDocument("\\Vorka\\dbhar3", 1);
    static bool refuse = true;
    files::faultHook = [](files::IoCall call, const std::string& path) {
        return refuse && call == files::IoCall::Delete && fs::path(path).filename() == "YeniGun3.txt" ? EIO : 0;
    };
    const std::string stays = text::W("YENi GUN DOSYASI SiLiNEMEDi  \\Vorka\\YeniGun3.txt\r\nI/O error 29");
    StartAs03();
    d.ExpectMessage(renewed);
    d.ExpectMessage(stays);
    NewDay();
    EXPECT_EQ(Count("\\Vorka\\dbhar3", "FHARIN"), 0);
    d.ExpectMessage(renewed);
    d.ExpectMessage(stays);
    d.Click(*f->BUT_OK);
    EXPECT_FALSE(f->PAN_MENU->IsShowing());
    EXPECT_TRUE(Exists("Vorka/YeniGun3.txt"));
    refuse = false;
    d.ExpectMessage(renewed);
    d.Click(*f->BUT_OK);
    EXPECT_TRUE(f->PAN_MENU->IsShowing());
    EXPECT_FALSE(Exists("Vorka/YeniGun3.txt"));
}

// A backup whose name the disk did not sync in its month folder (the sync after its rename refused) is no
// backup a power cut would leave: the folder is synced again, and while the disk refuses, the new day is
// not renewed. Once the disk syncs, the backup found from earlier in the minute serves.
TEST_F(DbFiles, BackupWhoseNameTheDiskWouldNotSyncDoesNotRenewTheDay) {
    static bool renamed = false, persistent = false;
    static int refusals = 0;
    files::faultHook = [](files::IoCall call, const std::string& path) {
        // The last copy of the backup: the master-data file's (no send file here).
        if (call == files::IoCall::Rename && fs::path(path).filename() == "DBVORKA3_20260307_1030") renamed = true;
        if (!renamed || call != files::IoCall::Sync || fs::path(path).filename() != "202603") return 0;
        if (!persistent && refusals > 0) return 0;
        ++refusals;
        return EIO;
    };
    for (const bool fromThenOn : {false, true}) {
        SCOPED_TRACE(fromThenOn ? "every sync of the folder refused from then on" : "one sync refused");
        Afresh();
        MakeMasterDb("\\Vorka\\dbvorka3");
        MakeMasterDb("\\Vorka\\dbhar3");
        AddDocument("\\Vorka\\dbhar3", 1);
        const std::string har3 = Read("Vorka/dbhar3");
        renamed = false;
        persistent = fromThenOn;
        refusals = 0;
        StartAs03();
        if (fromThenOn) {
            d.ExpectMessage(text::W("YEDEK ALINAMADI  ..  HAREKET DOSYASI YENiLENMEDi"));
            NewDay();
            EXPECT_EQ(Count("\\Vorka\\dbhar3", "FHARIN"), 1);
            EXPECT_TRUE(f->PAN_YENIGUN->IsShowing());
            persistent = false;
            d.ExpectMessage(renewed);
            d.Click(*f->BUT_YG_EVET);
        } else {
            d.ExpectMessage(renewed);
            NewDay();
        }
        EXPECT_GT(refusals, 0);
        EXPECT_EQ(Count("\\Vorka\\dbhar3", "FHARIN"), 0);
        EXPECT_EQ(Read("Yedek/202603/DBHAR3_20260307_1030"), har3);
    }
}

// The transaction file the start of the day makes (a missing one, or a new day the program died in)
// against a disk that refuses the copy: said in the program's words, the day does not start, and the next
// start with the disk well makes it, the master data's documents kept in a backup until then.
TEST_F(DbFiles, TransactionFileTheStartCouldNotMakeKeepsTheDayFromStarting) {
    static bool refuse = true;
    files::faultHook = [](files::IoCall call, const std::string& path) {
        return refuse && call == files::IoCall::Write && fs::path(path).filename() == "dbhar3.yeni" ? EIO : 0;
    };
    for (const bool newDayHalfway : {false, true}) {
        SCOPED_TRACE(newDayHalfway ? "a new day the program died in" : "the transaction file missing");
        Afresh();
        refuse = true;
        MakeMasterDb("\\Vorka\\dbvorka3");
        AddDocument("\\Vorka\\dbvorka3", 1);
        if (newDayHalfway) Write("Vorka/YeniGun3.txt", "07.03.2026\r\n");
        const std::string master = Read("Vorka/dbvorka3");
        StartAs03();
        d.ExpectMessage(text::W("HAREKET DOSYASI YENiLENMEDi\r\nI/O error 29"));
        d.Click(*f->BUT_OK);
        EXPECT_FALSE(f->PAN_MENU->IsShowing());
        EXPECT_FALSE(Exists("Vorka/dbhar3"));
        EXPECT_EQ(Exists("Vorka/YeniGun3.txt"), newDayHalfway);
        EXPECT_EQ(Read("Vorka/dbvorka3"), master) << "the master data's documents";
        refuse = false;
        if (newDayHalfway) d.ExpectMessage(renewed);
        d.Click(*f->BUT_OK);
        EXPECT_TRUE(f->PAN_MENU->IsShowing());
        EXPECT_EQ(Count("\\Vorka\\dbhar3", "FHARIN"), 0);
        EXPECT_FALSE(Exists("Vorka/YeniGun3.txt"));
        if (!newDayHalfway) {
            EXPECT_EQ(Read("Yedek/202603/DBVORKA3_20260307_1030"), master);
        }
    }
}

// A renewal from a file that holds documents (the office's new master data a take-over carried the day's
// documents into, the numbered file gone) whose emptying the disk refuses: it raises, and no transaction
// file takes its name with yesterday's documents in it, which the next send file would send again.
TEST_F(DbFiles, RenewalWhoseEmptyingTheDiskRefusesIsNotMade) {
    MakeMasterDb("\\Vorka\\dbvorka");
    AddDocument("\\Vorka\\dbvorka", 1);
    files::faultHook = [](files::IoCall call, const std::string& path) {
        return call == files::IoCall::Write && fs::path(path).filename() == "dbhar3.yeni-journal" ? EIO : 0;
    };
    const handheld_storage::DayFiles gun(3, {"07.03.2026", "07.03.2026", "03"});
    EXPECT_THROW(gun.HAREKET_SIL(), ESqliteException);
    EXPECT_FALSE(Exists("Vorka/dbhar3"));
    files::faultHook = nullptr;
    EXPECT_EQ(gun.HAREKET_SIL(), std::vector<std::string>{});
    EXPECT_EQ(Count("\\Vorka\\dbhar3", "FHARIN"), 0);
}

// The typed working date names the backup folder: one that would lead out of \Yedek\ takes no backup,
// so the day is not renewed.
TEST_F(DbFiles, DateThatIsNotADateTakesNoBackup) {
    MakeMasterDb("\\Vorka\\dbvorka3");
    MakeMasterDb("\\Vorka\\dbhar3");
    AddDocument("\\Vorka\\dbhar3", 1);
    StartAs03();
    d.Retype(*f->etar, "07.03...\\x");
    d.ExpectMessageContaining(text::W("YEDEK ALINAMADI"));
    NewDay();
    EXPECT_FALSE(Exists("x03"));
    EXPECT_EQ(Count("\\Vorka\\dbhar3", "FHARIN"), 1);
}

TEST_F(DbFiles, Layout62NewDayNeedsTheCheckNumber) {
    MakeMasterDb("\\Vorka\\dbvorka3");
    MakeMasterDb("\\Vorka\\dbhar3");
    AddDocument("\\Vorka\\dbhar3", 1);
    Write("Vorka/har.txt", "03 0 0 062 07.03.2026 COM6:\r\n");
    Start();
    d.Click(*f->BUT_YENIGUN);
    d.Click(*f->BUT_YG_EVET);  // empty
    d.Type(*f->Plgun, "ab");
    d.Click(*f->BUT_YG_EVET);  // not a number
    d.Retype(*f->Plgun, "11");
    d.Click(*f->BUT_YG_EVET);  // wrong
    EXPECT_EQ(Count("\\Vorka\\dbhar3", "FHARIN"), 1);
    EXPECT_TRUE(f->PAN_YENIGUN->IsShowing());
    d.Retype(*f->Plgun, "10");  // day 7 + month 3
    d.ExpectMessage(text::W("HAREKET  DOSYASI \r\nyenilendi  ..... "));
    d.Click(*f->BUT_YG_EVET);
    EXPECT_EQ(Count("\\Vorka\\dbhar3", "FHARIN"), 0);
}

// Line 2 of Kod.txt is added to the check number; a value out of its range takes the built-in 0, as a
// text that is no number does.
TEST_F(DbFiles, Layout62CheckNumberAddendStaysInItsRange) {
    const struct {
        const char* addend;
        const char* code;  // day 7 + month 3 + the addend, two digits
    } cases[] = {{"5", "15"}, {"-3", "7"}, {"99", "9"}, {"2147483647", "10"}, {"100", "10"}, {"-100", "10"},
                 {"ab", "10"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.addend);
        MakeMasterDb("\\Vorka\\dbvorka3");
        Write("Vorka/har.txt", "03 0 0 062 07.03.2026 COM6:\r\n");
        Write("Vorka/Kod.txt", std::string("KSV\r\n") + c.addend + "\r\n");
        Start();
        d.Click(*f->BUT_YENIGUN);
        d.Type(*f->Plgun, c.code);
        d.ExpectMessage(text::W("HAREKET  DOSYASI \r\nyenilendi  ..... "));
        d.Click(*f->BUT_YG_EVET);
        EXPECT_FALSE(f->PAN_YENIGUN->IsShowing());
        Afresh();
    }
}

TEST_F(DbFiles, ArchiveTakesTheFirstFreeNumber) {
    for (int i = 1; i <= 4; ++i) Write("Vorka/Zdbhar" + std::to_string(i), "z");
    Write("Vorka/dbhar9", "nine");
    Write("Vorka/dbvorka9", "master");
    Start();
    handheld_storage::DB_ARSIVLE(1, "\\Vorka\\dbhar9");
    EXPECT_EQ(Read("Vorka/Zdbhar5"), "nine");
    handheld_storage::DB_ARSIVLE(2, "\\Vorka\\dbvorka9");
    EXPECT_EQ(Read("Vorka/Zdbvorka1"), "master");
}

TEST_F(DbFiles, CleanUpStaysInsideTheBackupRoot) {
    Write("outside/precious.txt", "keep");
    Write("Yedek/202602/a.txt", "x");
    Write("Yedek/202602/sub/b.txt", "x");
    fs::create_directory_symlink(T("outside"), T("Yedek/202602/link"));
    Start();
    handheld_storage::KLASOR_BOSALT("\\Yedek\\202602");
    EXPECT_FALSE(Exists("Yedek/202602/a.txt"));
    EXPECT_FALSE(Exists("Yedek/202602/sub/b.txt"));
    EXPECT_TRUE(Exists("Yedek/202602/sub"));
    EXPECT_EQ(Read("outside/precious.txt"), "keep");
    handheld_storage::KLASOR_BOSALT("\\Yedek\\..\\outside");
    handheld_storage::KLASOR_BOSALT("\\Yedek");
    EXPECT_EQ(Read("outside/precious.txt"), "keep");
}

TEST_F(DbFiles, SecondBackupInTheSameMinuteKeepsTheFirst) {
    MakeMasterDb("\\Vorka\\dbvorka3");
    MakeMasterDb("\\Vorka\\dbhar3");
    StartAs03();
    const std::string first = Read("Vorka/dbhar3");
    ASSERT_TRUE(f->YEDEK_AL());
    AddDocument("\\Vorka\\dbhar3", 1);
    ASSERT_TRUE(f->YEDEK_AL());
    EXPECT_EQ(Read("Yedek/202603/DBHAR3_20260307_1030"), first);
    // The changed file is still kept, beside it.
    EXPECT_EQ(Read("Yedek/202603/DBHAR3_20260307_1030_1"), Read("Vorka/dbhar3"));
}

TEST_F(DbFiles, ExitBacksUpUnlessLayout61) {
    for (const char* layout : {"001", "061"}) {
        SCOPED_TRACE(layout);
        fs::remove_all(T("Yedek"));
        MakeMasterDb("\\Vorka\\dbvorka");
        Write("Vorka/har.txt", std::string("03 0 0 ") + layout + " 07.03.2026 COM6:\r\n");
        Start();
        d.Click(*f->BUT_OK);
        clock->now.Minute = 45;
        d.Click(*f->BUT_MCIKIS);
        d.Click(*f->BUT_CK_EVET);
        EXPECT_FALSE(f->Form->Visible());
        EXPECT_EQ(Exists("Yedek/202603/DBHAR3_20260307_1045"), std::string(layout) == "001");
        EXPECT_EQ(Exists("Yedek/202603/DBVORKA3_20260307_1045"), std::string(layout) == "001");
        clock->now.Minute = 30;
    }
}

TEST_F(DbFiles, AttButtonShowsAndClearsTheAttributes) {
    MakeMasterDb("\\Vorka\\dbvorka3");
    MakeMasterDb("\\Vorka\\dbhar3");
    fs::permissions(T("Vorka/dbhar3"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    StartAs03();
    d.ExpectMessage(" ATT  dbhar : 1");
    d.ExpectMessage(" ATT  dbvorka : 128");
    f->ATT_GOSTER();
    EXPECT_NE(fs::status(T("Vorka/dbhar3")).permissions() & fs::perms::owner_write, fs::perms::none);
}

}  // namespace
}  // namespace shell_test
