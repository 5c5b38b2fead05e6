// A run of " İŞLEM": the copy back from the terminal, the backups in the month folder and the choice of
// the file to review.
#include <cstdlib>

#include "platform/files/file_ops.h"
#include "platform/text/encoding.h"
#include "tests/desktop/import/import_fixture.h"
#include "tests/support/temp_dir.h"

using testsupport::ReadBytes;
using testsupport::WriteBytes;
using text::W;

namespace {

const std::string kCopied = W("EL  Terminalinden  Bilgiler  Kopyalandı  ");
const std::string kEnter = W("VERİ TRANSFERİ için  ENTER  tuşuna basınız .... ");
const std::string kNotFound = W("     KAYNAK   DOSYA  Bulunamadı   .......... ");

// An Android target on drive Z: its copy folder \VORKA\ holds salesman 2's day (master and transaction
// file), its \DCIM\ the master file that the direct mode reads.
void AndroidDevice(ImportTest& t, const testsupport::TempDir& drive) {
    setenv("QESP_DRIVE_Z", drive.str().c_str(), 1);
    t.main->CIHAZ_OS = 2;
    t.main->ECB2->SetText("Z");
    t.main->EYER2->SetText("\\VORKA\\");
    ImportTest::MakeTerminalFile(drive / "VORKA" / "dbvorka2.s3d", ImportTest::Day());
    ImportTest::MakeTerminalFile(drive / "VORKA" / "dbhar2.s3d", {});
    ImportTest::MakeTerminalFile(drive / "DCIM" / "dbvorka2.s3d", ImportTest::Day());
}

}  // namespace

TEST_F(ImportTest, RunCopiesBothFilesBackBacksUpAndOpensTheReview) {
    PutDayOnTerminal();
    MakeTerminalFile(OnTerminal("dbhar2"), {});  // the transaction file differs from the master file
    Open();
    ChooseSalesman(2);
    d.ExpectMessage(kCopied + "\r\n \r\n" + kEnter);
    Run();

    EXPECT_EQ(started, (std::vector<StartedTool>{
                           {"Cecopy", {"dev:\\Vorka\\dbvorka2", "C:\\Vorka\\gelen\\dbvorka2"}},
                           {"Cecopy", {"dev:\\Vorka\\dbhar2", "C:\\Vorka\\gelen\\dbhar2"}},
                           {"Cecopy", {"dev:\\Vorka\\db2.txt", "C:\\Vorka\\gelen\\db2"}}}));
    EXPECT_EQ(ReadBytes(Gelen("db2")), "send file\r\n");
    // The copies were waited for: the message comes as soon as they are done, with no fixed wait after.
    EXPECT_EQ(clock->TotalSlept(), 0u);
    EXPECT_FALSE(win->Lbek->Visible());
    // With "Dbvorka" chosen the Dbhar backup holds dbvorka2, the Dbvor backup dbhar2.
    EXPECT_EQ(ReadBytes(Month() / "Dbhar001"), ReadBytes(OnTerminal("dbvorka2")));
    EXPECT_EQ(ReadBytes(Month() / "Dbvor001"), ReadBytes(OnTerminal("dbhar2")));
    EXPECT_EQ(win->Mdad->Text(), "Dbhar001");
    EXPECT_EQ(win->batch.KAYNAK_DOSYA, "C:\\Vorka\\gelen\\dbvorka2");
    EXPECT_EQ(win->batch.PLASIYER_NO, "2");
    EXPECT_EQ(win->batch.AKTARIM_NO1, 30302);
    EXPECT_EQ(win->batch.AKTARIM_NO2, 30402);
    EXPECT_EQ(win->Clot->Text(), "2");
    EXPECT_TRUE(win->PanKon->Visible());
    EXPECT_FALSE(win->PANYEN1->Visible() || win->PANYEN2->Visible());
    EXPECT_TRUE(DM->Mcn1.Connected());

    // The next run of the month takes the next pair of names.
    d.Click(*win->KonCIK);
    d.ExpectMessage(kCopied + "\r\n \r\n" + kEnter);
    Run();
    EXPECT_TRUE(std::filesystem::exists(Month() / "Dbhar002") && std::filesystem::exists(Month() / "Dbvor002"));
    EXPECT_FALSE(std::filesystem::exists(Month() / "Dbhar003"));
}

