// A person's input: keys, clicks and the few widget signals that only a person causes, turned into
// the model's entry points (the same ones ui::testing::Driver calls).
#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPainter>
#include <QPointer>
#include <QStyleHints>
#include <QGuiApplication>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "platform/qt/impl.h"
#include "platform/qt/keys.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/list_view.h"
#include "platform/ui/string_grid.h"

namespace qt {

using ui::ControlKind;

namespace {

bool IsEditKind(ControlKind k) { return k == ControlKind::Edit || k == ControlKind::Memo || k == ControlKind::ComboBox; }
bool IsTable(ControlKind k) { return k == ControlKind::StringGrid || k == ControlKind::DBGrid; }

// Keys whose repeat is what holding them means on c: in a field typing, deleting and moving the caret;
// in a list, a grid or a drop-down list moving through it.
bool RepeatsWhenHeld(const ui::Control& c, const QKeyEvent& ke) {
    const int vk = VirtualKey(ke.key(), ke.modifiers(), ke.text());
    const bool moving = vk == ui::VK_UP || vk == ui::VK_DOWN || vk == ui::VK_LEFT || vk == ui::VK_RIGHT ||
                        vk == ui::VK_PRIOR || vk == ui::VK_NEXT || vk == ui::VK_HOME || vk == ui::VK_END;
    const bool typing = moving || vk == ui::VK_BACK || vk == ui::VK_DELETE || TypedChar(ke) != 0;
    switch (c.Kind()) {
    case ControlKind::ComboBox:
        return static_cast<const ui::ComboBox&>(c).Style() == ui::ComboStyle::DropDownList ? moving : typing;
    case ControlKind::Memo:
        return typing || vk == ui::VK_RETURN;  // a line break typed
    case ControlKind::Edit:
        return typing;
    case ControlKind::ListView:
    case ControlKind::StringGrid:
    case ControlKind::DBGrid:
        return moving;
    default:
        return false;
    }
}

// Keys the widget carries out itself once the model let them through: caret moves, copy, opening a
// drop-down. The caret comes back to the model through the widget's signals.
bool WidgetHandles(ui::Control& c, QWidget* w, int key, const QKeyEvent& ke) {
    switch (c.Kind()) {
    case ControlKind::Memo:
        if (key == ui::VK_UP || key == ui::VK_DOWN || key == ui::VK_PRIOR || key == ui::VK_NEXT) return true;
        [[fallthrough]];
    case ControlKind::Edit:
        if (ke.matches(QKeySequence::Copy)) return true;
        return key == ui::VK_LEFT || key == ui::VK_RIGHT || key == ui::VK_HOME || key == ui::VK_END;
    case ControlKind::ComboBox: {
        auto& cb = static_cast<ui::ComboBox&>(c);
        if (key == ui::VK_F4) return true;
        if (cb.Style() == ui::ComboStyle::DropDownList) return false;
        if (ke.matches(QKeySequence::Copy)) return true;
        return key == ui::VK_LEFT || key == ui::VK_RIGHT || key == ui::VK_HOME || key == ui::VK_END;
    }
    case ControlKind::StringGrid:
    case ControlKind::DBGrid: {
        // Typing into an editable cell opens the grid's editor with the character.
        auto* tw = static_cast<QTableWidget*>(w);
        QTableWidgetItem* it = tw->currentItem();
        bool editable = it && (it->flags() & Qt::ItemIsEditable);
        return editable && (key == ui::VK_F2 || TypedChar(ke) != 0);
    }
    default: return false;
    }
}

// Where a click landed in a list or grid.
QModelIndex IndexAt(QObject* target, QWidget* w, const QPoint& pos) {
    auto* view = static_cast<QAbstractItemView*>(w);
    if (target != view->viewport()) return {};
    return view->indexAt(pos);
}

int ModelColumnOf(const ui::DBGrid& g, int visible_col) {
    int n = -1;
    for (int i = 0; i < g.ColumnCount(); ++i)
        if (g.Columns()[i].visible && ++n == visible_col) return i;
    return -1;
}

// A person's edit of the grid's current cell (row and column as the widget shows them).
void EditCell(ui::Control& c, int row, int col, const std::string& text) {
    if (c.Kind() == ControlKind::StringGrid) {
        auto& g = static_cast<ui::StringGrid&>(c);
        if (g.Row() == row && g.Col() == col) g.PersonEditCell(text);
    } else {
        auto& g = static_cast<ui::DBGrid&>(c);
        if (g.CurrentRecord() == row && g.SelectedColumn() == ModelColumnOf(g, col)) g.PersonEditCell(text);
    }
}

// The cell editor tells the model of every keystroke, so that the table goes into edit as soon as
// the person types.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(QtHost::Impl& impl, ui::Control& c, QObject* parent) : QStyledItemDelegate(parent), impl_(impl), c_(c) {}
    // The background, selection and focus as the style draws them; the text as every cell's (DrawCellText).
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, p, opt.widget);
        const QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        p->save();
        p->setFont(opt.font);
        p->setPen(opt.palette.color(group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        DrawCellText(*p, opt.rect, text, opt.displayAlignment);
        p->restore();
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* le = qobject_cast<QLineEdit*>(w)) {
            int row = index.row(), col = index.column();
            ui::Control* c = &c_;
            QtHost::Impl* impl = &impl_;
            QObject::connect(le, &QLineEdit::textEdited, impl, [impl, c, row, col](const QString& s) {
                if (!impl->Find(*c)) return;  // the grid is gone; its window goes later
                std::string text = W1254(s);
                impl->Person([&] { EditCell(*c, row, col, text); });
            });
        }
        return w;
    }

private:
    QtHost::Impl& impl_;
    ui::Control& c_;
};

}  // namespace

