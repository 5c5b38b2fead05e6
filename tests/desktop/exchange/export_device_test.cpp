// An Android target: the copy with archive names, and the direct mode that builds on the device.
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/ui/application.h"
#include "tests/desktop/exchange/export_fixture.h"
#include "tests/support/temp_dir.h"

using testsupport::ReadBytes;
using testsupport::WriteBytes;

namespace {

class AndroidExport : public ExportTest {
protected:
    AndroidExport() {
        std::filesystem::create_directories(phone);
        ::setenv("QESP_DRIVE_Z", (sides.Desktop().parent_path() / "phone").c_str(), 1);
        main->CIHAZ_OS = 2;
        main->ECB2->SetText("Z");
        main->EYER2->SetText("\\DCIM\\");
    }
    ~AndroidExport() override { ::unsetenv("QESP_DRIVE_Z"); }
    std::filesystem::path OnPhone(const std::string& name) const { return phone / name; }

    std::filesystem::path phone = sides.Desktop().parent_path() / "phone" / "DCIM";
};

}  // namespace

TEST_F(AndroidExport, CopyKeepsTheOldFilesUnderTheFirstFreeArchiveName) {
    WriteBytes(OnPhone("dbvorka3.s3d"), "old master");
    WriteBytes(OnPhone("dbvorka3_20160504_01.s3d"), "older master");
    TFvund2& f = Open();
    EXPECT_EQ(f.Loss->Caption(), "[   ANDROID   ]");
    d.Choose(*f.CPLAS, 2);
    Run();
    EXPECT_TRUE(std::filesystem::exists(Giden("dbvorka3.s3d")));
    EXPECT_TRUE(std::filesystem::exists(Giden("dbhar3.s3d")));
    EXPECT_EQ(started, (std::vector<StartedTool>{
                           {"Xcopy", {"C:\\Vorka\\giden\\dbvorka3.s3d", "Z:\\DCIM\\dbvorka3.s3d", "/S/Y/K"}},
                           {"Xcopy", {"C:\\Vorka\\giden\\dbvorka3.s3d", "Z:\\DCIM\\dbhar3.s3d", "/S/Y/K"}}}));
    EXPECT_EQ(ReadBytes(OnPhone("dbvorka3_20160504_01.s3d")), "older master");
    EXPECT_EQ(ReadBytes(OnPhone("dbvorka3_20160504_02.s3d")), "old master");
    // Both targets get the master file.
    EXPECT_TRUE(ReadBytes(OnPhone("dbvorka3.s3d")) == ReadBytes(Giden("dbvorka3.s3d")));
    EXPECT_TRUE(ReadBytes(OnPhone("dbhar3.s3d")) == ReadBytes(Giden("dbvorka3.s3d")));
    EXPECT_FALSE(std::filesystem::exists(OnPhone("dbhar3_20160504_01.s3d")));
    EXPECT_FALSE(std::filesystem::exists(OnPhone("Plas.txt")));
}

TEST_F(AndroidExport, DirectModeBuildsOnTheDeviceAndKeepsItsOldFiles) {
    WriteBytes(OnPhone("dbvorka1.s3d"), "old master");
    WriteBytes(OnPhone("DBHAR1.S3D"), "documents not yet imported");
    TFvund2& f = Open();
    d.Click(*f.RDIRE);
    // While the run waits for the device the window handles messages: a second run, a close or another
    // salesman must not start.
    ui::Application::Post([&] {
        f.BUT_ISLEMClick();
        f.Close();
        EXPECT_THROW(d.Choose(*f.CPLAS, 1), ui::testing::Failure);
    });
    Run();
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(f.LastRun()->DOSYA_SAYISI, 4);
    EXPECT_EQ(clock->TotalSlept(), 4000u);
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(f.CPLAS->Enabled());
    EXPECT_FALSE(std::filesystem::exists(OnPhone("dbvorka2.s3d")));
    for (const auto& file : {Giden("dbvorka1.s3d"), Giden("dbhar1.s3d"), OnPhone("dbvorka1.s3d"), OnPhone("dbhar1.s3d")}) {
        SCOPED_TRACE(file.string());
        EXPECT_EQ(One(file, "select count(*) from HPLAN"), "11");
        EXPECT_EQ(One(file, "select count(*) from HSTOK"), "7");
    }
    EXPECT_EQ(ReadBytes(OnPhone("dbvorka1_20160504_01.s3d")), "old master");
    EXPECT_EQ(ReadBytes(OnPhone("dbhar1_20160504_01.s3d")), "documents not yet imported");
}

