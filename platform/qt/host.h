#pragma once
// The screen: Qt Widgets draw the ui model's controls and feed a person's input back into it.
//
// A program's main.cpp:
//
//     int main(int argc, char** argv) {
//         return qt::RunApplication(argc, argv, [] {
//             ui::Application::UseTerminalRules();
//             TFvorka1 f;
//             ui::Application::Run(f);
//         });
//     }
//
// The host is the model's ui::Host and ui::MessageHost. Model changes are written to the widgets with
// their signals blocked; a person's clicks, keys and typing go through the model's Person* / Dispatch*
// entry points, so the model stays the one place where behaviour lives.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/message.h"

class QString;
class QWidget;

namespace ui {
class Control;
class Form;
}  // namespace ui

namespace qt {

class QtHost : public ui::Host, public ui::MessageHost {
public:
    // A QApplication must exist. Installs itself as the model's host and message host and observes
    // the soft input panel; the destructor puts the defaults back.
    QtHost();
    ~QtHost() override;
    QtHost(const QtHost&) = delete;
    QtHost& operator=(const QtHost&) = delete;

    // The installed Qt host, or nullptr.
    static QtHost* Current();

    // ui::Host
    void Created(ui::Control& c) override;
    void Destroyed(ui::Control& c) override;
    void Changed(ui::Control& c, ui::Property p) override;
    void RunModal(ui::Form& f) override;
    void Run() override;
    void ProcessEvents() override;
    void Wake() override;
    void Repaint() override;
    void ServePaint() override;
    void BusySignChanged() override;

    // ui::MessageHost
    ui::Answer Show(const ui::Message& message) override;

    // The widget drawing c (a form's top-level window), nullptr for timers and unknown controls.
    QWidget* WidgetOf(const ui::Control& c) const;
    // The strip that shows the soft input panel on a form's window.
    QWidget* SipStripOf(const ui::Form& f) const;
    // The strip that shows ui::Application::BusySign, while there is one (nullptr otherwise).
    QWidget* BusyStrip() const;
    // Writes the rows and cells the model changed since the last drawing (lists and grids are
    // refreshed lazily, once per round of the loop).
    void Flush();

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// The width a framed window needs for its title to be read whole: the title in bold and room for the
// window manager's icon and buttons beside it.
constexpr int kTitleBarButtons = 120;
int TitleBarWidth(const QString& title);

// Builds the QApplication and the host, runs start (which builds the main form and calls
// ui::Application::Run), and returns the exit code.
int RunApplication(int& argc, char** argv, const std::function<void()>& start);

// Before the QApplication: with no XDG_RUNTIME_DIR (a session started without a login, xvfb-run, a
// service), one of the user's own, so that Qt finds its runtime folder and warns of nothing: the
// folder "vorka-runtime-<uid>" of the temporary folder, made private to the user (or a fresh one
// when that name is taken by another user or is no folder).
void ProvideRuntimeFolder();

}  // namespace qt
