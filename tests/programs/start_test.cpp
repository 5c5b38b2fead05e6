// The three programs as a person starts them, on a screen with a window manager and without
// XDG_RUNTIME_DIR (as under xvfb-run): nothing is written to the error output while they start.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/qt/testing/framed_display.h"
#include "tests/support/temp_dir.h"

namespace {

struct Program {
    const char* name;
    const char* path;
    int width, height;
};

// Runs the program for a while in folder with the environment set as given, then ends it; what it
// wrote to its error output.
std::string ErrorsWhileStarting(const Program& p, const std::filesystem::path& folder,
                                const std::vector<std::pair<std::string, std::string>>& env) {
    const std::filesystem::path log = folder / "stderr.txt";
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0) _exit(126);
        for (const char* drop : {"XDG_RUNTIME_DIR", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY"}) unsetenv(drop);
        for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
        if (!freopen(log.c_str(), "w", stderr) || !freopen("/dev/null", "w", stdout)) _exit(126);
        execl(p.path, p.path, static_cast<char*>(nullptr));
        _exit(127);
    }
    if (child < 0) return "fork failed";
    // Its window is up well within this (the first start loads Qt's plugins and fonts).
    std::this_thread::sleep_for(std::chrono::seconds(3));
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    std::ifstream in(log);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(Programs, StartWithoutAWarning) {
    for (const Program& p : {Program{"pvorka", VORKA_PVORKA, 240, 320}, Program{"vorkaterm", VORKA_VORKATERM, 240, 320},
                             Program{"Qesp", VORKA_QESP, 1280, 1024}}) {
        SCOPED_TRACE(p.name);
        testsupport::TempDir folder;
        std::filesystem::create_directories(folder / "device" / "Vorka");
        std::filesystem::create_directories(folder / "drive");
        qt::FramedDisplay display(p.width, p.height);
        const std::string errors = ErrorsWhileStarting(
            p, folder.path(),
            {{"DISPLAY", display.Name()},
             {"VORKA_DEVICE", (folder / "device").string()},
             {"QESP_DEVICE", (folder / "device").string()},
             {"QESP_DRIVE", (folder / "drive").string()},
             {"VORKA_LOCK_DIR", folder.str()},
             {"TMPDIR", folder.str()}});
        EXPECT_EQ(errors, "");
    }
}

}  // namespace
