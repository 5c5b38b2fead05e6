// An Android target: the copy with archive names, and the direct mode that builds on the device.
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/text/encoding.h"
#include "platform/ui/application.h"
#include "tests/desktop/exchange/export_fixture.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/kill_walk.h"
#include "tests/support/small_disk.h"
#include "tests/support/temp_dir.h"

using testsupport::ReadBytes;
using testsupport::WriteBytes;
using text::W;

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
    // Each file arrives under a name of its own and takes the terminal's name once both are whole.
    EXPECT_EQ(started, (std::vector<StartedTool>{
                           {"Xcopy", {"C:\\Vorka\\giden\\dbvorka3.s3d", "Z:\\DCIM\\dbvorka3.s3d.yeni", "/S/Y/K"}},
                           {"Xcopy", {"C:\\Vorka\\giden\\dbvorka3.s3d", "Z:\\DCIM\\dbhar3.s3d.yeni", "/S/Y/K"}}}));
    EXPECT_NE(f.LSONUC->Caption().find("Terminale kopyalanan :\n"
                                       "      C:\\Vorka\\giden\\dbvorka3.s3d  >>  Z:\\DCIM\\dbvorka3.s3d\n"
                                       "      C:\\Vorka\\giden\\dbvorka3.s3d  >>  Z:\\DCIM\\dbhar3.s3d"),
              std::string::npos)
        << f.LSONUC->Caption();
    EXPECT_EQ(ReadBytes(OnPhone("dbvorka3_20160504_01.s3d")), "older master");
    EXPECT_EQ(ReadBytes(OnPhone("dbvorka3_20160504_02.s3d")), "old master");
    // Both targets get the master file.
    EXPECT_TRUE(ReadBytes(OnPhone("dbvorka3.s3d")) == ReadBytes(Giden("dbvorka3.s3d")));
    EXPECT_TRUE(ReadBytes(OnPhone("dbhar3.s3d")) == ReadBytes(Giden("dbvorka3.s3d")));
    EXPECT_FALSE(std::filesystem::exists(OnPhone("dbhar3_20160504_01.s3d")));
    EXPECT_FALSE(std::filesystem::exists(OnPhone("Plas.txt")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(phone), std::filesystem::directory_iterator()), 4);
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
    const EveryRowDrawn rows(clock.clock);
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

// A copy to the device that cannot go through, before or after the first file arrived (a full device, a
// folder that is not on it): the device keeps its earlier pair under their names, nothing is archived,
// no new file is left half-placed, and the window says why.
TEST_F(AndroidExport, CopyThatFailsLeavesTheDevicesEarlierPair) {
    struct Case {
        const char* name;
        long long free;  // bytes left on the device; -1: the device's folder is missing
        const char* why;
    };
    const Case cases[] = {
        {"full device", 40 << 10, "No space left on device"},
        {"room for the master file only", 100 << 10, "No space left on device"},
        {"folder not on the drive", -1, "Xcopy: target folder not found: Z:\\DCIM\\dbvorka1.s3d.yeni"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(phone);
        std::unique_ptr<testsupport::SmallDisk> disk;
        if (c.free >= 0) {
            std::filesystem::create_directories(phone);
            WriteBytes(OnPhone("dbvorka1.s3d"), "old master");
            WriteBytes(OnPhone("dbhar1.s3d"), "documents not yet imported");
            disk = std::make_unique<testsupport::SmallDisk>(phone, 1 << 20);
            disk->LeaveFree(static_cast<std::uint64_t>(c.free));
        }
        TFvund2& f = Open();
        d.ExpectMessageContaining(c.why);
        Run();
        EXPECT_EQ(f.LSONUC->Caption().rfind(W("KOPYA  YAPILAMADI"), 0), 0u) << f.LSONUC->Caption();
        if (c.free < 0) {
            EXPECT_FALSE(std::filesystem::exists(phone)) << "a folder was made on the drive";
        } else {
            EXPECT_EQ(ReadBytes(OnPhone("dbvorka1.s3d")), "old master");
            EXPECT_EQ(ReadBytes(OnPhone("dbhar1.s3d")), "documents not yet imported");
            // The two and the disk's filler.
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(phone), std::filesystem::directory_iterator()), 3);
        }
        CloseWindow();
        started.clear();
    }
}

// The direct export killed at each of its steps (each write of the four files, each copy, delete and
// rename), then started again by the operator: under the terminal's names the device holds its earlier
// file or a whole new one, never a half one; under the archive names only earlier files, whole; nothing
// the device held is lost, and the run again leaves the new pair in place.
TEST_F(AndroidExport, DirectRunKilledAtEachStepLeavesNoHalfFileOnTheDevice) {
    const std::string master = "old master", documents = "documents not yet imported";
    WriteBytes(OnPhone("dbvorka1.s3d"), master);
    WriteBytes(OnPhone("dbhar1.s3d"), documents);
    TFvund2& f = Open();
    d.Click(*f.RDIRE);
    const testsupport::FolderSnapshot device(phone), giden(sides.Desktop() / "Vorka" / "giden");
    const auto wholeNew = [&](const std::filesystem::path& file) {
        return One(file, "select count(*) from HPLAN") == "11" && One(file, "select count(*) from HSTOK") == "7";
    };
    // What the device holds, each name checked; whether its earlier files are still on it.
    const auto checkDevice = [&](bool finished) {
        bool masterKept = false, documentsKept = false;
        for (const auto& e : std::filesystem::directory_iterator(phone)) {
            const std::string name = e.path().filename().string(), bytes = ReadBytes(e.path());
            SCOPED_TRACE(name);
            masterKept = masterKept || bytes == master;
            documentsKept = documentsKept || bytes == documents;
            if (name == "dbvorka1.s3d" || name == "dbhar1.s3d") {
                EXPECT_TRUE(bytes == (name == "dbhar1.s3d" ? documents : master) || wholeNew(e.path()))
                    << "a half file under the terminal's name, " << bytes.size() << " bytes";
                EXPECT_TRUE(!finished || wholeNew(e.path()));
            } else if (name.rfind("dbvorka1_20160504_", 0) == 0 || name.rfind("dbhar1_20160504_", 0) == 0) {
                EXPECT_TRUE(bytes == (name.rfind("dbhar", 0) == 0 ? documents : master) || wholeNew(e.path()))
                    << "a half file archived as an earlier one, " << bytes.size() << " bytes";
            } else {
                EXPECT_FALSE(finished) << "left on the device after a run that went through";
                EXPECT_NE(name.find(".yeni"), std::string::npos) << "not a file of the run's own";
            }
        }
        EXPECT_TRUE(masterKept && documentsKept) << "an earlier file of the device is lost";
    };
    int tried = 0;
    const int steps = testsupport::WalkKillPoints(
        [&] {
            device.Restore();
            giden.Restore();
        },
        [&] { Run(); },
        [&](const testsupport::KillPointInfo& k) {
            SCOPED_TRACE("killed before step " + std::to_string(k.n) + ": " + k.name);
            ++tried;
            checkDevice(!k.killed);
            testsupport::RunInChild([&] {
                Run();
                EXPECT_FALSE(f.Running());
                EXPECT_EQ(f.LSONUC->Caption().rfind(W("İŞLEM  TAMAMLANDI"), 0), 0u) << f.LSONUC->Caption();
                checkDevice(true);
            });
        },
        testsupport::SampleOfKillPoints(40));
    EXPECT_GT(steps, 20) << "the file steps were not counted";
    if (!HasFailure()) testsupport::ReportKillPoints("direct export to an Android device", tried, steps + 1);
}
