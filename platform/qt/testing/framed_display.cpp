#include "platform/qt/testing/framed_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>
#include <vector>

extern char** environ;

namespace qt {

namespace {

// Starts a program by its argument list with the environment changed as given, its output going to
// log. close_fd: a descriptor of ours the program must not keep. -1 when it cannot start.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& changes,
            const std::filesystem::path& log, int close_fd = -1) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('=') + 1);
        bool changed = false;
        for (const std::string& c : changes) changed = changed || c.rfind(name, 0) == 0;
        if (!changed) env.push_back(entry);
    }
    env.insert(env.end(), changes.begin(), changes.end());
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (close_fd >= 0) posix_spawn_file_actions_addclose(&actions, close_fd);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Asks the program to end and waits for it (then kills it after a few seconds).
void End(pid_t& pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > give_up) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pid = -1;
}

// Maps a new window and waits up to half a second for the window manager to put it in a frame.
bool ProbeFramed(xcb_connection_t* c, const xcb_screen_t& screen) {
    const xcb_window_t probe = xcb_generate_id(c);
    const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, screen.root, 0, 0, 40, 40, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen.root_visual, XCB_CW_EVENT_MASK, &events);
    xcb_map_window(c, probe);
    xcb_flush(c);
    bool framed = false;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (!framed && !xcb_connection_has_error(c) && std::chrono::steady_clock::now() < give_up) {
        xcb_generic_event_t* e = xcb_poll_for_event(c);
        if (!e) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        if ((e->response_type & 0x7f) == XCB_REPARENT_NOTIFY)
            framed = reinterpret_cast<xcb_reparent_notify_event_t*>(e)->parent != screen.root;
        std::free(e);
    }
    xcb_destroy_window(c, probe);
    xcb_flush(c);
    return framed;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Tail(const std::filesystem::path& log) {
    const std::string all = ReadAll(log);
    return all.size() > 600 ? all.substr(all.size() - 600) : all;
}

// Openbox's settings with the title bar's layout and face set; nothing (the default) when there are no
// settings to start from.
void WriteSettings(const std::filesystem::path& config, const TitleBar& bar) {
    std::string rc = ReadAll("/etc/xdg/openbox/rc.xml");
    if (rc.empty()) return;
    // The value of the first <tag> after the text open.
    auto replace_inside = [&rc](const std::string& open, const std::string& tag, const std::string& value) {
        const size_t at = rc.find(open);
        if (at == std::string::npos) return;
        const size_t start = rc.find("<" + tag + ">", at);
        const size_t end = rc.find("</" + tag + ">", start);
        if (start == std::string::npos || end == std::string::npos) return;
        rc.replace(start, end - start, "<" + tag + ">" + value);
    };
    replace_inside("<theme>", "titleLayout", bar.layout);
    for (const char* place : {"<font place=\"ActiveWindow\">", "<font place=\"InactiveWindow\">"})
        replace_inside(place, "size", std::to_string(bar.points));
    std::filesystem::create_directories(config / "openbox");
    std::ofstream(config / "openbox" / "rc.xml") << rc;
}

}  // namespace

TitleBar TitleBarOf(int screen_width) {
    // Openbox's bar: a pixel of border at either side, 3 pixels of padding and one of space at either
    // end and beside each button, a button as high as the title's line (11 pixels at 7 points, 13 at
    // 8), and some 10 pixels the title keeps from the ends of its part of the bar.
    if (screen_width <= 320) return {"LC", 7, 2 + 2 * 4 + (11 + 4) + 10};
    return {"NLIMC", 8, 2 + 2 * 4 + 4 * (13 + 4) + 10};
}

FramedDisplay::FramedDisplay(int width, int height) {
    static std::atomic<int> counter{0};
    home_ = std::filesystem::temp_directory_path() /
            ("vorka-display-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(home_);
    std::filesystem::create_directories(home_);
    const std::filesystem::path log = home_ / "log.txt";

    // The server picks a free display number itself and writes it to the pipe once it listens.
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) throw std::runtime_error("no pipe for Xvfb");
    server_ = Spawn({"Xvfb", "-displayfd", std::to_string(pipe_fds[1]), "-screen", "0",
                     std::to_string(width) + "x" + std::to_string(height) + "x24", "-dpi", "96", "-nolisten", "tcp", "-noreset"},
                    {}, log, pipe_fds[0]);
    close(pipe_fds[1]);
    if (server_ <= 0) {
        close(pipe_fds[0]);
        Stop();
        throw std::runtime_error("Xvfb cannot start (Debian's xvfb, installed by scripts/setup)");
    }
    std::string number;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < give_up) {
        pollfd p{pipe_fds[0], POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char buf[16];
        const ssize_t n = read(pipe_fds[0], buf, sizeof buf);
        if (n <= 0) break;
        number.append(buf, static_cast<size_t>(n));
    }
    close(pipe_fds[0]);
    if (number.find('\n') == std::string::npos) {
        const std::string why = "Xvfb did not start: " + Tail(log);
        Stop();
        throw std::runtime_error(why);
    }
    name_ = ":" + number.substr(0, number.find('\n'));

    const std::filesystem::path settings = home_ / "home";
    for (const char* dir : {"config", "cache", "data"}) std::filesystem::create_directories(settings / dir);
    WriteSettings(settings / "config", TitleBarOf(width));
    manager_ = Spawn({"openbox", "--sm-disable"},
                     {"DISPLAY=" + name_, "HOME=" + settings.string(), "XDG_CONFIG_HOME=" + (settings / "config").string(),
                      "XDG_CACHE_HOME=" + (settings / "cache").string(), "XDG_DATA_HOME=" + (settings / "data").string()},
                     log);
    if (manager_ <= 0) {
        Stop();
        throw std::runtime_error("openbox cannot start (Debian's openbox, installed by scripts/setup)");
    }
    AwaitWindowManager();
}

// A window mapped while openbox starts may stay unmapped until some later event wakes it: openbox has
// taken the map request but sleeps on it. So a program is started only once a window is framed, and a
// new window is tried every half second, each map being such an event.
void FramedDisplay::AwaitWindowManager() {
    xcb_connection_t* c = xcb_connect(name_.c_str(), nullptr);
    bool framed = false;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    if (!xcb_connection_has_error(c)) {
        const xcb_screen_t& screen = *xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        while (!framed && !xcb_connection_has_error(c) && std::chrono::steady_clock::now() < give_up)
            framed = ProbeFramed(c, screen);
    }
    xcb_disconnect(c);
    if (framed) return;
    const std::string why = "the window manager framed no window: " + Log();
    Stop();
    throw std::runtime_error(why);
}

FramedDisplay::~FramedDisplay() { Stop(); }

std::string FramedDisplay::Log() const { return Tail(home_ / "log.txt"); }

void FramedDisplay::Stop() {
    End(manager_);
    End(server_);
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
}

}  // namespace qt