TEST_F(AndroidExport, DirectStockOnlyRunLeavesTheDeviceDatabasesAlone) {
    WriteBytes(OnPhone("dbvorka1.s3d"), "old master");
    WriteBytes(OnPhone("dbhar1.s3d"), "documents not yet imported");
    TFvund2& f = Open();
    d.Click(*f.RDIRE);
    d.Click(*f.RBILSW2);
    Run();
    EXPECT_EQ(ReadBytes(OnPhone("dbvorka1.s3d")), "old master");
    EXPECT_EQ(ReadBytes(OnPhone("dbhar1.s3d")), "documents not yet imported");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(phone), std::filesystem::directory_iterator()), 2);
    // The stock list goes by the Windows CE tool even for an Android target.
    EXPECT_EQ(started, (std::vector<StartedTool>{{"Cecopy", {"\\Vorka\\giden\\Depo.Txt", "dev:\\Vorka\\Depo.Txt"}}}));
    EXPECT_EQ(f.LastRun()->DOSYA_SAYISI, 1);
}

TEST_F(AndroidExport, DirectRunThatFailsOnTheDevicePutsTheOldFilesBack) {
    WriteBytes(OnPhone("dbvorka1.s3d"), "old master");
    WriteBytes(OnPhone("dbhar1.s3d"), "documents not yet imported");
    TFvund2& f = Open();
    d.Click(*f.RDIRE);
    // Once the run waits for the device (the old files put aside), the server loses a table, so the build
    // on the device stops half-way.
    std::function<void()> breakServer = [&] {
        if (clock->TotalSlept() == 0) return ui::Application::Post(breakServer);
        db.Execute("Drop table URUNFIYAT");
    };
    ui::Application::Post(breakServer);
    d.ExpectMessageContaining("URUNFIYAT");
    Run();
    EXPECT_EQ(ReadBytes(OnPhone("dbvorka1.s3d")), "old master");
    EXPECT_EQ(ReadBytes(OnPhone("dbhar1.s3d")), "documents not yet imported");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(phone), std::filesystem::directory_iterator()), 2);
    EXPECT_TRUE(started.empty());
    EXPECT_FALSE(f.Running());
    EXPECT_TRUE(f.BUT_ISLEM->Enabled());
}

// The connection ends while the files are built on the device: the device's old files come back as they
// were and nothing is copied.
TEST_F(AndroidExport, ConnectionLostWhileBuildingOnTheDevicePutsTheOldFilesBack) {
    WriteBytes(OnPhone("dbvorka1.s3d"), "old master");
    WriteBytes(OnPhone("dbhar1.s3d"), "documents not yet imported");
    TFvund2& f = Open();
    d.Click(*f.RDIRE);
    bool killed = false;
    f.E2->OnChange = [&](ui::Control&) {
        if (killed || f.LastRun()->SEVIYE != 21 || f.E2->Text().find("02.001") == std::string::npos) return;
        killed = true;
        db.Execute("KILL " + testsupport::SessionId(DM->Mcn1));
    };
    d.ExpectMessageContaining("Lost connection to server during query");
    Run();
    EXPECT_TRUE(killed);
    EXPECT_EQ(ReadBytes(OnPhone("dbvorka1.s3d")), "old master");
    EXPECT_EQ(ReadBytes(OnPhone("dbhar1.s3d")), "documents not yet imported");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(phone), std::filesystem::directory_iterator()), 2);
    EXPECT_TRUE(started.empty());
    EXPECT_FALSE(f.Running());
}
