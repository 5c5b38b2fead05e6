// The power-cut model the walks cut with (tests/support/power_cut.h) is as harsh as a disk: a write not
// yet synced may come back torn at its 512-byte sectors, and a folder tree removed comes back whole when
// the cut loses its parent's changes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/files/change_hook.h"
#include "platform/files/disk.h"
#include "tests/support/power_cut.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::WriteBytes;
namespace powercut = testsupport::powercut;

TEST(PowerCutModel, AWriteNotSyncedComesBackWholeLostOrTornAtItsSectors) {
    const testsupport::TempDir dir;
    const fs::path file = dir / "f";
    const std::string old(4096, 'o'), now(4096, 'n');
    bool torn = false, whole = false, lost = false;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        WriteBytes(file, old);
        powercut::Listen(false);
        const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(files::disk::Write(fd, file.string(), now.data(), now.size(), 0));
        ::close(fd);
        powercut::Cut(powercut::Loss::Some, seed);
        const std::string after = ReadBytes(file);
        ASSERT_EQ(after.size(), old.size());
        int newSectors = 0;
        for (size_t s = 0; s < after.size(); s += 512) {
            const std::string sector = after.substr(s, 512);
            ASSERT_TRUE(sector == old.substr(s, 512) || sector == now.substr(s, 512)) << "torn inside a sector";
            newSectors += sector == now.substr(s, 512);
        }
        whole = whole || newSectors == 8;
        lost = lost || newSectors == 0;
        torn = torn || (newSectors > 0 && newSectors < 8);
    }
    EXPECT_TRUE(torn) << "no cut tore the write";
    EXPECT_TRUE(whole && lost);
}

TEST(PowerCutModel, AFolderTreeRemovedIsKeptOrLostWithItsParentsChanges) {
    for (const bool parentSynced : {false, true}) {
        SCOPED_TRACE(parentSynced ? "its parent synced after" : "its parent not synced");
        const testsupport::TempDir dir;
        const fs::path tree = dir / "Yedek" / "202501";
        WriteBytes(tree / "DBHAR1_20250110_0800", "backup");
        WriteBytes(tree / "sub" / "DB1.txt", "lines\r\n");
        powercut::Listen(false);
        files::diskObserver->RemovingFolder(tree.string());
        fs::remove_all(tree);
        if (parentSynced) files::diskObserver->FolderSynced((dir / "Yedek").string());
        powercut::Cut(powercut::Loss::All, 1);
        EXPECT_EQ(fs::exists(tree), !parentSynced);
        if (parentSynced) continue;
        EXPECT_EQ(ReadBytes(tree / "DBHAR1_20250110_0800"), "backup");
        EXPECT_EQ(ReadBytes(tree / "sub" / "DB1.txt"), "lines\r\n");
    }
}

}  // namespace
