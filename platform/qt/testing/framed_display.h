#pragma once
// A private X server (Xvfb) of a given screen size with a window manager (openbox) on it, for the
// photographs of windows as a person's screen frames them. Both are Debian's (scripts/setup).
#include <filesystem>
#include <string>
#include <sys/types.h>

namespace qt {

// The title bar the window manager draws over each window: its buttons (openbox's letters: N the
// window's icon, L the title, I iconify, M maximize, C close), the size of its title's bold sans-serif
// face, and the room the buttons and the bar's paddings take beside the title.
struct TitleBar {
    const char* layout;
    int points;
    int beside_title;
};
// An office's screen has openbox's own title bar; a handheld's screen (320 pixels wide or less) one
// as a handheld's system draws it: the title and a close box, in a smaller face, so that a program's
// title has nearly the bar's whole width.
TitleBar TitleBarOf(int screen_width);

class FramedDisplay {
public:
    // Starts Xvfb (at 96 dots per inch) on a display number no other server holds, then openbox on it
    // with a settings folder of its own (its default theme, the title bar of TitleBarOf(width)).
    // Returns once the window manager frames a window; throws std::runtime_error when either cannot
    // start or no window is framed within 20 seconds.
    FramedDisplay(int width, int height);
    // Stops the window manager, then the server.
    ~FramedDisplay();
    FramedDisplay(const FramedDisplay&) = delete;
    FramedDisplay& operator=(const FramedDisplay&) = delete;

    // ":N", for DISPLAY.
    const std::string& Name() const { return name_; }
    // The last lines the server and the window manager wrote, for a failure's message.
    std::string Log() const;

private:
    void AwaitWindowManager();
    void Stop();

    pid_t server_ = -1;
    pid_t manager_ = -1;
    std::string name_;
    std::filesystem::path home_;
};

}  // namespace qt
