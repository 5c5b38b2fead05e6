#include "platform/qt/testing/person.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QAbstractButton>
#include <QPointer>
#include <QStyleHints>
#include <QTest>
#include <QSpontaneKeyEvent>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "platform/qt/host.h"
#include "platform/qt/impl.h"
#include "platform/text/encoding.h"
#include "platform/ui/application.h"
#include "platform/ui/control.h"
#include "platform/ui/form.h"

namespace qt::testing {

namespace {

QWidget* WidgetOf(const ui::Control& c) {
    QtHost* host = QtHost::Current();
    QWidget* w = host ? host->WidgetOf(c) : nullptr;
    if (!w) throw std::logic_error("no widget draws the control " + c.Name());
    return w;
}

Qt::KeyboardModifiers Modifiers(ui::ShiftState s) {
    Qt::KeyboardModifiers m;
    if (s & ui::ShiftShift) m |= Qt::ShiftModifier;
    if (s & ui::ShiftCtrl) m |= Qt::ControlModifier;
    if (s & ui::ShiftAlt) m |= Qt::AltModifier;
    return m;
}

Qt::Key QtKey(int vk) {
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return static_cast<Qt::Key>(vk);
    if (vk >= ui::VK_F1 && vk <= ui::VK_F12) return static_cast<Qt::Key>(Qt::Key_F1 + (vk - ui::VK_F1));
    switch (vk) {
    case ui::VK_RETURN: return Qt::Key_Return;
    case ui::VK_ESCAPE: return Qt::Key_Escape;
    case ui::VK_TAB: return Qt::Key_Tab;
    case ui::VK_BACK: return Qt::Key_Backspace;
    case ui::VK_SHIFT: return Qt::Key_Shift;
    case ui::VK_CONTROL: return Qt::Key_Control;
    case ui::VK_MENU: return Qt::Key_Alt;
    case ui::VK_SPACE: return Qt::Key_Space;
    case ui::VK_LEFT: return Qt::Key_Left;
    case ui::VK_RIGHT: return Qt::Key_Right;
    case ui::VK_UP: return Qt::Key_Up;
    case ui::VK_DOWN: return Qt::Key_Down;
    default: throw std::logic_error("no Qt key for virtual key " + std::to_string(vk));
    }
}

}  // namespace

namespace {

quint64 g_key_time = 100000;  // the person's keyboard clock, in ms
constexpr int kKeyHeld = 40;
constexpr int kKeyGap = 60;
constexpr int kRepeatDelay = 600;
constexpr int kRepeatEvery = 40;
// The real time from a tap or a key to what follows it at once (a double tap's second tap, a window's
// first look for the rest of a key): the work the first posted runs before.
constexpr int kSecondTapAfter = 20;
int g_input_coming = 0;  // second taps, and keys' repeats and releases, not given yet

// A key as the window system gives it: its Qt key and the text it types.
struct Key {
    Qt::Key key;
    QString text;
};

Key KeyOf(int vk) {
    if (vk >= 'A' && vk <= 'Z') return {static_cast<Qt::Key>(vk), QString(QChar(vk - 'A' + 'a'))};
    if (vk >= '0' && vk <= '9') return {static_cast<Qt::Key>(vk), QString(QChar(vk))};
    switch (vk) {
    case ui::VK_RETURN: return {Qt::Key_Return, QStringLiteral("\r")};
    case ui::VK_ESCAPE: return {Qt::Key_Escape, QString(QChar(0x1B))};
    case ui::VK_TAB: return {Qt::Key_Tab, QStringLiteral("\t")};
    case ui::VK_BACK: return {Qt::Key_Backspace, QStringLiteral("\b")};
    case ui::VK_SPACE: return {Qt::Key_Space, QStringLiteral(" ")};
    default: return {QtKey(vk), {}};
    }
}

// The key that types ch on the terminal's keyboard (a capital with Shift).
Key KeyOfChar(char ch) {
    if (ch >= 'a' && ch <= 'z') return {static_cast<Qt::Key>(ch - 'a' + 'A'), QString(QChar(ch))};
    if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) return {static_cast<Qt::Key>(ch), QString(QChar(ch))};
    switch (ch) {
    case ' ': return {Qt::Key_Space, QStringLiteral(" ")};
    case '.': return {Qt::Key_Period, QStringLiteral(".")};
    case ',': return {Qt::Key_Comma, QStringLiteral(",")};
    case '-': return {Qt::Key_Minus, QStringLiteral("-")};
    case '*': return {Qt::Key_Asterisk, QStringLiteral("*")};
    case '#': return {Qt::Key_NumberSign, QStringLiteral("#")};
    case '/': return {Qt::Key_Slash, QStringLiteral("/")};
    default: throw std::logic_error(std::string("the person types no '") + ch + "'");
    }
}

// A key let go once no window is left (the key closed the program's last) goes nowhere.
void Send(QWidget* to, QEvent::Type type, const Key& k, Qt::KeyboardModifiers mods, bool repeat = false) {
    if (!to) {
        if (type == QEvent::KeyRelease) return;
        throw std::logic_error("no window takes the keyboard");
    }
    QKeyEvent e(type, k.key, mods, k.text, repeat);
    e.setTimestamp(g_key_time);
    QSpontaneKeyEvent::setSpontaneous(&e);
    QApplication::sendEvent(to, &e);
}

// A key's press, then the rest of it (its repeats, its release). A press that opens a window returns
// only once that window has closed: the rest then comes inside the window's loop, once it is up, as the
// window system sends it.
void PressThenRest(const std::function<void()>& press, const std::function<void()>& rest) {
    const std::size_t modal = ui::Application::ModalForms().size();
    bool sent = false;
    QTimer opened;
    opened.setInterval(kSecondTapAfter);
    QObject::connect(&opened, &QTimer::timeout, [&] {
        if (sent || ui::Application::ModalForms().size() <= modal) return;
        opened.stop();
        sent = true;
        rest();
        --g_input_coming;
    });
    ++g_input_coming;
    opened.start();
    press();
    opened.stop();
    if (sent) return;
    --g_input_coming;
    rest();
}

// A key pressed and let go on the widget `to()` names at each event, with Shift around it when asked.
template <class Target>
void Stroke(Target to, const Key& k, ui::ShiftState shift, int held = kKeyHeld, int gap = kKeyGap) {
    const Qt::KeyboardModifiers m = Modifiers(shift);
    const Key shiftKey{Qt::Key_Shift, {}};
    if (m & Qt::ShiftModifier) Send(to(), QEvent::KeyPress, shiftKey, Qt::NoModifier);
    PressThenRest([&] { Send(to(), QEvent::KeyPress, k, m); },
                  [&] {
                      g_key_time += static_cast<quint64>(held);
                      Send(to(), QEvent::KeyRelease, k, m);
                      if (m & Qt::ShiftModifier) Send(to(), QEvent::KeyRelease, shiftKey, m);
                      g_key_time += static_cast<quint64>(gap);
                  });
}

ui::ShiftState ShiftFor(char ch) { return ch >= 'A' && ch <= 'Z' ? ui::ShiftShift : ui::ShiftNone; }

QWidget* KeyboardFocus();

}  // namespace

