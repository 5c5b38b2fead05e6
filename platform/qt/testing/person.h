#pragma once
// How a test acts as a person on the Qt host: keys and clicks go to the widgets as the window system
// delivers them (QTest), so they take the host's own way into the model. For the programs' tests,
// which include no Qt.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/types.h"

namespace ui {
class Control;
class Form;
}  // namespace ui

namespace qt::testing {

// The person's keyboard keeps its own time, as the window system does: every press and release is
// stamped with it, and each moves it on (a key pressed and let go takes 40 ms, the next comes 60 ms
// later), so that the host sees keys at a person's pace without the test waiting for them.
//
// A key pressed or let go on the widget of c (a virtual-key code of the model; letters, digits, Enter,
// Esc, Tab, Shift, the arrows and F1 to F12).
void KeyDown(const ui::Control& c, int key, ui::ShiftState shift = ui::ShiftNone);
void KeyUp(const ui::Control& c, int key, ui::ShiftState shift = ui::ShiftNone);
// Each character pressed and let go on the widget of c; a capital with Shift held around it.
void Type(const ui::Control& c, const std::string& chars);
// A left click in the middle of c's widget.
void Click(const ui::Control& c);
// Two quick taps (a tenth of a second apart) on the spot in the middle of c's widget: the second goes
// to whatever lies on that spot of the window on top when it comes, as the window system sends it: once
// the first tap's click is handled, or while it still runs (its work waiting with the window drawn, a
// window it opened up). Returns once both are handled. At the point x, y of c when given.
void DoubleTap(const ui::Control& c);
void DoubleTap(const ui::Control& c, int x, int y);
// A tap at the point x, y of c's widget, reaching whatever lies on that spot of the window on top (c's
// window, or one that came up over it).
void TapAt(const ui::Control& c, int x, int y);
// Runs work once the input given so far has come (a double tap's second tap included), in whatever
// loop turns then: when a tap opened a window, inside that window's loop, as a person goes on working
// in it.
void AfterInput(std::function<void()> work);
// Characters typed on the keyboard: to the widget that has the keyboard focus, else to the active window.
void TypeAtFocus(const std::string& chars);
void KeyDownAtFocus(int key);
// A key pressed and let go at the keyboard focus.
void KeyAtFocus(int key);
// A key held down for ms and let go: after 600 ms it repeats every 40 ms, each repeat going to whatever
// has the keyboard focus by then, as the window system sends them.
void HoldAtFocus(int key, int ms);
// Characters typed at the keyboard focus one every ms, as a person types them.
void TypeAtPace(const std::string& chars, int ms);
// The person waits ms before the next key.
void Pause(int ms);
// The window manager asks the window of f to close (Alt+F4, the title bar's close button).
void CloseWindow(const ui::Form& f);
// The window of f asked to be drawn again, as when a window that covered it moves away.
void Uncover(const ui::Form& f);
// The events waiting, handled as the main loop would.
void ProcessEvents();
// Lets the double-tap time pass (for taps and keys), handling events: what comes next is a tap (a key)
// of its own.
void WaitPastDoubleTap();
// Whether c's widget is covered whole by a sibling drawn above it (it shows nowhere).
bool CoveredBySibling(const ui::Control& c);
// The widgets drawn above some part of c's widget on its window (their controls' names, or their Qt
// classes), its own children aside; empty when c shows whole.
std::vector<std::string> DrawnOver(const ui::Control& c);
// How many pixels of f's window the screen shows otherwise than the window draws itself: the screen's
// pixels read from the window system as they stand (no event handled, nothing drawn anew) against the
// window drawn afresh. A window closed over it and still painted there counts. The pixels of `changing`
// (a control given a text that is not drawn yet) are left out.
int PixelsUnlikeTheWindow(const ui::Form& f, const ui::Control* changing = nullptr);
// When the next message box opens (as the program shows it, a real dialog of the Qt host), the person
// presses its button of that caption (UTF-8) with the mouse. Returns at once.
void AnswerNextMessage(const std::string& button);
// The text c's widget shows.
std::string WidgetText(const ui::Control& c);
// The busy sign drawn over the window, "" while none shows.
std::string BusySignShown();

// Runs work every time the event loop turns (a busy wait's drawing included), for as long as it lives.
class EveryTurn {
public:
    explicit EveryTurn(std::function<void()> work);
    ~EveryTurn();
    EveryTurn(const EveryTurn&) = delete;
    EveryTurn& operator=(const EveryTurn&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Counts the paint events of f's window and its children while it lives.
class PaintCount {
public:
    explicit PaintCount(const ui::Form& f);
    ~PaintCount();
    PaintCount(const PaintCount&) = delete;
    PaintCount& operator=(const PaintCount&) = delete;
    int Paints() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qt::testing