void QtHost::Impl::Person(const std::function<void()>& f) {
    ++depth;
    try {
        ui::Dispatch(f);
    } catch (...) {
        // Only a test's failure gets past Dispatch; it must not unwind through Qt.
        if (!pending) pending = std::current_exception();
    }
    --depth;
    if (depth == 0) DeliverHeld();
}

void QtHost::Impl::HoldInput(QObject* target, QEvent* event) {
    held.emplace_back(target, event->clone());
}

// Posted, so the input comes after the handler that waited, in the order the person gave it.
void QtHost::Impl::DeliverHeld() {
    std::vector<std::pair<QPointer<QObject>, QEvent*>> batch;
    batch.swap(held);
    for (auto& [target, event] : batch) {
        if (target)
            QCoreApplication::postEvent(target, event);
        else
            delete event;
    }
}

void QtHost::Impl::RethrowPending() {
    if (!pending) return;
    std::exception_ptr p = pending;
    pending = nullptr;
    std::rethrow_exception(p);
}

void QtHost::Impl::Watch(QObject* o, ui::Control& c) {
    if (!o || owners.count(o)) return;
    owners[o] = &c;
    o->installEventFilter(this);
    if (Entry* e = Find(c)) e->sources.push_back(o);
    connect(o, &QObject::destroyed, this, [this, o] { owners.erase(o); });
}

void QtHost::Impl::CommitEditors() {
    for (auto& [c, e] : entries) {
        if (!IsTable(c->Kind()) || !e.widget) continue;
        auto* tw = static_cast<QTableWidget*>(e.widget.data());
        if (QWidget* editor = tw->indexWidget(tw->currentIndex()))
            QMetaObject::invokeMethod(tw, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, editor));
    }
}

namespace {

void ConnectLineEdit(QtHost::Impl& impl, QLineEdit* le, ui::Edit& ed) {
    auto sync = [&impl, le, &ed] {
        impl.Person([le, &ed] {
            if (le->hasSelectedText())
                ed.SetSelection(le->selectionStart(), static_cast<int>(le->selectedText().size()),
                                le->cursorPosition() == le->selectionStart());
            else
                ed.SetSelection(le->cursorPosition(), 0);
        });
    };
    QObject::connect(le, &QLineEdit::cursorPositionChanged, &impl, sync);
    QObject::connect(le, &QLineEdit::selectionChanged, &impl, sync);
}

}  // namespace

