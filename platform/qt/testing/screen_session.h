#pragma once
// For tests that photograph the programs' real forms: a QApplication and a Qt host for as long as the
// session lives, without a message loop. Message boxes are not shown as dialogs but recorded in
// Messages() (UTF-8) and answered OK.
//
// The screen is the office's (1280 by 1024) or the terminal's (240 by 320), at 96 dots per inch.
// Offscreen by default; with VORKA_SCREEN=framed the session starts a private X server of that size
// with a window manager (FramedDisplay), waits until the window manager frames windows, and stops
// both at its end, so that the forms get the client area a framed window gets. With QT_QPA_PLATFORM
// naming another platform, that platform is used as it is.
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace ui {
class Form;
}

namespace qt {

enum class Screen { Office, Terminal };

class ScreenSession {
public:
    explicit ScreenSession(Screen screen = Screen::Office);
    ~ScreenSession();
    ScreenSession(const ScreenSession&) = delete;
    ScreenSession& operator=(const ScreenSession&) = delete;

    const std::vector<std::string>& Messages() const;
    // Under a window manager.
    bool Framed() const;
    // The session alive, or nullptr.
    static ScreenSession* Current();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// The form as drawn, saved as PNG: under a window manager the part of the screen its window and
// frame cover, once the window manager has placed it; else the window alone. False when there is no
// Qt host, the form is unknown or the file cannot be written.
bool SaveScreenshot(ui::Form& form, const std::string& png_path);

// Under a window manager: the whole screen as a person sees it, every window on it, saved as PNG once
// the active form's window has settled. False offscreen (there is no screen to grab) or when the file
// cannot be written.
bool SaveWholeScreen(const std::string& png_path);

// Under a window manager: handles the window system's events until the window is shown and the
// window manager has stopped moving and framing it. Else nothing.
void Settle(QWidget* window);

}  // namespace qt
