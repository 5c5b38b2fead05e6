// The copy tool stand-ins started as the desktop starts them: the terminal's earlier file stays whole
// whatever happens to a copy, a missing folder is a missing device, and a failure says why.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "desktop/exchange/connection.h"
#include "desktop/exchange/copy_tool.h"
#include "tests/support/kill_walk.h"
#include "tests/support/sides.h"
#include "tests/support/small_disk.h"
#include "tests/support/temp_dir.h"
#include "tools/copy_tool.h"

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

namespace {

class CopyToolTest : public ::testing::Test {
protected:
    CopyToolTest() {
        fs::create_directories(sides.Desktop() / "Vorka" / "giden");
        fs::create_directories(sides.Terminal() / "Vorka");
        fs::create_directories(phone / "DCIM");
        ::setenv("QESP_DRIVE_Z", phone.c_str(), 1);
        WriteBytes(Source(), fresh);
    }
    ~CopyToolTest() override { ::unsetenv("QESP_DRIVE_Z"); }

    fs::path Source() const { return sides.Desktop() / "Vorka" / "giden" / "dbvorka1"; }
    fs::path Terminal() const { return sides.Terminal() / "Vorka" / "dbvorka"; }
    static desktop::CopyResult Start(const std::string& tool, const std::vector<std::string>& args) {
        return desktop::RunCopyTool(desktop::CopyToolProgram(VORKA_COPY_TOOL_DIR, tool), args, 60000, {});
    }
    std::vector<std::string> Names(const fs::path& dir) const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename() != ".filler") out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    testsupport::Sides sides;
    fs::path phone = sides.Desktop().parent_path() / "phone";
    const std::string earlier = std::string(372736, 'e');
    const std::string fresh = std::string(400000, 'n');
};

}  // namespace

TEST_F(CopyToolTest, CopyReplacesTheTerminalsFileWhole) {
    WriteBytes(Terminal(), earlier);
    const desktop::CopyResult r = Start("Cecopy", {"C:\\Vorka\\giden\\dbvorka1", "dev:\\Vorka\\dbvorka"});
    EXPECT_TRUE(r.Ok()) << r.output;
    EXPECT_TRUE(ReadBytes(Terminal()) == fresh);
    EXPECT_EQ(Names(sides.Terminal() / "Vorka"), (std::vector<std::string>{"dbvorka"}));
}

// The terminal's folder has room for less than the new file: the copy fails saying so, and the file the
// terminal starts its day on is the earlier one, whole.
TEST_F(CopyToolTest, CopyIntoANearlyFullFolderLeavesTheEarlierFileWhole) {
    WriteBytes(Terminal(), earlier);
    testsupport::SmallDisk disk(sides.Terminal() / "Vorka", 2 << 20);
    disk.LeaveFree(200 << 10);
    const desktop::CopyResult r = Start("Cecopy", {"C:\\Vorka\\giden\\dbvorka1", "dev:\\Vorka\\dbvorka"});
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.status, 4);
    EXPECT_NE(r.output.find("Cecopy: copy failed: C:\\Vorka\\giden\\dbvorka1 -> dev:\\Vorka\\dbvorka"),
              std::string::npos) << r.output;
    EXPECT_NE(r.output.find("No space left on device"), std::string::npos) << r.output;
    EXPECT_TRUE(ReadBytes(Terminal()) == earlier);
    EXPECT_EQ(Names(sides.Terminal() / "Vorka"), (std::vector<std::string>{"dbvorka"}));
    disk.Free();
    EXPECT_TRUE(Start("Cecopy", {"C:\\Vorka\\giden\\dbvorka1", "dev:\\Vorka\\dbvorka"}).Ok());
    EXPECT_TRUE(ReadBytes(Terminal()) == fresh);
}

// A drive's folder that is not there fails as a drive that is not there: nothing is made on it.
TEST_F(CopyToolTest, MissingFoldersAndDrivesFailWithTheReason) {
    struct Case {
        const char* tool;
        std::vector<std::string> args;
        int status;
        const char* said;
    };
    const std::vector<Case> cases = {
        {"Xcopy", {"C:\\Vorka\\giden\\dbvorka1", "Z:\\SDCARD\\dbvorka1.s3d", "/S/Y/K"}, 3,
         "Xcopy: target folder not found: Z:\\SDCARD\\dbvorka1.s3d (No such file or directory)"},
        {"Xcopy", {"C:\\Vorka\\giden\\dbvorka1", "Y:\\DCIM\\dbvorka1.s3d", "/S/Y/K"}, 3,
         "Xcopy: target drive not found: Y:\\DCIM\\dbvorka1.s3d"},
        {"Cecopy", {"C:\\Vorka\\giden\\dbvorka9", "dev:\\Vorka\\dbvorka"}, 2,
         "Cecopy: source not found: C:\\Vorka\\giden\\dbvorka9 (No such file or directory)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        const desktop::CopyResult r = Start(c.tool, c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.output.find(c.said), std::string::npos) << r.output;
    }
    EXPECT_FALSE(fs::exists(phone / "SDCARD"));
    EXPECT_TRUE(Names(phone).size() == 1);  // DCIM alone
}

// The copy killed at each of its steps (every block written, the sync, the rename), as a tool stopped at
// its time limit or a power cut at the desk: the terminal holds the earlier file or the new one, whole.
TEST_F(CopyToolTest, CopyKilledAtEachStepLeavesTheEarlierFileOrTheNewOne) {
    int earlierKept = 0, replaced = 0;
    const int steps = testsupport::WalkKillPoints(
        [&] {
            fs::remove_all(sides.Terminal() / "Vorka");
            fs::create_directories(sides.Terminal() / "Vorka");
            WriteBytes(Terminal(), earlier);
        },
        [] { copytool::CopyOne("Cecopy", "C:\\Vorka\\giden\\dbvorka1", "dev:\\Vorka\\dbvorka"); },
        [&](const testsupport::KillPointInfo& k) {
            SCOPED_TRACE(k.name);
            const std::string now = ReadBytes(Terminal());
            if (now == earlier) {
                ++earlierKept;
            } else if (now == fresh) {
                ++replaced;
            } else {
                ADD_FAILURE() << "the terminal's file is cut: " << now.size() << " bytes";
            }
            if (!k.killed) {
                EXPECT_EQ(Names(sides.Terminal() / "Vorka"), (std::vector<std::string>{"dbvorka"}));
            }
        });
    EXPECT_GT(steps, 6);
    EXPECT_GT(earlierKept, 5);
    EXPECT_GE(replaced, 1);
}