TEST_F(ImportTest, OnlyCopyingShowsTheMessageAndNeitherBacksUpNorLoads) {
    PutDayOnTerminal();
    Open();
    ChooseSalesman(3);
    d.Click(*win->RCK2);
    MakeTerminalFile(OnTerminal("dbvorka3"), {});
    MakeTerminalFile(OnTerminal("dbhar3"), {});
    // There is no send file on the terminal: that copy's failure is shown, the run goes on.
    d.ExpectMessageContaining(W("KOPYA YAPILAMADI  >>  Cecopy dev:\\Vorka\\db3.txt C:\\Vorka\\gelen\\db3"));
    d.ExpectMessage(kCopied);
    Run();
    EXPECT_EQ(started.size(), 3u);
    EXPECT_TRUE(std::filesystem::exists(Gelen("dbvorka3")));
    EXPECT_EQ(win->batch.AKTARIM_NO1, 30303);
    EXPECT_EQ(win->batch.AKTARIM_NO2, 30403);
    EXPECT_TRUE(files::FindFiles(Month().string(), "*").empty());
    EXPECT_EQ(clock->TotalSlept(), 0u);
    EXPECT_FALSE(win->PanKon->Visible());
    EXPECT_FALSE(DM->Mcn1.Connected());
}

TEST_F(ImportTest, LocalCopyThatNoBackupHoldsIsBackedUpBeforeTheCopyBackReplacesIt) {
    PutDayOnTerminal();
    // Yesterday's copy back of salesman 2, never loaded and never backed up.
    MakeTerminalFile(Gelen("dbvorka2"), {"insert into FDEKONT (THINC,THNO,THTUT) values (9,9,99)"});
    MakeTerminalFile(Gelen("dbhar2"), {"insert into FDEKONT (THINC,THNO,THTUT) values (8,8,88)"});
    const std::string oldVorka = ReadBytes(Gelen("dbvorka2")), oldHar = ReadBytes(Gelen("dbhar2"));
    Open();
    ChooseSalesman(2);
    d.Click(*win->RCK2);
    d.ExpectMessage(kCopied);
    Run();
    EXPECT_EQ(ReadBytes(Month() / "Dbhar001"), oldVorka);
    EXPECT_EQ(ReadBytes(Month() / "Dbvor001"), oldHar);
    EXPECT_EQ(ReadBytes(Gelen("dbvorka2")), ReadBytes(OnTerminal("dbvorka2")));

    // The copy just brought is not backed up yet (only copied): the next copy back saves it first.
    d.ExpectMessage(kCopied);
    Run();
    EXPECT_EQ(ReadBytes(Month() / "Dbhar002"), ReadBytes(OnTerminal("dbvorka2")));
    EXPECT_EQ(ReadBytes(Month() / "Dbvor002"), ReadBytes(OnTerminal("dbhar2")));
    // Held by a backup now: a further copy back saves nothing more.
    d.ExpectMessage(kCopied);
    Run();
    EXPECT_EQ(files::FindFiles(Month().string(), "*").size(), 4u);
}

// A file the tool cannot bring back: its failure with the tool's words and exit status, and nothing
// after it: no wait, no backup, no load, and no message saying the files were copied.
TEST_F(ImportTest, CopyBackThatFailsIsShownAndNothingIsBackedUpOrLoaded) {
    PutDayOnTerminal();
    std::filesystem::remove(OnTerminal("dbhar2"));
    Open();
    ChooseSalesman(2);
    d.ExpectMessage(W("KOPYA YAPILAMADI  >>  Cecopy dev:\\Vorka\\dbhar2 C:\\Vorka\\gelen\\dbhar2\r\n\r\nÇıkış kodu : 2\r\n") +
                    "Cecopy: source not found: dev:\\Vorka\\dbhar2 (No such file or directory)");
    Run();
    EXPECT_EQ(d.Messages().size(), 1u);
    EXPECT_EQ(started.size(), 2u);  // the send file is not asked for
    EXPECT_EQ(clock->TotalSlept(), 0u);
    EXPECT_TRUE(files::FindFiles(Month().string(), "*").empty());
    EXPECT_FALSE(win->PanKon->Visible());
    EXPECT_FALSE(win->E1->Visible());
    EXPECT_FALSE(DM->Mcn1.Connected());
}

