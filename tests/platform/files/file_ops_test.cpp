#include "platform/files/file_ops.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/files/change_hook.h"

#include "tests/platform/files/files_fixture.h"
#include "tests/support/kill_walk.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

TEST_F(FilesTest, CopyKeepsBytesAndRefusesToOverwriteWhenAsked) {
    const std::string bytes("Bos3\0\xFD\xDE\r\n\x1A end", 14);
    WriteBytes(Start() + "/Bos3", bytes);
    ASSERT_TRUE(files::ForceDirectories("C:\\Vorka\\giden"));

    EXPECT_TRUE(files::CopyFile("Bos3", "C:\\Vorka\\giden\\dbvorka3", true));
    EXPECT_EQ(ReadBytes(Start() + "/Vorka/giden/dbvorka3"), bytes);

    WriteBytes(Start() + "/Vorka/giden/dbhar3", "old");
    EXPECT_FALSE(files::CopyFile("bos3", "C:\\Vorka\\giden\\DBHAR3", true));
    EXPECT_EQ(ReadBytes(Start() + "/Vorka/giden/dbhar3"), "old");

    EXPECT_TRUE(files::CopyFile("Bos3", "C:\\Vorka\\giden\\DBHAR3", false));  // the existing file, whatever its case
    EXPECT_EQ(ReadBytes(Start() + "/Vorka/giden/dbhar3"), bytes);
    EXPECT_FALSE(fs::exists(Start() + "/Vorka/giden/DBHAR3"));

    EXPECT_FALSE(files::CopyFile("Bos3", "Bos3", false));  // onto itself: refused, not emptied
    EXPECT_EQ(ReadBytes(Start() + "/Bos3"), bytes);
    EXPECT_FALSE(files::CopyFile("missing", "C:\\Vorka\\giden\\x", false));
    EXPECT_FALSE(fs::exists(Start() + "/Vorka/giden/x"));
}

TEST_F(FilesTest, RenameNeverReplaces) {
    WriteBytes(Start() + "/a.txt", "a");
    WriteBytes(Start() + "/b.txt", "b");
    EXPECT_FALSE(files::RenameFile("a.txt", "B.TXT"));
    EXPECT_EQ(ReadBytes(Start() + "/b.txt"), "b");
    EXPECT_TRUE(files::RenameFile("A.txt", "c.txt"));
    EXPECT_EQ(ReadBytes(Start() + "/c.txt"), "a");
}

TEST_F(FilesTest, FoldersAndSizes) {
    EXPECT_FALSE(files::CreateDir("\\Vorka\\gelen"));  // the parent is missing
    EXPECT_TRUE(files::ForceDirectories("\\Vorka\\gelen\\201605"));
    EXPECT_TRUE(files::DirectoryExists("\\VORKA\\Gelen"));
    EXPECT_FALSE(files::FileExists("\\Vorka\\gelen"));
    WriteBytes(Start() + "/Vorka/gelen/201605/dbhar3", "12345");
    EXPECT_EQ(files::FileSize("\\Vorka\\gelen\\201605\\DBHAR3"), 5);
    EXPECT_EQ(files::FileSize("\\Vorka\\none"), -1);
    EXPECT_FALSE(files::RemoveDir("\\Vorka\\gelen\\201605"));  // not empty
    EXPECT_FALSE(files::DeleteFile("\\Vorka\\gelen"));          // a folder is no file
    EXPECT_TRUE(files::DeleteFile("\\Vorka\\gelen\\201605\\dbhar3"));
    EXPECT_TRUE(files::RemoveDir("\\Vorka\\gelen\\201605"));
    // A missing drive fails everywhere instead of landing somewhere else.
    EXPECT_FALSE(files::ForceDirectories("Y:\\DCIM"));
    EXPECT_FALSE(files::FileExists("Y:\\DCIM\\dbhar3.s3d"));
}