void KeyDown(const ui::Control& c, int key, ui::ShiftState shift) {
    Send(WidgetOf(c), QEvent::KeyPress, KeyOf(key), Modifiers(shift));
    g_key_time += kKeyHeld;
}

void KeyUp(const ui::Control& c, int key, ui::ShiftState shift) {
    Send(WidgetOf(c), QEvent::KeyRelease, KeyOf(key), Modifiers(shift));
    g_key_time += kKeyGap;
}

void Type(const ui::Control& c, const std::string& chars) {
    QWidget* w = WidgetOf(c);
    for (char ch : chars) Stroke([w] { return w; }, KeyOfChar(ch), ShiftFor(ch));
}

void Click(const ui::Control& c) { QTest::mouseClick(WidgetOf(c), Qt::LeftButton); }

namespace {

// The window a tap on spot reaches: the one the model shows on top (a window just opened, or the one
// left once the top one closed), else the window system's active one, else the one tapped before.
QWidget* WindowAt(const QPoint& spot, QWidget* before) {
    ui::Form* f = ui::Application::ActiveForm();
    QtHost* host = QtHost::Current();
    for (QWidget* w : {f && host ? host->WidgetOf(*f) : nullptr, QApplication::activeWindow(), before})
        if (w && w->isVisible() && w->frameGeometry().contains(spot)) return w;
    return nullptr;
}

// A tap (press and release 50 ms apart, from at) on whatever lies on spot of window.
void TapWindow(QWidget* window, const QPoint& spot, quint64 at, const std::function<void()>& before_release = {}) {
    QWidget* target = window ? window->childAt(window->mapFromGlobal(spot)) : nullptr;
    QPointer<QWidget> alive = target ? target : window;
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const bool press = type == QEvent::MouseButtonPress;
        if (!press && before_release) before_release();
        // What the person does next, also inside what the release starts, is a tap of its own.
        if (!press) QTest::lastMouseTimestamp = std::max(QTest::lastMouseTimestamp, static_cast<int>(at + 1050));
        if (!alive) continue;
        QMouseEvent e(type, alive->mapFromGlobal(QPointF(spot)), QPointF(spot), Qt::LeftButton,
                      press ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        e.setTimestamp(press ? at : at + 50);
        QApplication::sendEvent(alive, &e);
    }
}

}  // namespace