void QtHost::Impl::ConnectSignals(Entry& e) {
    ui::Control& c = *e.control;
    QWidget* w = e.widget;
    auto source = [&e](QObject* o) { e.sources.push_back(o); };
    switch (c.Kind()) {
    case ControlKind::Timer: {
        auto& t = static_cast<ui::Timer&>(c);
        // A tick inside a busy wait is skipped: the handler would run inside the one that waits.
        connect(e.timer, &QTimer::timeout, this, [this, &t] {
            if (paint_only == 0) Person([&t] { t.Fire(); });
        });
        source(e.timer);
        return;
    }
    case ControlKind::Edit:
        if (e.sources.empty()) {
            ConnectLineEdit(*this, static_cast<QLineEdit*>(w), static_cast<ui::Edit&>(c));
            source(w);
        }
        break;
    case ControlKind::ComboBox: {
        auto* cb = static_cast<QComboBox*>(w);
        auto& co = static_cast<ui::ComboBox&>(c);
        if (e.sources.empty()) {
            // Only a person's choice in the drop-down emits activated.
            connect(cb, &QComboBox::activated, this, [this, &co](int i) { Person([&co, i] { co.PersonChoose(i); }); });
            source(cb);
        }
        if (cb->lineEdit() && !owners.count(cb->lineEdit())) {
            ConnectLineEdit(*this, cb->lineEdit(), co);
            Watch(cb->lineEdit(), c);
        }
        break;
    }
    case ControlKind::Memo: {
        auto* pt = static_cast<QPlainTextEdit*>(w);
        auto& m = static_cast<ui::Memo&>(c);
        auto sync = [this, pt, &m] {
            Person([pt, &m] {
                QTextCursor cur = pt->textCursor();
                int a = MemoFromWidget(m.Text(), std::min(cur.anchor(), cur.position()));
                int b = MemoFromWidget(m.Text(), std::max(cur.anchor(), cur.position()));
                m.SetSelection(a, b - a, cur.position() < cur.anchor());
            });
        };
        connect(pt, &QPlainTextEdit::cursorPositionChanged, this, sync);
        connect(pt, &QPlainTextEdit::selectionChanged, this, sync);
        source(pt);
        Watch(pt->viewport(), c);
        break;
    }
    case ControlKind::ListView: Watch(static_cast<QTreeWidget*>(w)->viewport(), c); break;
    case ControlKind::StringGrid:
    case ControlKind::DBGrid: {
        auto* tw = static_cast<QTableWidget*>(w);
        Watch(tw->viewport(), c);
        tw->setItemDelegate(new CellDelegate(*this, c, tw));
        Entry* ep = &e;
        connect(tw, &QTableWidget::itemChanged, this, [this, ep](QTableWidgetItem* it) {
            ui::Control& ctl = *ep->control;
            std::string text = W1254(it->text());
            int row = it->row(), col = it->column();
            Person([&] { EditCell(ctl, row, col, text); });
            // An edit the model refused goes back to what the model holds.
            MarkDirty(*ep);
        });
        source(tw);
        break;
    }
    case ControlKind::DBNavigator: {
        auto& nav = static_cast<ui::DBNavigator&>(c);
        for (int i = 0; i < static_cast<int>(e.nav.size()); ++i) {
            auto b = static_cast<ui::DBNavigator::Button>(i);
            connect(e.nav[i], &QToolButton::clicked, this, [this, &nav, b] {
                CommitEditors();
                Person([&nav, b] { nav.PersonClickButton(b); });
            });
            source(e.nav[i]);
        }
        break;
    }
    default: break;
    }
    if (w) {
        w->setContextMenuPolicy(Qt::NoContextMenu);
        Watch(w, c);
    }
}