TEST_F(FilesTest, RemoveTreeStaysInsideItsRootAndDoesNotFollowLinks) {
    std::string outside = Dir("outside");
    WriteBytes(outside + "/keep.txt", "keep");
    WriteBytes(Start() + "/Yedek/20160501/dbhar3", "old");
    WriteBytes(Start() + "/Yedek/20160501/sub/x", "x");
    fs::create_directory_symlink(outside, Start() + "/Yedek/20160501/link");
    fs::create_directory_symlink(outside, Start() + "/Yedek/escape");

    EXPECT_FALSE(files::RemoveTree("\\Yedek", "\\Yedek"));               // the root itself
    EXPECT_FALSE(files::RemoveTree("\\Yedek", "\\Yedek\\..\\..\\outside"));  // outside the root
    EXPECT_FALSE(files::RemoveTree("\\Yedek", "\\Yedek\\escape\\keep.txt"));  // through a link
    EXPECT_TRUE(files::RemoveTree("\\Yedek", "\\YEDEK\\20160501"));
    EXPECT_FALSE(fs::exists(Start() + "/Yedek/20160501"));
    EXPECT_EQ(ReadBytes(outside + "/keep.txt"), "keep");
    EXPECT_TRUE(files::RemoveTree("\\Yedek", "\\Yedek\\escape"));  // the link goes, not what it points at
    EXPECT_EQ(ReadBytes(outside + "/keep.txt"), "keep");
}

// A disk that refuses to make a folder, to name it lasting in its parent, or to remove a name below a
// tree: the call says it failed, and a folder it made whose name the disk would not sync is not left to
// pass for one made (a backup written into it would go with it at a power cut).
TEST_F(FilesTest, FolderWorkTheDiskRefusesFails) {
    static files::IoCall refused;
    static std::string on;
    files::faultHook = [](files::IoCall call, const std::string& path) {
        return call == refused && fs::path(path).filename() == on ? EIO : 0;
    };
    struct Unhook {
        ~Unhook() { files::faultHook = nullptr; }
    } unhook;
    const struct {
        files::IoCall call;
        const char* on;
    } makes[] = {{files::IoCall::Open, "202502"}, {files::IoCall::Sync, "Yedek"}};
    for (const auto& c : makes) {
        SCOPED_TRACE(c.on);
        fs::remove_all(Start() + "/Yedek");
        ASSERT_TRUE(files::CreateDir("\\Yedek"));
        refused = c.call;
        on = c.on;
        // errno is the disk's, for the message that says why.
        errno = 0;
        EXPECT_FALSE(files::ForceDirectories("\\Yedek\\202502\\sub"));
        EXPECT_EQ(errno, EIO);
        errno = 0;
        EXPECT_FALSE(files::CreateDir("\\Yedek\\202502"));
        EXPECT_EQ(errno, EIO);
        EXPECT_FALSE(files::DirectoryExists("\\Yedek\\202502"));
        on.clear();
        EXPECT_TRUE(files::ForceDirectories("\\Yedek\\202502\\sub"));
    }
    WriteBytes(Start() + "/Yedek/202502/sub/DBHAR3_1", "old");
    WriteBytes(Start() + "/Yedek/202502/DBHAR3_2", "old");
    refused = files::IoCall::Delete;
    on = "DBHAR3_1";
    EXPECT_FALSE(files::RemoveTree("\\Yedek", "\\Yedek\\202502"));
    EXPECT_TRUE(fs::exists(Start() + "/Yedek/202502/sub/DBHAR3_1"));
    on.clear();
    EXPECT_TRUE(files::RemoveTree("\\Yedek", "\\Yedek\\202502"));
    EXPECT_FALSE(fs::exists(Start() + "/Yedek/202502"));
}