void DoubleTap(const ui::Control& c) {
    const QWidget* w = WidgetOf(c);
    DoubleTap(c, w->rect().center().x(), w->rect().center().y());
}

void DoubleTap(const ui::Control& c, int x, int y) {
    QWidget* first = WidgetOf(c);
    QPointer<QWidget> window = first->window();
    const QPoint spot = first->mapToGlobal(QPoint(x, y));
    const QPoint on_window = first->mapTo(window, QPoint(x, y));
    // After every click QTest gave, so that the taps are not taken for part of one of them.
    const quint64 t = static_cast<quint64>(QTest::lastMouseTimestamp) + 1000;
    // The second tap comes a moment after the first one's release, once what that posted has run, in
    // whatever loop runs then: after the click, or inside it while its work runs or a window it opened
    // is up. The finger stays on the first window's spot, should a window manager still be placing it.
    bool second = false;
    ++g_input_coming;
    TapWindow(window, spot, t, [&] {
        QTimer::singleShot(kSecondTapAfter, qApp, [&] {
            second = true;
            --g_input_coming;
            const QPoint now = window ? window->mapToGlobal(on_window) : spot;
            TapWindow(WindowAt(now, window), now, t + 100);
        });
    });
    while (!second) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
}

void TapAt(const ui::Control& c, int x, int y) {
    QWidget* w = WidgetOf(c);
    const QPoint spot = w->mapToGlobal(QPoint(x, y));
    const quint64 t = static_cast<quint64>(QTest::lastMouseTimestamp) + 1000;
    TapWindow(WindowAt(spot, w->window()), spot, t);
    QCoreApplication::processEvents();
}

void AfterInput(std::function<void()> work) {
    QTimer::singleShot(kSecondTapAfter, qApp, [work = std::move(work)]() mutable {
        if (g_input_coming > 0)
            AfterInput(std::move(work));
        else
            work();
    });
}

