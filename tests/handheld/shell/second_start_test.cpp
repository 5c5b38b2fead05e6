// One program per terminal folder, as the desktop allows one Qesp: a second start on the folder of a
// running program refuses with a message and no window; on another folder it runs.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "handheld/shell/program.h"
#include "platform/system/process.h"
#include "tests/handheld/shell/shell_fixture.h"
#include "tests/support/temp_dir.h"

namespace shell_test {
namespace {

namespace fs = std::filesystem;

TEST_F(ShellTest, SecondStartOnTheFolderOfARunningProgramRefusesAndAnotherFolderRuns) {
    if (const char* folder = std::getenv("SECOND_PVORKA_FOLDER")) {
        // This process is the second program (the variables are none the fixture clears); the parent test
        // is the first, running on its own terminal folder.
        ::setenv("VORKA_DEVICE", folder, 1);
        const bool refused = std::string(std::getenv("SECOND_PVORKA_REFUSED")) == "1";
        if (refused) d.ExpectMessage("PROGRAM SU AN CALISMAKTA");
        EXPECT_EQ(StartPvorka(), 0);
        // A start shows its window, whose start makes the terminal's folders; a refused one touches nothing.
        EXPECT_EQ(fs::exists(fs::path(folder) / "Yedek"), !refused) << folder;
        return;
    }
    const testsupport::TempDir locks, elsewhere;
    ::setenv("VORKA_LOCK_DIR", locks.str().c_str(), 1);
    EXPECT_EQ(StartPvorka(), 0);  // the first program: it holds its folder as long as this process lives
    EXPECT_TRUE(d.Messages().empty());
    fs::remove_all(T("Yedek"));
    fs::create_directory_symlink(sides.Terminal(), elsewhere / "link");
    fs::create_directories(elsewhere / "other");

    const struct {
        fs::path folder;
        bool refused;
    } cases[] = {
        {sides.Terminal(), true},
        {elsewhere / "link", true},  // the same folder by another name
        {elsewhere / "other", false},
    };
    for (const auto& c : cases) {
        ::setenv("SECOND_PVORKA_FOLDER", c.folder.c_str(), 1);
        ::setenv("SECOND_PVORKA_REFUSED", c.refused ? "1" : "0", 1);
        const int rc = sys::RunProgramAndWait(
            "/proc/self/exe",
            {"--gtest_filter=ShellTest.SecondStartOnTheFolderOfARunningProgramRefusesAndAnotherFolderRuns"});
        EXPECT_EQ(rc, 0) << "the second start on " << c.folder << " did not end as expected";
    }
    ::unsetenv("SECOND_PVORKA_FOLDER");
    ::unsetenv("SECOND_PVORKA_REFUSED");
    ::unsetenv("VORKA_LOCK_DIR");
    EXPECT_FALSE(fs::exists(T("Yedek")));
}

}  // namespace
}  // namespace shell_test
