#pragma once
// The application: the host that puts the model on a screen, the message loop, posted work, waits, the
// default error message, and the rules in which the desktop's controls and the terminal's differ.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/types.h"

namespace ui {

class Control;
class Form;
class MessageHost;

// Puts the model on a screen. The model calls it; the host calls back only the model's public methods
// (the Person* entry points for a person's actions, Timer::Fire, Application::RunPosted).
//
// - Created(c): c is attached to its form and parent (Form: at construction, before its controls).
// - Destroyed(c): c is being freed (its derived part may already be gone: use it as a key only).
// - Changed(c, p): re-read property p of c and draw it. Also sent for changes a person made.
//   Property::Visible on a form: the form was shown or hidden.
// - RunModal(f): f is already shown; run a nested loop until f.IsModal() turns false (the model sends
//   Changed(f, Visible) as it closes), then return. Must not return before.
// - Run(): the main loop, until Application::Terminated().
// - ProcessEvents(): handle pending input and drawing once, without blocking.
// - Wake(): work was posted or Terminate was called; an idle loop should run Application::RunPosted().
// - Repaint(): draw the model's pending changes and the windows now, without taking input or running
//   any handler (timers and posted work wait too).
// - ServePaint(): during a busy wait, every few milliseconds: handle what the window system asks to be
//   drawn (a window uncovered or moved) and the model's pending changes, again without taking input
//   or running any handler.
// - BusySignChanged(): Application::BusySign() changed; show it over the window a person works in, or
//   take it away when empty.
class Host {
public:
    virtual ~Host();
    virtual void Created(Control& c) {}
    virtual void Destroyed(Control& c) {}
    virtual void Changed(Control& c, Property p) {}
    virtual void RunModal(Form& f) = 0;
    virtual void Run() = 0;
    virtual void ProcessEvents() {}
    virtual void Wake() {}
    virtual void Repaint() {}
    virtual void ServePaint() {}
    virtual void BusySignChanged() {}
};

// An exception the dispatch of events must not turn into a message (test failures derive from it).
class PassThrough {
public:
    virtual ~PassThrough();
};

class Application {
public:
    // nullptr puts back the default host, which draws nothing and cannot display a modal form.
    static void SetHost(Host* host);
    static Host& GetHost();
    // nullptr puts back the default, which writes the message to stderr and answers the first button.
    static void SetMessageHost(MessageHost* host);
    static MessageHost& GetMessageHost();

    static void SetTitle(const std::string& title);  // 1254; caption of messages without one
    static const std::string& Title();

    // Shows the main form and runs the message loop until it closes (or Terminate).
    static void Run(Form& main_form);
    static Form* MainForm();
    static void Terminate();
    static bool Terminated();
    // Back to the loop state before any Run: no main form, not terminated, nothing posted (tests). The
    // library rules are kept.
    static void Reset();

    // Runs work later, from the message loop (after the running handler returns). Skipped when the
    // control whose Liveness is given has been freed meanwhile.
    static void Post(std::function<void()> work);
    static void Post(std::function<void()> work, std::weak_ptr<void> liveness);
    // Runs the posted work queued so far (hosts call it from their loop).
    static void RunPosted();
    static bool HasPosted();
    // One round of the loop: the host's pending events, then the posted work.
    static void ProcessMessages();
    // A wait that keeps the windows responsive: the system clock's ticks, sleeping in short steps and
    // processing messages between them (never more sleep asked than ms in total).
    static void Wait(std::uint32_t ms);
    // The busy wait of a print or an upload: the windows are drawn anew (the host's Repaint), then the
    // system clock sleeps, the host drawing what needs it all the while (ServePaint). No input is taken
    // and no handler runs meanwhile: what a person does waits.
    static void WaitWithoutInput(std::uint32_t ms);

    // The sign that work is under way ("YAZDIRILIYOR..."), 1254; empty for none. See BusySign below.
    static void SetBusySign(const std::string& text);
    static const std::string& BusySign();

    // Whether setting a combo box's ItemIndex or Text in code fires its OnChange: the terminal's
    // library does (true), the desktop's does not (false, the default).
    static void SetComboChangeFiresInCode(bool fires);
    static bool ComboChangeFiresInCode();
    // Whether setting Checked in code fires OnClick when the state changes: the desktop's library does
    // (true, the default), the terminal's does not.
    static void SetCheckClickFiresInCode(bool fires);
    static bool CheckClickFiresInCode();
    // Both rules at once.
    static void UseDesktopRules();   // combo false, check true
    static void UseTerminalRules();  // combo true, check false

    // The default error message: the exception's text in an error message box.
    static void ShowException(const std::exception& e);
    static void ShowException(const std::string& text);

    // Keys as a person presses them: every key-down is noted (Control::DispatchKeyDown); while a key-up
    // is handled (inside KeyUpScope), KeyUpAlone says whether that key went down with no other key
    // pressed since, as Shift pressed and released alone.
    static void NoteKeyDown(int key);
    static bool KeyUpAlone();
    class KeyUpScope {
    public:
        explicit KeyUpScope(int key);
        ~KeyUpScope();
        KeyUpScope(const KeyUpScope&) = delete;
        KeyUpScope& operator=(const KeyUpScope&) = delete;
    private:
        bool previous_;
    };

    // Forms shown modally, innermost last.
    static const std::vector<Form*>& ModalForms();
    // The focused control: the active control of the innermost modal form, else of the main form.
    static Control* FocusedControl();

    // The form a person works in: the innermost modal form, else the last form shown that is visible.
    static Form* ActiveForm();

    // Model bookkeeping (called by Form).
    static void PushModal(Form& f);
    static void PopModal(Form& f);
    static void FormShown(Form& f, bool shown);
    static void FormGone(Form& f);
};

// Shows a sign that work is under way for as long as it lives, and puts the one before it back.
class BusySign {
public:
    explicit BusySign(const std::string& text) : previous_(Application::BusySign()) { Application::SetBusySign(text); }
    ~BusySign() { Application::SetBusySign(previous_); }
    BusySign(const BusySign&) = delete;
    BusySign& operator=(const BusySign&) = delete;

private:
    std::string previous_;
};

// Runs an event handler: an exception escaping it is shown with the default error message, the handler
// stops and the program goes on. PassThrough exceptions (test failures) travel on.
void Dispatch(const std::function<void()>& work);

template <class Handler, class... Args>
void Fire(const Handler& handler, Args&&... args) {
    if (!handler) return;
    Dispatch([&] { handler(std::forward<Args>(args)...); });
}

}  // namespace ui