TEST_F(FilesTest, MasksIgnoreCase) {
    struct Case {
        const char* name;
        const char* mask;
        bool match;
    } cases[] = {
        {"dbvorka3_20160504_01.s3d", "dbvorka3_20160504_*.s3d", true},
        {"DBVORKA3_20160504_01.S3D", "dbvorka3_20160504_??.s3d", true},
        {"dbvorka3_20160504_1.s3d", "dbvorka3_20160504_??.s3d", false},
        {"dbvorka3.s3d", "dbvorka3_*.s3d", false},
        {"Plas.txt", "*.txt", true},
        {"Plas.txt.bak", "*.txt", false},
        {"noext", "*.*", true},
        {"a*b", "a*b", true},
        {"", "*", true},
    };
    for (const Case& c : cases) EXPECT_EQ(files::MatchesMask(c.name, c.mask), c.match) << c.name << " " << c.mask;

    WriteBytes(Start() + "/g/A.TXT", "");
    WriteBytes(Start() + "/g/b.txt", "");
    WriteBytes(Start() + "/g/c.dat", "");
    fs::create_directories(Start() + "/g/d.txt");
    EXPECT_EQ(files::FindFiles("g", "*.txt"), (std::vector<std::string>{"A.TXT", "b.txt"}));
    EXPECT_EQ(files::FindFiles("G", "*.txt", true), (std::vector<std::string>{"A.TXT", "b.txt", "d.txt"}));
    EXPECT_TRUE(files::FindFiles("missing", "*").empty());
}

TEST_F(FilesTest, ReadOnlyAttribute) {
    WriteBytes(Start() + "/Aktif.txt", "1");
    EXPECT_FALSE(files::IsReadOnly("aktif.txt"));
    EXPECT_TRUE(files::SetReadOnly("aktif.txt", true));
    EXPECT_TRUE(files::IsReadOnly("AKTIF.TXT"));
    EXPECT_TRUE(files::SetReadOnly("aktif.txt", false));
    EXPECT_FALSE(files::IsReadOnly("Aktif.txt"));
    EXPECT_TRUE(fs::status(Start() + "/Aktif.txt").permissions() == (fs::status(Start() + "/Aktif.txt").permissions() | fs::perms::owner_write));
    EXPECT_FALSE(files::SetReadOnly("none.txt", true));
}

// A copy to a new file (a backup) that dies halfway leaves nothing under the target's name; the next
// copy replaces what it left, and an existing target is never touched.
TEST_F(FilesTest, CopyToNewFileAppearsOnlyWhole) {
    const std::string bytes(200000, 'x');
    WriteBytes(Start() + "/dbhar3", bytes);
    ASSERT_TRUE(files::ForceDirectories("\\Yedek\\202502"));
    const std::string target = Start() + "/Yedek/202502/DBHAR3_1";
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        testsupport::RunKilledAt(n, [] { files::CopyToNewFile("dbhar3", "\\Yedek\\202502\\DBHAR3_1"); });
        EXPECT_FALSE(fs::exists(target));
    }
    EXPECT_TRUE(files::CopyToNewFile("dbhar3", "\\Yedek\\202502\\DBHAR3_1"));
    EXPECT_EQ(ReadBytes(target), bytes);
    EXPECT_FALSE(fs::exists(target + ".yeni"));
    WriteBytes(Start() + "/other", "other");
    EXPECT_FALSE(files::CopyToNewFile("other", "\\Yedek\\202502\\DBHAR3_1"));
    EXPECT_EQ(ReadBytes(target), bytes);
}

// A backup in a month folder made for it, with the power cut at each change or right after the copy
// returned: the backup is missing or whole, and once the copy has returned it is there, folder and all.
TEST_F(FilesTest, CopyToNewFileIsOnTheDiskWhenItReturns) {
    const std::string bytes(150000, 'x');
    WriteBytes(Start() + "/dbhar3", bytes);
    const std::string target = Start() + "/Yedek/202502/DBHAR3_1";
    for (const testsupport::Cut cut : {testsupport::Cut::LoseAll, testsupport::Cut::LoseSome}) {
        int whole = 0;
        testsupport::WalkKillPoints(
            [&] { fs::remove_all(Start() + "/Yedek"); },
            [] {
                files::ForceDirectories("\\Yedek\\202502");
                files::CopyToNewFile("dbhar3", "\\Yedek\\202502\\DBHAR3_1");
            },
            [&](const testsupport::KillPointInfo& k) {
                SCOPED_TRACE(std::to_string(int(cut)) + " " + k.name);
                if (!k.killed) {
                    ASSERT_TRUE(fs::exists(target)) << "the backup the copy returned is gone";
                }
                if (!fs::exists(target)) return;
                ++whole;
                EXPECT_EQ(ReadBytes(target), bytes);
            },
            {}, cut);
        EXPECT_GE(whole, 1);
    }
}
