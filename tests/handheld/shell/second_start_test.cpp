// One program per day file, as the desktop allows one Qesp: a second start on the day files of a running
// program refuses with a message and no window, whatever path reaches them (another root whose `Vorka` is a
// link to it or has it bind-mounted, the root renamed with the folder moved back, the files linked into
// another root as `cp -al` links them, a `Vorka` swapped in with the files moved into it), also a file the
// running program made or replaced during the day; on another folder it runs, what an earlier program of
// another user left refuses nothing, and a root the program cannot read refuses to start, naming it.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "handheld/shell/program.h"
#include "handheld/storage/day_files.h"
#include "platform/system/process.h"
#include "tests/handheld/shell/shell_fixture.h"
#include "tests/support/small_disk.h"
#include "tests/support/temp_dir.h"

namespace shell_test {
namespace {

namespace fs = std::filesystem;

const uid_t kOtherUser = 65534;
const char* const kRunning = "PROGRAM SU AN CALISMAKTA";

// In the second program's process (the variables are none the fixture clears): its root, a folder bound
// into it when one is asked for, and its user.
void SecondProgram(ui::testing::Driver& d, const std::string& folder) {
    if (const char* source = std::getenv("SECOND_PVORKA_BIND"))
        testsupport::BindFolder(source, std::getenv("SECOND_PVORKA_BIND_AT"));
    ::setenv("VORKA_DEVICE", folder.c_str(), 1);
    const bool other = std::getenv("SECOND_PVORKA_OTHER_USER") != nullptr;
    ASSERT_TRUE(!other || (::setegid(kOtherUser) == 0 && ::seteuid(kOtherUser) == 0)) << "needs root";
    const std::string message = std::getenv("SECOND_PVORKA_MESSAGE");
    if (!message.empty()) d.ExpectMessage(message);
    EXPECT_EQ(StartPvorka(), 0);
    // A start shows its window, whose start makes the terminal's folders; a refused one touches nothing.
    EXPECT_EQ(fs::exists(fs::path(folder) / "Yedek"), message.empty()) << folder;
    if (other) {
        EXPECT_TRUE(::seteuid(0) == 0 && ::setegid(0) == 0);
    }
}

TEST_F(ShellTest, SecondStartOnTheDayFilesOfARunningProgramRefusesAndAnotherFolderRuns) {
    if (const char* folder = std::getenv("SECOND_PVORKA_FOLDER")) return SecondProgram(d, folder);
    const testsupport::TempDir elsewhere;
    EXPECT_EQ(StartPvorka(), 0);  // the first program: it holds its day files as long as this process lives
    EXPECT_TRUE(d.Messages().empty());
    const fs::path vorka = sides.Terminal() / "Vorka";
    ASSERT_TRUE(fs::is_directory(vorka));
    fs::create_directory_symlink(sides.Terminal(), elsewhere / "link");
    fs::create_directories(elsewhere / "linked");
    fs::create_directory_symlink(vorka, elsewhere / "linked" / "Vorka");
    fs::create_directories(elsewhere / "bind");
    fs::create_directories(elsewhere / "bound" / "Vorka");
    fs::create_directories(elsewhere / "other");
    // A folder two users' programs work on in turn, and one its user may enter and write but not read.
    fs::create_directories(elsewhere / "shared");
    fs::create_directories(elsewhere / "closed");
    fs::create_directories(elsewhere / "open" / "Vorka");  // and one whose Vorka its user cannot read
    fs::permissions(elsewhere.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    for (const char* f : {"shared", "closed", "open", "open/Vorka"})
        ASSERT_EQ(::chown((elsewhere / f).c_str(), kOtherUser, kOtherUser), 0);
    for (const char* f : {"closed", "open/Vorka"})
        fs::permissions(elsewhere / f, fs::perms::owner_write | fs::perms::owner_exec | fs::perms::group_write |
                                           fs::perms::group_exec | fs::perms::others_write | fs::perms::others_exec);
    const std::string closed = "KLASOR OKUNAMIYOR  >>  " + (elsewhere / "closed").string();
    const std::string closedVorka = "KLASOR OKUNAMIYOR  >>  " + (elsewhere / "open" / "Vorka").string();
    const bool mounts = testsupport::BindMountsPermitted();
    if (!mounts) std::cout << "no bind mounts here: the cases through a bind mount are left out\n";

    const struct {
        fs::path folder;
        std::string message;  // empty: it runs
        fs::path bind, at;
        bool otherUser;
    } cases[] = {
        {sides.Terminal(), kRunning, {}, {}, false},
        {elsewhere / "link", kRunning, {}, {}, false},    // the same root by another name
        {elsewhere / "linked", kRunning, {}, {}, false},  // another root, its Vorka a link to the running one's
        {elsewhere / "bind", kRunning, sides.Terminal(), elsewhere / "bind", false},  // the root bind-mounted
        {elsewhere / "bound", kRunning, vorka, elsewhere / "bound" / "Vorka", false},  // its Vorka bind-mounted
        {elsewhere / "other", "", {}, {}, false},
        {elsewhere / "shared", "", {}, {}, false},
        {elsewhere / "shared", "", {}, {}, true},  // after another user's program has ended
        {elsewhere / "closed", closed, {}, {}, true},
        {elsewhere / "open", closedVorka, {}, {}, true},
    };
    const auto second = [&](const fs::path& folder, const std::string& message, const fs::path& bind,
                            const fs::path& at, bool otherUser) {
        SCOPED_TRACE(folder.string() + (bind.empty() ? "" : " bound") + (otherUser ? " other user" : ""));
        fs::remove_all(folder / "Yedek");
        ::setenv("SECOND_PVORKA_FOLDER", folder.c_str(), 1);
        ::setenv("SECOND_PVORKA_MESSAGE", message.c_str(), 1);
        if (!bind.empty()) {
            ::setenv("SECOND_PVORKA_BIND", bind.c_str(), 1);
            ::setenv("SECOND_PVORKA_BIND_AT", at.c_str(), 1);
        }
        if (otherUser) ::setenv("SECOND_PVORKA_OTHER_USER", "1", 1);
        const int rc = sys::RunProgramAndWait(
            "/proc/self/exe",
            {"--gtest_filter=ShellTest.SecondStartOnTheDayFilesOfARunningProgramRefusesAndAnotherFolderRuns"});
        EXPECT_EQ(rc, 0) << "the second start did not end as expected";
        for (const char* v : {"SECOND_PVORKA_FOLDER", "SECOND_PVORKA_MESSAGE", "SECOND_PVORKA_BIND",
                              "SECOND_PVORKA_BIND_AT", "SECOND_PVORKA_OTHER_USER"})
            ::unsetenv(v);
    };
    for (const auto& c : cases)
        if (mounts || c.bind.empty()) second(c.folder, c.message, c.bind, c.at, c.otherUser);

    // The files as cp -al links them into another root, its Vorka a folder of its own: har.txt and Yaz.txt,
    // which the running program wrote after it took the lock.
    ASSERT_TRUE(fs::exists(vorka / "har.txt"));
    const auto linked = [&](const fs::path& root, const std::vector<std::string>& names) {
        fs::create_directories(root / "Vorka");
        for (const std::string& name : names) fs::create_hard_link(vorka / name, root / "Vorka" / name);
        return root;
    };
    second(linked(elsewhere / "copied", {"har.txt", "Yaz.txt"}), kRunning, {}, {}, false);
    // Vorka swapped under the running program: empty, as before the day's files are made, the root is the
    // running program's all the same; then with the files moved into it.
    fs::rename(vorka, T("Vorka.old"));
    fs::create_directories(vorka);
    second(sides.Terminal(), kRunning, {}, {}, false);
    for (const auto& file : fs::directory_iterator(T("Vorka.old"))) fs::rename(file.path(), vorka / file.path().filename());
    fs::remove(T("Vorka.old"));
    second(sides.Terminal(), kRunning, {}, {}, false);
    // During the day: the office's master-data file, copied in (the program holds nothing of it), taken over
    // as dbvorka5; the transaction file made from it; then made anew by the new day. Each, linked alone into
    // another root, is the running program's.
    MakeMasterDb("\\Vorka\\dbvorka");
    handheld_storage::DayFiles day(5, {"07.03.2026", "07.03.2026", "05"});
    ASSERT_TRUE(day.LookForFiles().ok);
    ASSERT_TRUE(day.TakeOverMasterFile().ok);
    ASSERT_TRUE(day.MakeMissingTransactionFile().ok);
    ASSERT_TRUE(fs::exists(vorka / "dbvorka5") && fs::exists(vorka / "dbhar5"));
    second(linked(elsewhere / "taken", {"dbvorka5"}), kRunning, {}, {}, false);
    second(linked(elsewhere / "made", {"dbhar5"}), kRunning, {}, {}, false);
    day.HAREKET_SIL();
    fs::remove(elsewhere / "made" / "Vorka" / "dbhar5");
    second(linked(elsewhere / "made", {"dbhar5"}), kRunning, {}, {}, false);

    // The root renamed under the running program, a new root made under its name and the day files moved
    // back into it: the running program works on them there, and a second start refuses.
    const fs::path renamed = sides.Terminal().string() + ".renamed";
    fs::rename(sides.Terminal(), renamed);
    fs::create_directories(sides.Terminal());
    fs::rename(renamed / "Vorka", vorka);
    second(sides.Terminal(), kRunning, {}, {}, false);
    fs::remove_all(renamed);
    EXPECT_FALSE(fs::exists(T("Yedek")));
}

}  // namespace
}  // namespace shell_test
