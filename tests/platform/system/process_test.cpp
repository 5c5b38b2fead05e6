#include "platform/system/process.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/system/single_instance.h"
#include "tests/support/temp_dir.h"

namespace {

std::vector<std::string> SplitZero(const std::string& s) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < s.size()) {
        size_t end = s.find('\0', pos);
        out.push_back(s.substr(pos, end - pos));
        pos = end + 1;
    }
    return out;
}

bool WaitForFile(const std::filesystem::path& p) {
    for (int i = 0; i < 500 && !std::filesystem::exists(p); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return std::filesystem::exists(p);
}

// Children of this process that have ended but were not waited for.
int Zombies() {
    int n = 0;
    DIR* d = opendir("/proc");
    while (dirent* e = readdir(d)) {
        std::ifstream in(std::string("/proc/") + e->d_name + "/stat");
        std::string line;
        if (!std::getline(in, line)) continue;
        size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        int ppid = 0;
        if (sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == getpid() && state == 'Z') ++n;
    }
    closedir(d);
    return n;
}

}  // namespace

TEST(StartProgram, ArgumentsReachTheChildUnchangedWithoutAShell) {
    testsupport::TempDir tmp;
    std::vector<std::string> args{"C:\\Vorka\\giden\\dbvorka3", "dev:\\Vorka\\dbvorka", "two words",
                                  "it's \"quoted\"", "$(touch injected) ; *", ""};
    std::vector<std::string> all{(tmp / "out").string()};
    all.insert(all.end(), args.begin(), args.end());
    ASSERT_TRUE(sys::StartProgram(ARGS_ECHO_PATH, all));
    ASSERT_TRUE(WaitForFile(tmp / "out"));
    EXPECT_EQ(SplitZero(testsupport::ReadBytes(tmp / "out")), args);
    EXPECT_FALSE(std::filesystem::exists("injected"));

    EXPECT_FALSE(sys::StartProgram((tmp / "no-such-program").string(), {}));
    EXPECT_EQ(sys::RunProgramAndWait(ARGS_ECHO_PATH, {(tmp / "out2").string(), "a", "b"}), 2);
}

TEST(StartProgram, FinishedChildrenAreReaped) {
    testsupport::TempDir tmp;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(sys::StartProgram(ARGS_ECHO_PATH, {(tmp / std::to_string(i)).string()}));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(WaitForFile(tmp / std::to_string(i)));
    // The next start reaps whatever has ended by then; the three end soon after writing.
    int left = 3;
    for (int i = 0; i < 200 && left > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        sys::RunProgramAndWait(ARGS_ECHO_PATH, {(tmp / "x").string()});
        left = Zombies();
    }
    EXPECT_EQ(left, 0);
}

TEST(ChildProcess, ItsEndItsStatusAndWhatItWroteAreKept) {
    sys::ChildProcess fails;
    ASSERT_TRUE(fails.Start("/bin/sh", {"-c", "echo out; echo why it failed >&2; exit 4"}));
    EXPECT_TRUE(fails.WaitFor(10000));
    EXPECT_TRUE(fails.Finished());
    EXPECT_EQ(fails.ExitStatus(), 4);
    EXPECT_EQ(fails.Output(), "out\nwhy it failed\n");

    // One that does not end in time is still running; killed, it ends with 128 + SIGKILL.
    sys::ChildProcess hangs;
    ASSERT_TRUE(hangs.Start("/bin/sleep", {"30"}));
    EXPECT_FALSE(hangs.WaitFor(50));
    EXPECT_EQ(hangs.ExitStatus(), -1);
    hangs.Kill();
    EXPECT_TRUE(hangs.WaitFor(10000));
    EXPECT_EQ(hangs.ExitStatus(), 128 + 9);

    testsupport::TempDir tmp;
    // A program that cannot be started is refused, or ends at once with the shell's 127.
    sys::ChildProcess missing;
    if (missing.Start((tmp / "no-such-program").string(), {})) {
        EXPECT_TRUE(missing.WaitFor(10000));
        EXPECT_EQ(missing.ExitStatus(), 127);
    }
}

TEST(NamedMutex, OnlyOneLiveProcessHoldsIt) {
    testsupport::TempDir tmp;
    setenv("VORKA_LOCK_DIR", tmp.str().c_str(), 1);
    int toParent[2], toChild[2];
    ASSERT_EQ(pipe(toParent), 0);
    ASSERT_EQ(pipe(toChild), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        char c = sys::CreateNamedMutex("Qesp") ? 'y' : 'n';
        (void)!write(toParent[1], &c, 1);
        (void)!read(toChild[0], &c, 1);  // hold it until told to die
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(toParent[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    EXPECT_FALSE(sys::CreateNamedMutex("Qesp"));
    EXPECT_TRUE(sys::CreateNamedMutex("vorkaterm"));  // another name is another lock
    (void)!write(toChild[1], "x", 1);
    int status;
    waitpid(child, &status, 0);
    EXPECT_TRUE(sys::CreateNamedMutex("Qesp"));
    EXPECT_TRUE(sys::CreateNamedMutex("Qesp"));  // held already by this process
    for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) close(fd);
    unsetenv("VORKA_LOCK_DIR");
}
