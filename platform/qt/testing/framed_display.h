#pragma once
// A private X server (Xvfb) of a given screen size with a window manager (openbox) on it, for the
// photographs of windows as a person's screen frames them. Both are Debian's (scripts/setup).
#include <filesystem>
#include <string>
#include <sys/types.h>

namespace qt {

class FramedDisplay {
public:
    // Starts Xvfb on a display number no other server holds, then openbox on it with a settings
    // folder of its own (so its default theme frames the windows). Throws std::runtime_error when
    // either cannot start. Whether the window manager is up shows once a window is framed: see
    // ScreenSession.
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
    void Stop();

    pid_t server_ = -1;
    pid_t manager_ = -1;
    std::string name_;
    std::filesystem::path home_;
};

}  // namespace qt