// A copy tool that cannot be started, and one that does not end in time, are shown the same way.
TEST_F(ImportTest, CopyToolThatCannotStartOrDoesNotEndIsShown) {
    PutDayOnTerminal();
    testsupport::TempDir tools;
    Open();
    win->COPY_TOOL_DIR = tools.str();
    ChooseSalesman(2);
    d.ExpectMessage(W("KOPYA PROGRAMI ÇALIŞTIRILAMADI  >>  ") + (tools / "Cecopy").string());
    Run();
    EXPECT_FALSE(win->PanKon->Visible());

    WriteBytes(tools / "Cecopy", "#!/bin/sh\nexec sleep 30\n");
    std::filesystem::permissions(tools / "Cecopy", std::filesystem::perms::owner_all);
    win->COPY_TOOL_DIR = tools.str();
    win->COPY_LIMIT = 300;
    d.ExpectMessage(W("KOPYA YAPILAMADI  >>  Cecopy dev:\\Vorka\\dbvorka2 C:\\Vorka\\gelen\\dbvorka2\r\n\r\n") +
                    W("Kopya 1 saniyede bitmedi, durduruldu."));
    Run();
    EXPECT_FALSE(win->PanKon->Visible());
    EXPECT_FALSE(win->E1->Visible());
}

TEST_F(ImportTest, BackupThatFailsIsReportedAndNothingIsLoaded) {
    // Direct mode backs up the files it reviews on the device, and the device has lost its transaction
    // file there (the copy back, from the configured folder, succeeds).
    testsupport::TempDir drive;
    AndroidDevice(*this, drive);
    Open();
    ChooseSalesman(2);
    d.Click(*win->RDIRE);
    d.ExpectMessage("YEDEK  ALINAMADI  >>  \r\nZ:\\DCIM\\dbhar2.s3d  >>  C:\\Vorka\\gelen\\202502\\Dbvor001");
    Run();
    unsetenv("QESP_DRIVE_Z");
    EXPECT_EQ(d.Messages().size(), 1u);
    EXPECT_FALSE(win->PanKon->Visible());
    EXPECT_FALSE(DM->Mcn1.Connected());
}

TEST_F(ImportTest, MonthFolderWithOnlyOneNameTakenGivesTheNextNumber) {
    std::filesystem::create_directories(Month());
    WriteBytes(Month() / "Dbhar001", "x");
    WriteBytes(Month() / "dbvor002", "y");  // names compare without regard to case
    Open();
    EXPECT_EQ(win->Mdad->Text(), "Dbhar003");
    EXPECT_EQ(win->YEDEK.YEDEK_ADI2, "Dbvor003");
}

TEST_F(ImportTest, BackupChoiceLoadsTheNamedBackupWithoutCopyingOrBackingUp) {
    MakeTerminalFile(Month() / "Dbhar001", Day());
    Open();
    d.Click(*win->Rdb3);
    d.Retype(*win->Mdad, "Dbhar001");
    Run();
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(win->batch.KAYNAK_DOSYA, "C:\\Vorka\\gelen\\202502\\Dbhar001");
    EXPECT_EQ(files::FindFiles(Month().string(), "*"), std::vector<std::string>{"Dbhar001"});
    EXPECT_TRUE(win->PanKon->Visible());
    EXPECT_TRUE(d.Messages().empty());

    d.Click(*win->KonCIK);
    d.Retype(*win->Mdad, "Dbhar009");
    d.ExpectMessage("C:\\Vorka\\gelen\\202502\\Dbhar009" + kNotFound);
    Run();
    EXPECT_FALSE(DM->Mcn1.Connected());
    EXPECT_FALSE(win->PanKon->Visible());
}

