#include "platform/qt/testing/person.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractButton>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "platform/qt/host.h"
#include "platform/qt/impl.h"
#include "platform/text/encoding.h"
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

void KeyDown(const ui::Control& c, int key, ui::ShiftState shift) {
    QTest::keyPress(WidgetOf(c), QtKey(key), Modifiers(shift));
}

void KeyUp(const ui::Control& c, int key, ui::ShiftState shift) {
    QTest::keyRelease(WidgetOf(c), QtKey(key), Modifiers(shift));
}

void Type(const ui::Control& c, const std::string& chars) {
    for (char ch : chars) {
        const bool capital = ch >= 'A' && ch <= 'Z';
        QTest::keyClick(WidgetOf(c), ch, capital ? Qt::ShiftModifier : Qt::NoModifier);
    }
}

void Click(const ui::Control& c) { QTest::mouseClick(WidgetOf(c), Qt::LeftButton); }

void Uncover(const ui::Form& f) { WidgetOf(f)->update(); }

void ProcessEvents() { QCoreApplication::processEvents(); }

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
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
    QPointer<QWidget> window;
    int paints = 0;
};

PaintCount::PaintCount(const ui::Form& f) : impl_(std::make_unique<Impl>()) {
    impl_->window = WidgetOf(f);
    impl_->window->installEventFilter(impl_.get());
}

PaintCount::~PaintCount() {
    if (impl_->window) impl_->window->removeEventFilter(impl_.get());
}

int PaintCount::Paints() const { return impl_->paints; }

}  // namespace qt::testing
