// One program per terminal folder, as the desktop allows one Qesp: a second start on the folder of a
// running program refuses with a message and no window, whatever path reaches the folder; on another
// folder it runs, and what an earlier program of another user left refuses nothing.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "handheld/shell/program.h"
#include "platform/system/process.h"
#include "tests/handheld/shell/shell_fixture.h"
#include "tests/support/small_disk.h"
#include "tests/support/temp_dir.h"

namespace shell_test {
namespace {

namespace fs = std::filesystem;

const uid_t kOtherUser = 65534;

// In the second program's process (the variables are none the fixture clears): its folder, reached
// through a bind mount when one is asked for, and its user.
void SecondProgram(ui::testing::Driver& d, const std::string& folder) {
    if (const char* source = std::getenv("SECOND_PVORKA_BIND")) testsupport::BindFolder(source, folder);
    ::setenv("VORKA_DEVICE", folder.c_str(), 1);
    const bool other = std::getenv("SECOND_PVORKA_OTHER_USER") != nullptr;
    ASSERT_TRUE(!other || (::setegid(kOtherUser) == 0 && ::seteuid(kOtherUser) == 0)) << "needs root";
    const bool refused = std::string(std::getenv("SECOND_PVORKA_REFUSED")) == "1";
    if (refused) d.ExpectMessage("PROGRAM SU AN CALISMAKTA");
    EXPECT_EQ(StartPvorka(), 0);
    // A start shows its window, whose start makes the terminal's folders; a refused one touches nothing.
    EXPECT_EQ(fs::exists(fs::path(folder) / "Yedek"), !refused) << folder;
    if (other) {
        EXPECT_TRUE(::seteuid(0) == 0 && ::setegid(0) == 0);
    }
}

TEST_F(ShellTest, SecondStartOnTheFolderOfARunningProgramRefusesAndAnotherFolderRuns) {
    if (const char* folder = std::getenv("SECOND_PVORKA_FOLDER")) return SecondProgram(d, folder);
    const testsupport::TempDir elsewhere;
    EXPECT_EQ(StartPvorka(), 0);  // the first program: it holds its folder as long as this process lives
    EXPECT_TRUE(d.Messages().empty());
    fs::create_directory_symlink(sides.Terminal(), elsewhere / "link");
    fs::create_directories(elsewhere / "bind");
    fs::create_directories(elsewhere / "other");
    // A folder two users' programs work on in turn.
    fs::create_directories(elsewhere / "shared");
    fs::permissions(elsewhere.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    ASSERT_EQ(::chown((elsewhere / "shared").c_str(), kOtherUser, kOtherUser), 0);

    const struct {
        fs::path folder;
        bool refused;
        const char* bind;
        bool otherUser;
    } cases[] = {
        {sides.Terminal(), true, nullptr, false},
        {elsewhere / "link", true, nullptr, false},  // the same folder by another name
        {elsewhere / "bind", true, sides.Terminal().c_str(), false},  // and through a bind mount
        {elsewhere / "other", false, nullptr, false},
        {elsewhere / "shared", false, nullptr, false},
        {elsewhere / "shared", false, nullptr, true},  // after another user's program has ended
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.string() + (c.bind ? " bound" : "") + (c.otherUser ? " other user" : ""));
        fs::remove_all(c.folder / "Yedek");
        ::setenv("SECOND_PVORKA_FOLDER", c.folder.c_str(), 1);
        ::setenv("SECOND_PVORKA_REFUSED", c.refused ? "1" : "0", 1);
        if (c.bind) ::setenv("SECOND_PVORKA_BIND", c.bind, 1);
        if (c.otherUser) ::setenv("SECOND_PVORKA_OTHER_USER", "1", 1);
        const int rc = sys::RunProgramAndWait(
            "/proc/self/exe",
            {"--gtest_filter=ShellTest.SecondStartOnTheFolderOfARunningProgramRefusesAndAnotherFolderRuns"});
        EXPECT_EQ(rc, 0) << "the second start did not end as expected";
        for (const char* v : {"SECOND_PVORKA_FOLDER", "SECOND_PVORKA_REFUSED", "SECOND_PVORKA_BIND",
                              "SECOND_PVORKA_OTHER_USER"})
            ::unsetenv(v);
    }
    EXPECT_FALSE(fs::exists(T("Yedek")));
}

}  // namespace
}  // namespace shell_test