TEST_F(ImportTest, BackupChoiceWithCopyingAgainStillReviewsTheNamedBackup) {
    PutDayOnTerminal();
    MakeTerminalFile(Month() / "Dbhar001", Day());
    // Local copies no backup holds: the copy back saves them first, under the next free names.
    MakeTerminalFile(Gelen("dbvorka2"), {"insert into FDEKONT (THINC,THNO,THTUT) values (9,9,99)"});
    MakeTerminalFile(Gelen("dbhar2"), {"insert into FDEKONT (THINC,THNO,THTUT) values (8,8,88)"});
    Open();
    ChooseSalesman(2);
    d.Click(*win->Rdb3);
    d.Retype(*win->Mdad, "Dbhar001");
    d.Click(*win->RCK1);  // "TerminalFile kopye" checked again
    d.ExpectMessage(kCopied);
    d.ExpectMessage(kCopied + "\r\n \r\n" + kEnter);
    Run();
    EXPECT_TRUE(std::filesystem::exists(Month() / "Dbhar002"));
    EXPECT_EQ(win->batch.KAYNAK_DOSYA, "C:\\Vorka\\gelen\\202502\\Dbhar001");
    EXPECT_TRUE(win->PanKon->Visible());
}

TEST_F(ImportTest, MissingLocalCopyIsReportedAndNotMadeEmpty) {
    Open();
    ChooseSalesman(2);
    d.Click(*win->RCK1);
    d.ExpectMessage("C:\\Vorka\\gelen\\dbvorka2" + kNotFound);
    Run();
    EXPECT_FALSE(std::filesystem::exists(Gelen("dbvorka2")));
    EXPECT_FALSE(DM->Mcn1.Connected());
}

// A local copy cut short (the copy tool died or was stopped halfway) is said to be damaged and never
// reviewed: the review would show, and the posting post, part of the day.
TEST_F(ImportTest, LocalCopyCutShortIsReportedAndNotReviewed) {
    MakeTerminalFile(Gelen("dbvorka2"), Day());
    const std::string whole = testsupport::ReadBytes(Gelen("dbvorka2"));
    for (const size_t cut : {whole.size() / 2, whole.size() - 4096}) {
        SCOPED_TRACE(cut);
        testsupport::WriteBytes(Gelen("dbvorka2"), whole.substr(0, cut));
        Open();
        ChooseSalesman(2);
        d.Click(*win->RCK1);  // off: the copy there is reviewed as it is
        d.ExpectMessageContaining(W("C:\\Vorka\\gelen\\dbvorka2     KAYNAK   DOSYA  BOZUK"));
        Run();
        EXPECT_FALSE(win->PanKon->Visible());
        EXPECT_FALSE(DM->Mcn1.Connected());
    }
}

TEST_F(ImportTest, AndroidDirectModeReadsAndBacksUpTheDeviceFilesWithoutWaiting) {
    testsupport::TempDir drive;
    AndroidDevice(*this, drive);
    MakeTerminalFile(drive / "DCIM" / "dbhar2.s3d", {"insert into FDEKONT (THINC) values (1)"});
    Open();
    EXPECT_EQ(win->Loss->Caption(), "[ ANDROID ]");
    ChooseSalesman(2);
    d.Click(*win->RDIRE);
    Run();
    unsetenv("QESP_DRIVE_Z");
    EXPECT_EQ(started, (std::vector<StartedTool>{
                           {"Xcopy", {"Z:\\VORKA\\dbvorka2.s3d", "C:\\Vorka\\gelen\\dbvorka2", "/S"}},
                           {"Xcopy", {"Z:\\VORKA\\dbhar2.s3d", "C:\\Vorka\\gelen\\dbhar2", "/S"}}}));
    EXPECT_EQ(clock->TotalSlept(), 0u);
    EXPECT_TRUE(d.Messages().empty());
    EXPECT_EQ(win->batch.KAYNAK_DOSYA, "Z:\\DCIM\\dbvorka2.s3d");
    EXPECT_EQ(ReadBytes(Month() / "Dbhar001"), ReadBytes(drive / "DCIM" / "dbvorka2.s3d"));
    EXPECT_EQ(ReadBytes(Month() / "Dbvor001"), ReadBytes(drive / "DCIM" / "dbhar2.s3d"));
    EXPECT_TRUE(win->PanKon->Visible());
}