namespace {
// The window the person works in (a modal window that is open, else the window system's active one,
// else the model's active form) and in it the widget Qt gives the keys to; nullptr when no window is left.
QWidget* KeyboardFocus() {
    QCoreApplication::processEvents();
    QWidget* window = QApplication::activeModalWidget();
    if (!window) window = QApplication::activeWindow();
    if (!window)
        if (ui::Form* f = ui::Application::ActiveForm(); f && QtHost::Current()) window = QtHost::Current()->WidgetOf(*f);
    if (!window) return nullptr;
    return window->focusWidget() ? window->focusWidget() : window;
}
}  // namespace

void TypeAtFocus(const std::string& chars) { TypeAtPace(chars, kKeyHeld + kKeyGap); }

void KeyDownAtFocus(int key) {
    Send(KeyboardFocus(), QEvent::KeyPress, KeyOf(key), Qt::NoModifier);
    g_key_time += kKeyHeld;
}

void KeyAtFocus(int key) { Stroke(KeyboardFocus, KeyOf(key), ui::ShiftNone); }

void HoldAtFocus(int key, int ms) {
    const Key k = KeyOf(key);
    const quint64 start = g_key_time;
    auto rest = [k, start, ms] {
        for (int t = kRepeatDelay; t < ms; t += kRepeatEvery) {
            g_key_time = start + static_cast<quint64>(t);
            Send(KeyboardFocus(), QEvent::KeyRelease, k, Qt::NoModifier, true);
            Send(KeyboardFocus(), QEvent::KeyPress, k, Qt::NoModifier, true);
        }
        g_key_time = start + static_cast<quint64>(ms);
        Send(KeyboardFocus(), QEvent::KeyRelease, k, Qt::NoModifier);
        g_key_time += kKeyGap;
    };
    PressThenRest([&] { Send(KeyboardFocus(), QEvent::KeyPress, k, Qt::NoModifier); }, rest);
}

void TypeAtPace(const std::string& chars, int ms) {
    const int held = std::min(kKeyHeld, ms / 2);
    for (char ch : chars) Stroke(KeyboardFocus, KeyOfChar(ch), ShiftFor(ch), held, ms - held);
}

void Pause(int ms) { g_key_time += static_cast<quint64>(ms); }

void CloseWindow(const ui::Form& f) {
    QCloseEvent e;
    QApplication::sendEvent(WidgetOf(f), &e);
    QCoreApplication::processEvents();
}

// As an uncovered window is exposed: every widget on it is drawn again.
void Uncover(const ui::Form& f) {
    QWidget* w = WidgetOf(f);
    w->update();
    for (QWidget* child : w->findChildren<QWidget*>()) child->update();
}

void ProcessEvents() { QCoreApplication::processEvents(); }

void WaitPastDoubleTap() {
    const int past = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50;
    g_key_time += static_cast<quint64>(past);
    QTest::lastMouseTimestamp += past;
    QCoreApplication::processEvents();
}

bool CoveredBySibling(const ui::Control& c) {
    QWidget* w = WidgetOf(c);
    if (!w->parentWidget()) return false;
    const QObjectList siblings = w->parentWidget()->children();
    for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
        auto* s = qobject_cast<QWidget*>(siblings[i]);
        if (s && s->isVisible() && s->geometry().contains(w->geometry())) return true;
    }
    return false;
}

std::vector<std::string> DrawnOver(const ui::Control& c) {
    QWidget* w = WidgetOf(c);
    QWidget* window = w->window();
    QtHost* host = QtHost::Current();
    std::vector<std::string> over;
    // Every fourth pixel of the widget, its edges included: what the window shows on top there.
    const QRect r = w->rect();
    for (int y = r.top(); y <= r.bottom(); y += std::min(4, std::max(1, r.bottom() - y))) {
        for (int x = r.left(); x <= r.right(); x += std::min(4, std::max(1, r.right() - x))) {
            QWidget* top = window->childAt(w->mapTo(window, QPoint(x, y)));
            if (!top || top == w || w->isAncestorOf(top)) continue;
            // A widget the control's widget is drawn from (a panel's label) counts as the control.
            std::string name = top->metaObject()->className();
            const std::vector<ui::Control*> all = c.ParentForm() ? c.ParentForm()->Controls() : std::vector<ui::Control*>{};
            for (QWidget* up = top; up && up != window; up = up->parentWidget()) {
                const auto owner = std::find_if(all.begin(), all.end(), [&](ui::Control* k) { return host->WidgetOf(*k) == up; });
                if (owner == all.end()) continue;
                name = (*owner)->Name();
                break;
            }
            if (std::find(over.begin(), over.end(), name) == over.end()) over.push_back(name);
        }
        if (y == r.bottom()) break;
    }
    return over;
}