bool QtHost::Impl::eventFilter(QObject* watched, QEvent* event) {
    auto it = owners.find(watched);
    if (it == owners.end()) return false;
    ui::Control& c = *it->second;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (SecondTapOnButton(c, watched, *static_cast<QMouseEvent*>(event))) {
            tap_dropped = watched;
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (tap_dropped == watched) {
            tap_dropped = nullptr;
            return true;
        }
        break;
    default: break;
    }
    if (paint_only > 0) {
        // Inside a busy wait (a print) a person's input would run a handler inside the one that waits:
        // a click on "YAZ" would start a second printout in the middle of the first. It waits, as the
        // window system keeps what it has not handed over yet.
        switch (event->type()) {
        case QEvent::Close:
            event->ignore();
            [[fallthrough]];
        case QEvent::KeyPress: {
            // The key whose work waits, held down or pressed again on the control whose work it is:
            // it would only start that work again.
            auto* ke = static_cast<QKeyEvent*>(event);
            if (RepeatOfClosingKey(*ke)) return true;
            if (!ke->isAutoRepeat() && held_key.control == &c && held_key.key == ke->key() &&
                std::find(keys_running.begin(), keys_running.end(), ke->key()) != keys_running.end()) {
                key_dropped = ke->key();
                return true;
            }
        }
            [[fallthrough]];
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            HoldInput(watched, event);
            return true;
        default: break;
        }
    }
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (RepeatOfClosingKey(*ke)) {
            if (!ke->isAutoRepeat()) key_dropped = ke->key();
            return true;
        }
        if (ke->isAutoRepeat() && !RepeatReaches(c, *ke)) return true;
        // A control hidden or disabled takes no key (the model has taken its focus from it): the key
        // goes where the model's focus is.
        if (c.Kind() != ControlKind::Form && !c.CanFocus()) {
            QWidget* to = c.ParentForm() ? MarkFocus(*c.ParentForm()) : nullptr;
            if (to && to != watched && owners.count(to)) QCoreApplication::sendEvent(to, event);
            return true;
        }
        if (key_dropped == ke->key()) key_dropped = 0;
        const int key = ke->key();
        const quint64 serial = ++key_serial;
        last_key = LastKey{key, false, true, TimeOf(*ke), serial, ui::Application::ActiveForm()};
        auto alive = c.Liveness();
        if (!ke->isAutoRepeat()) held_key = HeldKey{key, &c, alive, RepeatsWhenHeld(c, *ke)};
        keys_running.push_back(key);
        const bool handled = OnKey(c, watched, ke);  // Person: nothing is thrown through it
        keys_running.pop_back();
        HeldKeyHandled(c, key);
        // A box it opened and a key answered is the later key.
        if (last_key.serial == serial) last_key.closing = alive.expired() || !TakesKeys(c);
        return handled;
    }
    case QEvent::KeyRelease: {
        // The model hears every key let go (a lone Shift steps back); the widget keeps its own
        // handling of it. A key held down repeats as press and release: only the last one counts.
        auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->isAutoRepeat()) return false;
        if (last_key.key == ke->key() && last_key.held) {
            last_key.held = false;
            last_key.at = TimeOf(*ke);
        }
        if (key_dropped == ke->key()) {
            key_dropped = 0;
            return true;
        }
        const int vk = VirtualKey(ke->key(), ke->modifiers(), ke->text());
        if (vk != 0) Person([&c, vk, ke] { c.PersonKeyUp(vk, ShiftOf(ke->modifiers())); });
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* me = static_cast<QMouseEvent*>(event);
        last_key.closing = false;  // a key pressed after a tap is a key of its own
        if (me->timestamp() < tap_guard_until || ActiveWindowChangedSinceTap(*me)) {
            // The second tap of a double tap on a control that the first one closed or switched away
            // (a question's "EVET", a menu button whose screen came up over it): it is not meant for
            // what now lies under the finger.
            tap_dropped = watched;
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            const ui::Form* active = ui::Application::ActiveForm();
            last_tap = LastTap{active, active ? active->Liveness() : std::weak_ptr<void>(), me->timestamp(), true};
        }
        return OnMouse(c, watched, me);
    }
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (last_tap.seen && me->timestamp() >= last_tap.at) last_tap.at = me->timestamp();
        QPointer<QWidget> tapped = qobject_cast<QWidget*>(watched);
        const bool handled = OnMouse(c, watched, me);
        GuardAfterTap(tapped, *me);
        return handled;
    }
    case QEvent::Close:
        if (c.Kind() == ControlKind::Form && watched == Find(c)->widget) {
            // The close box asks the model; the model hides the window when the form closes.
            event->ignore();
            Person([&c] { static_cast<ui::Form&>(c).PersonCloseBox(); });
            return true;
        }
        return false;
    default: return false;
    }
}

QtHost::Impl::KeyTime QtHost::Impl::TimeOf(const QInputEvent& e) {
    if (e.timestamp() != 0) return {e.timestamp(), true};
    return {static_cast<quint64>(key_clock.elapsed()), false};
}

