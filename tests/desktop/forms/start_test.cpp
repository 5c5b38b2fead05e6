#include <sys/stat.h>

#include <cstdlib>

#include "platform/system/process.h"
#include "tests/support/business_db.h"
#include "tests/desktop/forms/qesp_fixture.h"

using text::W;

TEST_F(QespTest, FirstStartInEmptyFolderWritesDefaultsAndShowsFirstFirm) {
    Start();
    EXPECT_EQ(Read("Rfirma.txt"), Golden("first_start/Rfirma.txt"));
    EXPECT_EQ(Read("Aktif.txt"), Golden("first_start/Aktif.txt"));
    EXPECT_EQ(Read("OSX.txt"), Golden("first_start/OSX.txt"));
    for (const char* f : {"Rfirma.txt", "Aktif.txt"}) {
        struct stat st {};
        ASSERT_EQ(stat(DesktopFile(f).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << f;
    }
    for (const char* dir : {"Vorka", "Vorka/giden", "Vorka/gelen"})
        EXPECT_TRUE(std::filesystem::is_directory(DesktopFile(dir))) << dir;

    EXPECT_EQ(F().LFIR->Caption(), "001 Firma -  1");
    EXPECT_EQ(F().AKTIF_FIRMA_NO, 1);
    EXPECT_EQ(F().AKTIF_DB, "Qal001");
    EXPECT_EQ(F().AKTIF_SERVER, "127.0.0.1");
    EXPECT_EQ(F().AKTIF_USER, "root");
    EXPECT_EQ(F().CIHAZ_OS, 1);
    EXPECT_EQ(F().AKTIF_BIRIM, 0);
    EXPECT_EQ(F().BINLIK_AYRACI, ".");
    EXPECT_EQ(F().TARIH_AYRACI, ".");
    EXPECT_EQ(F().BAS_DIZIN, "C:");
    EXPECT_EQ(F().ECB2->Text(), "Z");
    EXPECT_EQ(F().EYER2->Text(), "\\DCIM\\");
    EXPECT_EQ(F().Lbir->Caption(), "[ Birim ]");
    EXPECT_TRUE(F().EDUR->Focused());
    ASSERT_NE(DM, nullptr);
    EXPECT_FALSE(DM->Mcn1.Connected());  // no connection is made at start
    EXPECT_EQ(DM->Mcn1.Database(), "QAL001");

    // Only the menu, the title bar and the maker's panel show.
    for (ui::Control* p : {(ui::Control*)F().Panfir, (ui::Control*)F().PanPAR, (ui::Control*)F().PanBIRIM,
                           (ui::Control*)F().Pyet, (ui::Control*)F().PANPRN, (ui::Control*)F().PanBos})
        EXPECT_FALSE(p->IsShowing()) << p->Name();
    EXPECT_TRUE(F().KUT1->IsShowing());
    EXPECT_TRUE(F().PANYENI->IsShowing());
    EXPECT_TRUE(d.Messages().empty());
}

TEST_F(QespTest, LaterStartKeepsTheFilesAndReadsTheActiveFirm) {
    Write("Aktif.txt", "004 Depo Firmasi\r\nQal004\r\n\r\n\r\ns3cr\r\n");
    Write("birim004.txt", "3\r\n7\r\nL2\r\n1\r\n2\r\n3\r\n4\r\n");
    Start();
    EXPECT_EQ(Read("Aktif.txt"), "004 Depo Firmasi\r\nQal004\r\n\r\n\r\ns3cr\r\n");
    EXPECT_EQ(F().LFIR->Caption(), "004 Depo Firmasi");
    EXPECT_EQ(F().AKTIF_SERVER, "127.0.0.1");
    EXPECT_EQ(F().AKTIF_USER, "root");
    EXPECT_EQ(F().AKTIF_PASSWORD, "s3cr");
    EXPECT_EQ(F().AKTIF_BIRIM, 3);
    EXPECT_EQ(F().Lbir->Caption(), "[  Birim : 3  ]");
    EXPECT_EQ(F().Ebr2->Text(), "7");
    EXPECT_EQ(F().Ebr3->Text(), "L2");
    EXPECT_FALSE(F().PanBIRIM->Visible());
}

TEST_F(QespTest, DamagedSettingsDoNotStopTheStart) {
    Write("Rfirma.txt", "abc kisa\r\n");  // one short line, no number
    Write("OSX.txt", "2 x!\r\nT\r\n");    // margin not a number, lines missing
    Start();
    EXPECT_TRUE(d.Messages().empty());
    EXPECT_EQ(F().CIHAZ_OS, 2);
    EXPECT_EQ(F().YAZICI_SOL, 0);
    EXPECT_EQ(F().ESOL->Text(), "0");
    EXPECT_EQ(F().LFIR->Caption(), "000 kisa");
    d.Click(*F().BUT_FIRMA);
    EXPECT_TRUE(F().Panfir->IsShowing());
    EXPECT_EQ(F().Tfir.RecordCount(), 1);
}

TEST_F(QespTest, SecondStartWhileOneRunsShowsMessageAndNoWindow) {
    if (std::getenv("SECOND_QESP_UNDER_TEST")) {
        // This process is the second Qesp (the variable is not one the fixture clears): the first (the parent test) holds the lock.
        d.ExpectMessage(W("Program şu an çalışmakta."));
        EXPECT_EQ(RunQesp(), 0);
        EXPECT_EQ(Fvund1, nullptr);
        EXPECT_EQ(ui::Application::MainForm(), nullptr);
        EXPECT_FALSE(std::filesystem::exists(DesktopFile("Rfirma.txt")));
        return;
    }
    Start();
    setenv("SECOND_QESP_UNDER_TEST", "1", 1);
    int rc = sys::RunProgramAndWait(
        "/proc/self/exe", {"--gtest_filter=QespTest.SecondStartWhileOneRunsShowsMessageAndNoWindow"});
    unsetenv("SECOND_QESP_UNDER_TEST");
    EXPECT_EQ(rc, 0) << "the second start did not end as expected";
    EXPECT_NE(Fvund1, nullptr);  // the first goes on
}

// The date as every other date of the program is written, dd.mm.yyyy.
TEST_F(QespTest, ClockShowsDateAsDayMonthYearAndTime) {
    Start();
    clock->now = text::DateTime{2016, 5, 4, 9, 5, 7, 0};
    d.FireTimer(*F().Timer1);
    EXPECT_EQ(F().L2->Caption(), "04.05.2016");
    EXPECT_EQ(F().L3->Caption(), "09:05:07");
    EXPECT_TRUE(F().L2->IsShowing());
}

TEST_F(QespTest, HostLabelShowsAnAddressOrDots) {
    Start();
    const std::string& ip = F().LIP->Caption();
    EXPECT_TRUE(ip == "..." || ip.rfind("Ip :  ", 0) == 0) << ip;
}

TEST_F(QespTest, SqlWindowOpensMaximisedAndSavesTheDeviceSettings) {
    Start();
    std::filesystem::remove(DesktopFile("OSX.txt"));
    d.OnModal([&](ui::Form& f) {
        EXPECT_TRUE(f.Maximized());
        d.CloseBox(f);
    });
    d.Click(*F().BUT_SQL);
    EXPECT_EQ(d.ModalsShown(), std::vector<std::string>{"Fvund7"});
    EXPECT_EQ(Read("OSX.txt"), "1 0\r\nMOBIL\r\n\\VORKA\\\r\nZ\r\n\\DCIM\\\r\n");
    EXPECT_TRUE(F().EDUR->Focused());
}

TEST_F(QespTest, EscapeClosesTheSqlWindow) {
    Start();
    d.OnModal([&](ui::Form& f) {
        d.PressKey(ui::VK_ESCAPE);  // nothing on it takes the focus: the key goes to the window
        EXPECT_FALSE(f.IsModal());
    });
    d.Click(*F().BUT_SQL);
    EXPECT_EQ(d.ModalsShown(), std::vector<std::string>{"Fvund7"});
    EXPECT_TRUE(F().Visible());
}

TEST_F(QespTest, ExportWindowGetsTheActiveFirmAndSavesDeviceSettingsFirst) {
    testsupport::BusinessDb db;
    testsupport::MySqlServer server = testsupport::ServerFromEnv();
    Write("Aktif.txt", "001 Ornek Firma\r\n" + db.Name() + "\r\n" + server.Server() + "\r\n" + server.user + "\r\n" +
                           server.password + "\r\n");
    Start();
    std::filesystem::remove(DesktopFile("OSX.txt"));
    d.OnModal([&](ui::Form& f) {
        EXPECT_EQ(f.Find<ui::Label>("LFIR").Caption(), "001 Ornek Firma");
        EXPECT_TRUE(DM->Mcn1.Connected());
        EXPECT_EQ(DM->Mcn1.Database(), db.Name());
        d.Click(f.Find<ui::Button>("PCIKIS"));
    });
    d.Click(*F().BUT_DISARIYA);
    EXPECT_EQ(d.ModalsShown(), std::vector<std::string>{"Fvund2"});
    EXPECT_TRUE(std::filesystem::exists(DesktopFile("OSX.txt")));
    EXPECT_TRUE(F().EDUR->Focused());
    for (const auto& m : d.Messages()) EXPECT_EQ(m.text.find(server.password), std::string::npos);
}

TEST_F(QespTest, FolderThatCannotBeMadeIsReportedAndTheStartGoesOn) {
    testsupport::TempDir other;
    testsupport::WriteBytes(other / "Vorka", "a file where the folder belongs");
    setenv("QESP_DRIVE", other.str().c_str(), 1);
    for (int i = 0; i < 3; ++i) d.ExpectMessageContaining("Vorka");
    Start();
    EXPECT_EQ(d.Messages()[0].type, ui::MessageType::Error);
    EXPECT_EQ(F().LFIR->Caption(), "001 Firma -  1");
    EXPECT_EQ(Read("Aktif.txt"), Golden("first_start/Aktif.txt"));
}

TEST_F(QespTest, UnreadableDeviceFileIsReportedAndTheWindowStillOpens) {
    std::filesystem::create_directory(DesktopFile("OSX.txt"));  // cannot be read as a file
    d.ExpectMessageContaining("access denied");
    Start();
    EXPECT_EQ(d.Messages().at(0).type, ui::MessageType::Error);
    EXPECT_EQ(F().LFIR->Caption(), "001 Firma -  1");
    EXPECT_EQ(Read("Aktif.txt"), Golden("first_start/Aktif.txt"));
}
