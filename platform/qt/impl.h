#pragma once
// Inside of the Qt host: one entry per model control, the widgets it draws with, and the event filter
// through which a person's input reaches the model.
#include <QColor>
#include <QElapsedTimer>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/qt/faces.h"
#include "platform/qt/host.h"
#include "platform/ui/types.h"

class QEventLoop;
class QPainter;
class QInputEvent;
class QKeyEvent;
class QMouseEvent;
class QLabel;
class QTimer;
class QToolButton;
class QTranslator;

namespace qt {

QString Q(const std::string& text_1254);
std::string W1254(const QString& s);
QColor ToQColor(ui::Color c);
Qt::Alignment ToQt(ui::Alignment a);
// The dark strip with white bold text the soft input panel and the busy sign are drawn as.
QLabel* MakeStrip(QWidget* parent, const QString& name);

// The grids write a cell's text kCellMargin pixels in from its left edge (and, aligned right,
// kCellRightMargin from its right edge) and clip what does not fit: no other margin, no ellipsis, so
// that the forms' column widths show as much of a value as they were laid out for, and a value as
// wide as its column keeps a pixel from the line at its right.
// A cell no wider than kCellNoText inside its lines (a column kept for data no one reads) shows
// nothing.
constexpr int kCellMargin = 1;
constexpr int kCellRightMargin = 2;
constexpr int kCellNoText = 2;
void DrawCellText(QPainter& p, const QRect& cell, const QString& text, Qt::Alignment alignment);

// Memo texts: the model joins lines with CR LF, the widget with one '\n'.
QString MemoDisplay(const std::string& text_1254);
int MemoToWidget(const std::string& text_1254, int index);
int MemoFromWidget(const std::string& text_1254, int pos);

struct Entry {
    ui::Control* control = nullptr;
    QPointer<QWidget> widget;  // a form's top-level window
    QWidget* client = nullptr;  // where the children go
    QLabel* sip = nullptr;      // forms: the soft input panel strip
    QTimer* timer = nullptr;
    std::vector<QToolButton*> nav;
    std::vector<QPointer<QObject>> sources;  // objects whose events and signals reach the model
    bool dirty = false;  // lists and grids: rows or columns to rewrite
};

class QtHost::Impl : public QObject {
public:
    explicit Impl(QtHost& host);
    ~Impl() override;

    Entry* Find(const ui::Control& c);
    const Entry* Find(const ui::Control& c) const;
    // Creates the entry (and the parent's first) when the host did not see it created.
    Entry& Ensure(ui::Control& c);
    void Forget(ui::Control& c);

    void Create(Entry& e);
    void Apply(Entry& e, ui::Property p);
    void ApplyAll(Entry& e);
    void MarkDirty(Entry& e);
    void FlushEntry(Entry& e);
    void FlushAll();
    void UpdateSip();
    void LayOutForm(Entry& e);