bool QtHost::Impl::RepeatOfClosingKey(const QKeyEvent& ke) {
    const int key = ke.key();
    if (ke.isAutoRepeat()) {
        // Held while its own work still runs (a print, a form it opened), or held on after it closed
        // what took it.
        if (std::find(keys_running.begin(), keys_running.end(), key) != keys_running.end()) return true;
        return last_key.closing && last_key.key == key;
    }
    // A key whose handler still runs under the window it opened closed what took it.
    const bool opened = std::find(keys_running.begin(), keys_running.end(), key) != keys_running.end() &&
                        ui::Application::ActiveForm() != last_key.window;
    if ((!last_key.closing && !opened) || last_key.key != key) return false;
    const KeyTime t = TimeOf(ke);
    if (t.stamped != last_key.at.stamped || t.ms < last_key.at.ms) return false;
    return t.ms - last_key.at.ms < static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

void QtHost::Impl::AnsweredByKey(int key, KeyTime at) {
    last_key = LastKey{key, true, true, at, ++key_serial, ui::Application::ActiveForm()};
    key_dropped = key;  // its release comes to the window under the box, which never saw it pressed
}

bool QtHost::Impl::RepeatReaches(const ui::Control& c, const QKeyEvent& ke) const {
    return held_key.repeats && held_key.key == ke.key() && held_key.control == &c && !held_key.alive.expired() &&
           HasFocus(c);
}

void QtHost::Impl::HeldKeyHandled(const ui::Control& c, int key) {
    if (held_key.control != &c || held_key.key != key) return;  // a key pressed inside its handler
    if (held_key.alive.expired() || !HasFocus(c)) held_key.repeats = false;
}

bool QtHost::Impl::HasFocus(const ui::Control& c) const {
    if (!TakesKeys(c)) return false;
    const ui::Form* f = c.ParentForm();
    return f->ActiveControl() == (c.Kind() == ControlKind::Form ? nullptr : &c);
}

bool QtHost::Impl::SecondTapOnButton(const ui::Control& c, QObject* watched, const QMouseEvent& me) const {
    if (c.Kind() != ControlKind::Button || me.button() != Qt::LeftButton) return false;
    if (std::find(buttons_running.begin(), buttons_running.end(), watched) != buttons_running.end()) return true;
    if (last_click.button != watched || me.timestamp() < last_click.at) return false;
    return me.timestamp() - last_click.at < static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

bool QtHost::Impl::TakesKeys(const ui::Control& c) const {
    const ui::Form* f = c.ParentForm();
    if (!f || f != ui::Application::ActiveForm()) return false;
    return c.Kind() == ControlKind::Form ? f->Visible() : c.CanFocus();
}

QWidget* QtHost::Impl::MarkFocus(ui::Form& f) {
    ui::Control* a = f.ActiveControl();
    Entry* e = Find(a ? *a : static_cast<ui::Control&>(f));
    if (!e || !e->widget) return nullptr;
    e->widget->setFocus(Qt::OtherFocusReason);
    return e->widget;
}

void QtHost::Impl::GuardAfterTap(const QPointer<QWidget>& tapped, const QMouseEvent& me) {
    bool gone = !tapped || !tapped->isVisible();
    if (!gone) {
        QWidget* window = tapped->window();
        QWidget* now = window->childAt(window->mapFromGlobal(me.globalPosition().toPoint()));
        gone = now != tapped && !tapped->isAncestorOf(now);
    }
    if (gone) GuardTaps(me.timestamp());
}

bool QtHost::Impl::ActiveWindowChangedSinceTap(const QMouseEvent& me) const {
    if (!last_tap.seen || me.timestamp() < last_tap.at) return false;
    if (me.timestamp() - last_tap.at >= static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval()))
        return false;
    return ui::Application::ActiveForm() != last_tap.active || (last_tap.active && last_tap.alive.expired());
}

void QtHost::Impl::GuardTaps(quint64 answered_at) {
    tap_guard_until = answered_at + static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

bool QtHost::Impl::OnKey(ui::Control& c, QObject* target, QKeyEvent* ke) {
    Entry* e = Find(c);
    if (!e) return false;
    QWidget* w = e->widget;
    if (IsTable(c.Kind())) CommitEditors();
    const int vk = VirtualKey(ke->key(), ke->modifiers(), ke->text());
    ui::ShiftState shift = ShiftOf(ke->modifiers());
    if (ke->key() == Qt::Key_Backtab) shift |= ui::ShiftShift;
    const char ch = TypedChar(*ke);
    const bool paste = IsEditKind(c.Kind()) && ke->matches(QKeySequence::Paste);
    bool to_widget = false;
    auto alive = c.Liveness();
    Person([&] {
        int key = vk;
        if (key != 0 && !c.DispatchKeyDown(key, shift)) return;  // swallowed: the widget does nothing
        if (alive.expired()) return;
        if (WidgetHandles(c, w, key, *ke)) {
            to_widget = true;
            return;
        }
        if (paste) {
            static_cast<ui::Edit&>(c).PersonPaste(W1254(QApplication::clipboard()->text()));
            return;
        }
        if (key != 0) c.DefaultKeyDown(key, shift);
        if (alive.expired()) return;
        // As Windows sends them, these keys also come as characters.
        if (key == ui::VK_BACK || key == ui::VK_RETURN || key == ui::VK_ESCAPE)
            c.PersonKeyPress(static_cast<char>(key));
        else if (ch != 0 && key != 0)
            c.PersonKeyPress(ch);
    });
    (void)target;
    return !to_widget;
}

bool QtHost::Impl::OnMouse(ui::Control& c, QObject* target, QMouseEvent* me) {
    Entry* e = Find(c);
    if (!e || !e->widget) return false;
    if (me->button() != Qt::LeftButton) return true;
    QWidget* w = e->widget;
    const QEvent::Type type = me->type();
    const QPoint pos = me->position().toPoint();
    const ui::ShiftState shift = ShiftOf(me->modifiers());
    auto dblclick = [&c] { ui::Fire(c.OnDblClick, c); };

    switch (c.Kind()) {
    case ControlKind::ListView: {
        QModelIndex idx = IndexAt(target, w, pos);
        auto& lv = static_cast<ui::ListView&>(c);
        if (e->dirty) FlushEntry(*e);
        if (type == QEvent::MouseButtonPress)
            Person([&] { lv.PersonClickRow(idx.isValid() ? idx.row() : -1, shift); });
        else if (type == QEvent::MouseButtonDblClick)
            Person(dblclick);
        return true;
    }
    case ControlKind::StringGrid:
    case ControlKind::DBGrid: {
        CommitEditors();
        QModelIndex idx = IndexAt(target, w, pos);
        auto* tw = static_cast<QTableWidget*>(w);
        if (type == QEvent::MouseButtonPress) {
            Person([&] {
                if (c.Kind() == ControlKind::StringGrid) {
                    auto& g = static_cast<ui::StringGrid&>(c);
                    if (idx.isValid())
                        g.PersonClickCell(idx.column(), idx.row());
                    else
                        g.PersonClick();
                } else {
                    auto& g = static_cast<ui::DBGrid&>(c);
                    if (idx.isValid())
                        g.PersonClickCell(ModelColumnOf(g, idx.column()), idx.row());
                    else
                        g.PersonClick();
                }
            });
        } else if (type == QEvent::MouseButtonDblClick) {
            Person(dblclick);
            if (e->dirty) FlushEntry(*e);
            QTableWidgetItem* it = idx.isValid() ? tw->item(idx.row(), idx.column()) : nullptr;
            if (it && it == tw->currentItem() && (it->flags() & Qt::ItemIsEditable)) tw->editItem(it);
        }
        return true;
    }
    case ControlKind::Edit:
    case ControlKind::Memo:
    case ControlKind::ComboBox:
        // The widget places the caret or opens its list; the model hears of the focus and the click.
        if (type == QEvent::MouseButtonPress)
            Person([&c] { c.PersonFocus(); });
        else if (type == QEvent::MouseButtonRelease)
            Person([&c] { c.PersonClick(); });
        else
            Person(dblclick);
        return false;
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: {
        // The model toggles and checks; the widget only shows it. A double-click is a second click.
        auto* b = static_cast<QAbstractButton*>(w);
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            b->setDown(true);
            Person([&c] { c.PersonFocus(); });
        } else {
            bool inside = b->isDown() && b->rect().contains(pos);
            b->setDown(false);
            if (inside && c.Kind() == ControlKind::Button) {
                last_click = ButtonClick{target, me->timestamp()};
                buttons_running.emplace_back(target);
                Person([&c] { c.PersonClick(); });
                buttons_running.pop_back();
            } else if (inside) {
                Person([&c] { c.PersonClick(); });
            }
        }
        return true;
    }
    case ControlKind::Form:
        return false;
    default:
        // Labels, panels, images, shapes: a click is theirs alone, not their parent's.
        if (type == QEvent::MouseButtonRelease && w->rect().contains(pos))
            Person([&c] { c.PersonClick(); });
        else if (type == QEvent::MouseButtonDblClick)
            Person(dblclick);
        return true;
    }
}

}  // namespace qt