int PixelsUnlikeTheWindow(const ui::Form& f, const ui::Control* changing) {
    QWidget* w = WidgetOf(f);
    QRect skip;
    if (changing) {
        QWidget* c = WidgetOf(*changing);
        skip = QRect(c->mapTo(w, QPoint(0, 0)), c->size());
    }
    const QPoint at = w->mapToGlobal(QPoint(0, 0));
    const QImage shown =
        w->screen()->grabWindow(0, at.x(), at.y(), w->width(), w->height()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage drawn = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (shown.size() != drawn.size()) return w->width() * w->height();
    int unlike = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        for (int x = 0; x < drawn.width(); ++x) unlike += a[x] != b[x] && !skip.contains(x, y);
    }
    return unlike;
}

void AnswerNextMessage(const std::string& button) {
    const QString caption = QString::fromUtf8(button.c_str());
    // Looks for the box every few milliseconds for at most ten seconds.
    auto* look = new QTimer;
    auto tries = std::make_shared<int>(0);
    look->setInterval(5);
    QObject::connect(look, &QTimer::timeout, look, [look, caption, tries] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            if (++*tries > 2000) look->deleteLater();
            return;
        }
        look->stop();
        look->deleteLater();
        for (QAbstractButton* b : box->buttons())
            if (b->text().remove('&') == caption) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        // Nothing may be thrown through Qt's loop: the box is closed unanswered, which its test sees.
        std::fprintf(stderr, "the message box has no button %s\n", caption.toUtf8().constData());
        box->reject();
    });
    look->start();
}

std::string WidgetText(const ui::Control& c) {
    QWidget* w = WidgetOf(c);
    if (auto* le = qobject_cast<QLineEdit*>(w)) return text::ToUtf8(W1254(le->text()));
    if (auto* l = qobject_cast<QLabel*>(w)) return text::ToUtf8(W1254(l->text()));
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return text::ToUtf8(W1254(b->text()));
    return {};
}

std::string BusySignShown() {
    QtHost* host = QtHost::Current();
    auto* strip = host ? qobject_cast<QLabel*>(host->BusyStrip()) : nullptr;
    return strip ? strip->text().toStdString() : std::string();
}

struct EveryTurn::Impl {
    QTimer timer;
};

EveryTurn::EveryTurn(std::function<void()> work) : impl_(std::make_unique<Impl>()) {
    impl_->timer.setInterval(0);
    QObject::connect(&impl_->timer, &QTimer::timeout, [work = std::move(work)] { work(); });
    impl_->timer.start();
}

EveryTurn::~EveryTurn() = default;

struct PaintCount::Impl : QObject {
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Paint || !window) return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (w && (w == window || window->isAncestorOf(w))) ++paints;
        return false;
    }
    QPointer<QWidget> window;
    int paints = 0;
};

PaintCount::PaintCount(const ui::Form& f) : impl_(std::make_unique<Impl>()) {
    impl_->window = WidgetOf(f);
    QCoreApplication::instance()->installEventFilter(impl_.get());
}

PaintCount::~PaintCount() { QCoreApplication::instance()->removeEventFilter(impl_.get()); }

int PaintCount::Paints() const { return impl_->paints; }

}  // namespace qt::testing
