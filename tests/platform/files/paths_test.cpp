#include "platform/files/paths.h"

#include "platform/files/file_ops.h"
#include "tests/platform/files/files_fixture.h"
#include "tests/support/sides.h"
#include "tests/support/temp_dir.h"

using files::MapPath;
using files::Side;

TEST_F(FilesTest, EachRootFollowsItsVariable) {
    std::string drive = Dir("drive"), dev = Dir("dev"), copy = Dir("copy"), z = Dir("z"), share = Dir("share");
    setenv("QESP_DRIVE", drive.c_str(), 1);
    setenv("VORKA_DEVICE", dev.c_str(), 1);
    setenv("QESP_DEVICE", copy.c_str(), 1);
    setenv("QESP_DRIVE_Z", z.c_str(), 1);
    setenv("VORKA_SHARE", share.c_str(), 1);
    struct Case {
        Side side;
        const char* program;
        std::string expected;
    } cases[] = {
        {Side::Desktop, "C:\\Vorka\\giden\\dbvorka3", drive + "/Vorka/giden/dbvorka3"},
        {Side::Desktop, "c:\\Vorka\\gelen", drive + "/Vorka/gelen"},
        {Side::Desktop, "\\Vorka\\giden\\Plas.txt", drive + "/Vorka/giden/Plas.txt"},
        {Side::Desktop, "Z:\\DCIM\\dbhar3.s3d", z + "/DCIM/dbhar3.s3d"},
        {Side::Desktop, "z:\\DCIM\\", z + "/DCIM"},
        {Side::Desktop, "Y:\\DCIM\\dbhar3.s3d", ""},  // no such drive
        {Side::Desktop, "dev:\\Vorka\\dbvorka", copy + "/Vorka/dbvorka"},
        {Side::Desktop, "Rfirma.txt", Start() + "/Rfirma.txt"},
        {Side::Desktop, "Bos3", Start() + "/Bos3"},
        {Side::Terminal, "\\Vorka\\har.txt", dev + "/Vorka/har.txt"},
        {Side::Terminal, "\\Yedek\\20160504\\dbhar3", dev + "/Yedek/20160504/dbhar3"},
        {Side::Terminal, "\\\\192.168.1.2\\ortak\\P.txt", share + "/P.txt"},
        {Side::Terminal, "/already/here", "/already/here"},
    };
    for (const Case& c : cases) {
        files::SetSide(c.side);
        EXPECT_EQ(MapPath(c.program), c.expected) << c.program;
    }
}

TEST_F(FilesTest, DefaultRoots) {
    // Without variables the drive is the start folder, the device the current folder at start, the copy
    // tool's device the terminal's, and the share a folder under the device.
    EXPECT_EQ(MapPath("C:\\Vorka\\giden"), Start() + "/Vorka/giden");
    EXPECT_EQ(MapPath("dev:\\Vorka\\dbvorka"), Start() + "/Vorka/dbvorka");
    std::string dev = Dir("dev");
    setenv("VORKA_DEVICE", dev.c_str(), 1);
    EXPECT_EQ(MapPath("dev:\\Vorka\\dbvorka"), dev + "/Vorka/dbvorka");
    files::SetSide(Side::Terminal);
    EXPECT_EQ(MapPath("\\\\srv\\x\\P.txt"), dev + "/share/P.txt");
    unsetenv("VORKA_DEVICE");
    EXPECT_EQ(MapPath("\\Vorka\\har.txt"), Start() + "/Vorka/har.txt");
    EXPECT_EQ(files::AndroidDriveRoot('Z'), "");
}

TEST_F(FilesTest, StartFolderTextLeadsBackToTheStartFolder) {
    EXPECT_EQ(files::StartDirText(), "C:");
    EXPECT_EQ(files::StartDirText().substr(0, 2), files::CurrentDrive());

    setenv("QESP_DRIVE", tmp_.str().c_str(), 1);  // the start folder one level below the drive root
    EXPECT_EQ(files::StartDirText(), "C:\\start");
    EXPECT_EQ(MapPath(files::StartDirText() + "\\birim001.txt"), Start() + "/birim001.txt");

    std::string other = Dir("a/b");  // a drive root beside the start folder
    setenv("QESP_DRIVE", other.c_str(), 1);
    EXPECT_EQ(files::StartDirText().substr(0, 2), "C:");
    EXPECT_TRUE(files::ForceDirectories(files::StartDirText() + "\\x"));
    EXPECT_TRUE(std::filesystem::is_directory(Start() + "/x"));
}

TEST_F(FilesTest, ExistingNamesAreFoundWhateverTheirCase) {
    std::string dev = Dir("dev");
    testsupport::WriteBytes(dev + "/Vorka/Yaz.txt", "x");
    testsupport::WriteBytes(dev + "/Vorka/dbvorka3", "db");
    setenv("VORKA_DEVICE", dev.c_str(), 1);
    setenv("QESP_DRIVE", dev.c_str(), 1);
    for (Side side : {Side::Terminal, Side::Desktop}) {
        files::SetSide(side);
        EXPECT_EQ(MapPath("\\VORKA\\YAZ.txt"), dev + "/Vorka/Yaz.txt");
        EXPECT_EQ(MapPath("\\vorka\\Dbvorka3"), dev + "/Vorka/dbvorka3");
        EXPECT_TRUE(files::FileExists("\\Vorka\\YAZ.TXT"));
        // A name that is not there keeps the case the program wrote, below the folder found.
        EXPECT_EQ(MapPath("\\VORKA\\Yeni\\Dosya.TXT"), dev + "/Vorka/Yeni/Dosya.TXT");
    }
    files::SetSide(Side::Terminal);
    EXPECT_TRUE(files::RenameFile("\\vorka\\DBVORKA3", "\\Vorka\\Dbvorka3"));  // a change of case only
    EXPECT_TRUE(std::filesystem::exists(dev + "/Vorka/Dbvorka3"));
    EXPECT_TRUE(files::DeleteFile("\\VORKA\\dbvorka3"));
    EXPECT_FALSE(files::FileExists("\\Vorka\\Dbvorka3"));
}

TEST(Sides, FreshFoldersForBothSides) {
    testsupport::Sides sides;
    EXPECT_EQ(MapPath("C:\\Vorka\\giden"), sides.Desktop().string() + "/Vorka/giden");
    EXPECT_EQ(MapPath("dev:\\Vorka\\dbvorka"), sides.Terminal().string() + "/Vorka/dbvorka");
    sides.Use(Side::Terminal);
    EXPECT_EQ(MapPath("\\Vorka\\har.txt"), sides.Terminal().string() + "/Vorka/har.txt");
}
