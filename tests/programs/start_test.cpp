// The three programs as a person starts them, on a screen with a window manager and without
// XDG_RUNTIME_DIR (as under xvfb-run): nothing is written to the error output while they start, up to
// their window shown and the program idle.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/testing/framed_display.h"
#include "platform/system/clock.h"
#include "tests/support/temp_dir.h"

namespace {

struct Program {
    const char* name;
    const char* path;
    int width, height;
};

// The program's window is up: a top-level window of its process (_NET_WM_PID), framed by the window
// manager or not yet, that is mapped.
bool WindowUp(xcb_connection_t* c, pid_t pid) {
    auto atom = [c](const char* name) {
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t a = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        std::free(r);
        return a;
    };
    const xcb_atom_t pidAtom = atom("_NET_WM_PID");
    auto children = [c](xcb_window_t w) {
        std::vector<xcb_window_t> out;
        if (xcb_query_tree_reply_t* r = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr)) {
            const xcb_window_t* k = xcb_query_tree_children(r);
            out.assign(k, k + xcb_query_tree_children_length(r));
            std::free(r);
        }
        return out;
    };
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    for (xcb_window_t top : children(root)) {
        std::vector<xcb_window_t> windows = children(top);
        windows.push_back(top);
        for (xcb_window_t w : windows) {
            xcb_get_property_reply_t* p =
                xcb_get_property_reply(c, xcb_get_property(c, 0, w, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
            const bool ours = p && xcb_get_property_value_length(p) == 4 &&
                              *static_cast<const uint32_t*>(xcb_get_property_value(p)) == static_cast<uint32_t>(pid);
            std::free(p);
            if (!ours) continue;
            xcb_get_window_attributes_reply_t* a =
                xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
            const bool mapped = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(a);
            if (mapped) return true;
        }
    }
    return false;
}

// Whether the program's main thread waits in its event loop (the kernel holds it in a poll), and the
// processor time the program has used, from /proc.
std::pair<bool, long long> ProcessState(pid_t pid) {
    const std::string dir = "/proc/" + std::to_string(pid);
    std::ifstream wchan(dir + "/wchan");
    std::string where;
    std::getline(wchan, where);
    std::ifstream in(dir + "/stat");
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t close = all.rfind(')');
    if (close == std::string::npos) return {false, 0};
    std::istringstream fields(all.substr(close + 2));
    std::string f[13];
    for (std::string& x : f) fields >> x;
    return {where.find("poll") != std::string::npos, std::atoll(f[11].c_str()) + std::atoll(f[12].c_str())};
}

// Runs the program in folder with the environment set as given until its window is up and it has gone
// idle, waiting for events with its processor time unchanged for half a second (its start is over: the
// window painted, its files written, nothing left to do), then ends it; what it wrote to its error
// output, or why it did not start.
std::string ErrorsWhileStarting(const Program& p, const std::filesystem::path& folder, const std::string& display,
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
    xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
    std::string why;
    if (xcb_connection_has_error(c)) why = "no connection to the display";
    // The first start loads Qt's plugins and fonts: it is given far longer than it takes.
    const int kPollMs = 20, kLimitMs = 60000, kIdleMs = 500;
    int waited = 0;
    for (bool up = false; why.empty() && !up; waited += kPollMs) {
        if (waitpid(child, nullptr, WNOHANG) == child) why = "the program ended while starting";
        else if (waited > kLimitMs) why = "no window within a minute";
        else if (!(up = WindowUp(c, child))) sys::Sleep(kPollMs);
    }
    std::pair<bool, long long> last = ProcessState(child);
    for (int still = 0; why.empty() && still < kIdleMs; waited += kPollMs) {
        sys::Sleep(kPollMs);
        const std::pair<bool, long long> now = ProcessState(child);
        still = now.first && now == last ? still + kPollMs : 0;
        last = now;
        if (waited > kLimitMs) why = "never idle within a minute";
    }
    xcb_disconnect(c);
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    std::ifstream in(log);
    return why + std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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
            p, folder.path(), display.Name(),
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