    // Input (input.cpp).
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Watch(QObject* o, ui::Control& c);
    void ConnectSignals(Entry& e);
    // Runs a person's action on the model; exceptions never reach Qt.
    void Person(const std::function<void()>& f);
    bool OnKey(ui::Control& c, QObject* target, QKeyEvent* ke);
    bool OnMouse(ui::Control& c, QObject* target, QMouseEvent* me);
    // A tap whose control is gone from under the finger when it is handled (a question closed, a
    // panel switched) starts a double-click interval in which further taps act on nothing.
    void GuardAfterTap(const QPointer<QWidget>& tapped, const QMouseEvent& me);
    void GuardTaps(quint64 answered_at);
    quint64 tap_guard_until = 0;
    // A tap that opened, closed or changed the active window (a menu button opening a screen, "GERİ"
    // closing it) is not followed within a double-click interval by a tap in the window that came up:
    // that tap is the rest of a double tap, not meant for what lies under the finger there. It is
    // dropped also while the first tap's click still runs (the window it opened is up).
    struct LastTap {
        const ui::Form* active = nullptr;  // the window on top when it was pressed
        std::weak_ptr<void> alive;
        quint64 at = 0;  // its press, then its release
        bool seen = false;
    };
    LastTap last_tap;
    bool ActiveWindowChangedSinceTap(const QMouseEvent& me) const;
    QObject* tap_dropped = nullptr;  // the press dropped, whose release goes with it
    // A key that closed what took it (Enter on a question's "EVET", on a list row that opens the
    // document, on a message box) or opened a window over it (Enter on a menu button) is not meant for
    // what the screen shows next when it comes again at once: its auto-repeat while it is held, and a
    // second press within a double-click interval of it, reach nothing. Every other press reaches the
    // control that now has the focus, however soon it comes.
    struct KeyTime {
        quint64 ms = 0;
        bool stamped = false;  // the window system's time of the event, else the host's clock
    };
    struct LastKey {
        int key = 0;           // Qt key
        bool closing = false;  // what took it could take no key after it
        bool held = true;      // not let go yet
        KeyTime at;            // its press, or its release once let go
        quint64 serial = 0;
        const ui::Form* window = nullptr;  // the window on top when it was pressed
    };
    LastKey last_key;
    quint64 key_serial = 0;
    std::vector<int> keys_running;  // presses whose handlers run now, innermost last
    int key_dropped = 0;            // a press dropped, whose release goes with it
    QElapsedTimer key_clock;
    KeyTime TimeOf(const QInputEvent& e);
    // Whether the press is the repeat of a key whose work is still running or that closed what took it.
    bool RepeatOfClosingKey(const QKeyEvent& ke);
    // A message box answered by the key pressed at `at`.
    void AnsweredByKey(int key, KeyTime at);
    // A key held down acts once where it was pressed: its auto-repeat reaches only the control whose
    // handler took the press, only while that control keeps the focus, and only for a key whose repeat
    // is what holding it means there (typing, deleting, moving the caret or through a list). Enter, F5,
    // Escape, Tab, a digit in a list and the like act once however long they are held, and a repeat
    // after the press (or an earlier repeat) moved the focus is dropped: it is not meant for the field
    // the screen shows next.
    struct HeldKey {
        int key = 0;  // Qt key
        const ui::Control* control = nullptr;
        std::weak_ptr<void> alive;
        bool repeats = false;  // its repeats still reach control
    };
    HeldKey held_key;
    // Whether the repeat ke, coming to c, reaches it.
    bool RepeatReaches(const ui::Control& c, const QKeyEvent& ke) const;
    // After a press or a repeat handled by c: its repeats stop once c no longer has the focus.
    void HeldKeyHandled(const ui::Control& c, int key);
    // Whether c can take a key now: on the active form, showing and enabled (a form: shown).
    bool TakesKeys(const ui::Control& c) const;
    // Whether c takes keys and has the focus of its form (a form: no control of it has).
    bool HasFocus(const ui::Control& c) const;
    // A button's tap starts its work once: a second tap on it while its click still runs (its work
    // waiting with the window drawn) or within a double-click interval of the click reaches nothing.
    struct ButtonClick {
        QPointer<QObject> button;
        quint64 at = 0;  // the release that clicked
    };
    ButtonClick last_click;
    std::vector<QPointer<QObject>> buttons_running;
    bool SecondTapOnButton(const ui::Control& c, QObject* watched, const QMouseEvent& me) const;
    // Gives the Qt focus to the widget of the model's focus on f (the window when none has it) and
    // returns that widget.
    QWidget* MarkFocus(ui::Form& f);
    // Hands an open cell editor's text to the model before anything else happens to the grid.
    void CommitEditors();
    // Inside a handler, once a message box over `window` has closed: the part it covered drawn again.
    void DrawUncovered(QWidget& window);
    static constexpr int kUncoverMs = 250;

    QtHost& host;
    std::unordered_map<const ui::Control*, Entry> entries;
    std::unordered_map<QObject*, ui::Control*> owners;
    std::unordered_map<const ui::Form*, QEventLoop*> modal_loops;
    int depth = 0;  // calls into the model from Qt in progress
    bool flush_scheduled = false;
    bool wake_pending = false;
    QEventLoop* main_loop = nullptr;
    // Inside a busy wait's drawing (ServePaint): input is held back, timers and posted work wait.
    int paint_only = 0;
    bool wake_after_paint = false;
    // A person's input that reached a widget inside a busy wait, delivered again once no handler runs.
    std::vector<std::pair<QPointer<QObject>, QEvent*>> held;
    void HoldInput(QObject* target, QEvent* event);
    void DeliverHeld();
    QPointer<QLabel> busy;  // the busy sign's strip
    std::unique_ptr<QTranslator> turkish;  // Qt's own texts, while this host is installed
    std::exception_ptr pending;  // a test failure raised inside a Qt event, rethrown to the model
    void RethrowPending();
};

}  // namespace qt
