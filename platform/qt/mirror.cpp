// Drawing the model: each property of a control, written onto its widget whenever the model changes it.
// Widgets are written with their signals blocked, so nothing written here comes back as an event.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

#include "platform/qt/impl.h"
#include "platform/qt/widgets.h"
#include "platform/system/sip.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/list_view.h"
#include "platform/ui/string_grid.h"

namespace qt {

using ui::ControlKind;
using ui::Property;

namespace {

// How far the accents of capitals (Ğ, İ, Ş, Ö) reach above the face's ascent. Wine's Tahoma gives a
// smaller ascent than Windows' (9 pixels at 8 points where Windows lays out 11): a label that writes
// from its top edge leaves that much room above the text, or the accents are cut off.
int AccentRoom(const QFont& f) {
    QFontMetrics fm(f);
    return std::max(0, -fm.tightBoundingRect(QStringLiteral(u"\u011E\u0130\u015E\u00D6\u00DC\u00C2")).top() - fm.ascent());
}

bool IsList(ControlKind k) {
    return k == ControlKind::ListView || k == ControlKind::StringGrid || k == ControlKind::DBGrid;
}

void SetRole(QWidget* w, QPalette::ColorRole role, ui::Color c, bool fill) {
    QPalette p = w->palette();
    if (c == ui::clDefault) {
        p.setColor(role, QApplication::palette(w).color(role));
        w->setAutoFillBackground(false);
    } else {
        p.setColor(role, ToQColor(c));
        w->setAutoFillBackground(fill);
    }
    w->setPalette(p);
}

void SetFontColor(QWidget* w, ui::Color c) {
    QPalette p = w->palette();
    QColor q = c == ui::clDefault ? QApplication::palette(w).color(QPalette::WindowText) : ToQColor(c);
    p.setColor(QPalette::WindowText, q);
    p.setColor(QPalette::ButtonText, q);
    // A check box's or radio button's mark is drawn in the Text colour on its white box: only the
    // caption takes the font's colour (light captions on a dark panel keep a visible mark).
    if (!qobject_cast<QAbstractButton*>(w) || qobject_cast<QPushButton*>(w)) p.setColor(QPalette::Text, q);
    else p.setColor(QPalette::Text, QApplication::palette(w).color(QPalette::Text));
    w->setPalette(p);
}

void ApplyEditSelection(QLineEdit* le, const ui::Edit& e) {
    int start = e.SelStart(), len = e.SelLength();
    if (len == 0) {
        if (le->hasSelectedText() || le->cursorPosition() != start) le->setCursorPosition(start);
        return;
    }
    if (le->selectionStart() == start && le->selectedText().size() == len && le->cursorPosition() == e.Caret()) return;
    // A negative length leaves the cursor at the start, where a selection extended leftwards has it.
    if (e.CaretAtStart())
        le->setSelection(start + len, -len);
    else
        le->setSelection(start, len);
}

void ApplyMemoSelection(QPlainTextEdit* pt, const ui::Memo& m) {
    const std::string& t = m.Text();
    int a = MemoToWidget(t, m.SelStart());
    int b = MemoToWidget(t, m.SelStart() + m.SelLength());
    if (m.CaretAtStart()) std::swap(a, b);  // a: the anchor, b: the caret
    QTextCursor cur = pt->textCursor();
    if (cur.anchor() == a && cur.position() == b) return;
    cur.setPosition(a);
    if (b != a) cur.setPosition(b, QTextCursor::KeepAnchor);
    pt->setTextCursor(cur);
}

void ApplyComboText(QComboBox* cb, const ui::ComboBox& c) {
    if (cb->isEditable()) {
        if (cb->currentIndex() != c.ItemIndex()) cb->setCurrentIndex(c.ItemIndex());
        if (cb->lineEdit()->text() != Q(c.Text())) cb->setEditText(Q(c.Text()));
        ApplyEditSelection(cb->lineEdit(), c);
    } else {
        cb->setCurrentIndex(c.ItemIndex());
    }
}

void ApplyNavigator(Entry& e, ui::DBNavigator& nav) {
    for (int i = 0; i < ui::DBNavigator::kButtonCount; ++i) {
        auto b = static_cast<ui::DBNavigator::Button>(i);
        e.nav[i]->setVisible(nav.ButtonVisible(b));
        e.nav[i]->setEnabled(nav.ButtonEnabled(b));
    }
}

void ApplyTimer(Entry& e, ui::Timer& t) {
    e.timer->setInterval(static_cast<int>(t.Interval()));
    if (t.Enabled() && t.Interval() > 0)
        e.timer->start();
    else
        e.timer->stop();
}

// Writes one property of a control onto its widget; Apply picks the step.
class PropertyWriter {
public:
    PropertyWriter(QtHost::Impl& impl, Entry& e, QWidget* w)
        : impl_(impl), e_(e), c_(*e.control), kind_(c_.Kind()), w_(w) {}

    void Bounds();
    void Color();
    void Font();
    void Visible();
    void Text();
    void ReadOnly();
    void Alignment();
    void Selection();
    void Items(bool items_changed);
    void Checked();
    void ColumnsOrData();
    void Scroll();
    void Style();
    void Picture();
    void ZOrder();
    void WindowState();

private:
    QtHost::Impl& impl_;
    Entry& e_;
    ui::Control& c_;
    const ControlKind kind_;
    QWidget* const w_;
};

void PropertyWriter::Bounds() {
    if (kind_ == ControlKind::Form) {
        impl_.LayOutForm(e_);
        static_cast<FormWindow*>(w_)->SetPlace(QPoint(c_.Left(), c_.Top()));
        return;
    }
    // A size left at 0 takes the widget's own (labels and check boxes sized by their text).
    QSize hint = w_->sizeHint();
    w_->setGeometry(c_.Left(), c_.Top(), c_.Width() > 0 ? c_.Width() : hint.width(),
                    c_.Height() > 0 ? c_.Height() : hint.height());
}

void PropertyWriter::Color() {
    switch (kind_) {
    case ControlKind::Form: SetRole(e_.client, QPalette::Window, c_.Color(), true); break;
    case ControlKind::Edit:
    case ControlKind::Memo:
    case ControlKind::ComboBox:
    case ControlKind::ListView:
    case ControlKind::StringGrid:
    case ControlKind::DBGrid: SetRole(w_, QPalette::Base, c_.Color(), false); break;
    case ControlKind::Button: SetRole(w_, QPalette::Button, c_.Color(), false); break;
    case ControlKind::Shape:
    case ControlKind::Bevel: w_->update(); break;
    case ControlKind::Label:
        SetRole(w_, QPalette::Window, c_.Color(), !static_cast<ui::Label&>(c_).Transparent());
        break;
    default: SetRole(w_, QPalette::Window, c_.Color(), true); break;
    }
}

void PropertyWriter::Font() {
    w_->setFont(ToQFont(c_.Font()));
    SetFontColor(w_, c_.Font().color);
    if (kind_ == ControlKind::Label) static_cast<QLabel*>(w_)->setContentsMargins(0, AccentRoom(w_->font()), 0, 0);
    if (kind_ == ControlKind::Form) {
        e_.client->setFont(ToQFont(c_.Font()));
    }
    if (c_.Width() <= 0 || c_.Height() <= 0) impl_.Apply(e_, Property::Bounds);
    if (IsList(kind_)) impl_.MarkDirty(e_);
}

void PropertyWriter::Visible() {
    if (kind_ != ControlKind::Form) {
        w_->setVisible(c_.Visible());
        return;
    }
    auto& f = static_cast<ui::Form&>(c_);
    if (f.Visible()) {
        if (f.IsModal()) w_->setWindowModality(Qt::ApplicationModal);
        if (f.Maximized())
            w_->showMaximized();
        else
            w_->show();
        w_->raise();
        w_->activateWindow();
        impl_.MarkFocus(f);
    } else {
        w_->hide();
        w_->setWindowModality(Qt::NonModal);
        if (auto it = impl_.modal_loops.find(&f); it != impl_.modal_loops.end()) it->second->quit();
    }
    impl_.UpdateSip();  // the strip goes with the window a person works in
}

void PropertyWriter::Text() {
    switch (kind_) {
    case ControlKind::Form: w_->setWindowTitle(Q(c_.Caption())); break;
    case ControlKind::Panel:
    case ControlKind::Label: static_cast<QLabel*>(w_)->setText(Q(c_.Caption())); break;
    case ControlKind::GroupBox: static_cast<QGroupBox*>(w_)->setTitle(Q(c_.Caption())); break;
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: static_cast<QAbstractButton*>(w_)->setText(Q(c_.Caption())); break;
    case ControlKind::Edit: {
        auto* le = static_cast<QLineEdit*>(w_);
        auto& ed = static_cast<ui::Edit&>(c_);
        QString s = Q(ed.DisplayText());
        if (le->text() != s) le->setText(s);
        ApplyEditSelection(le, ed);
        break;
    }
    case ControlKind::Memo: {
        auto* pt = static_cast<QPlainTextEdit*>(w_);
        auto& m = static_cast<ui::Memo&>(c_);
        QString s = MemoDisplay(m.Text());
        if (pt->toPlainText() != s) pt->setPlainText(s);
        ApplyMemoSelection(pt, m);
        break;
    }
    case ControlKind::ComboBox:
        ApplyComboText(static_cast<QComboBox*>(w_), static_cast<ui::ComboBox&>(c_));
        break;
    default: break;
    }
    if ((c_.Width() <= 0 || c_.Height() <= 0) && kind_ != ControlKind::Form) impl_.Apply(e_, Property::Bounds);
}

void PropertyWriter::ReadOnly() {
    if (kind_ == ControlKind::Edit) static_cast<QLineEdit*>(w_)->setReadOnly(static_cast<ui::Edit&>(c_).ReadOnly());
    if (kind_ == ControlKind::Memo) static_cast<QPlainTextEdit*>(w_)->setReadOnly(static_cast<ui::Memo&>(c_).ReadOnly());
    if (kind_ == ControlKind::DBGrid) impl_.MarkDirty(e_);
}

void PropertyWriter::Alignment() {
    if (kind_ == ControlKind::Label)
        static_cast<QLabel*>(w_)->setAlignment((ToQt(static_cast<ui::Label&>(c_).Alignment()) & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
    if (kind_ == ControlKind::Panel) static_cast<QLabel*>(w_)->setAlignment(ToQt(static_cast<ui::Panel&>(c_).Alignment()));
    if (kind_ == ControlKind::Edit) static_cast<QLineEdit*>(w_)->setAlignment(ToQt(static_cast<ui::Edit&>(c_).Alignment()));
}

void PropertyWriter::Selection() {
    switch (kind_) {
    case ControlKind::Edit: ApplyEditSelection(static_cast<QLineEdit*>(w_), static_cast<ui::Edit&>(c_)); break;
    case ControlKind::Memo: ApplyMemoSelection(static_cast<QPlainTextEdit*>(w_), static_cast<ui::Memo&>(c_)); break;
    case ControlKind::ComboBox: {
        auto* cb = static_cast<QComboBox*>(w_);
        if (cb->lineEdit()) ApplyEditSelection(cb->lineEdit(), static_cast<ui::ComboBox&>(c_));
        break;
    }
    case ControlKind::ListView:
    case ControlKind::StringGrid:
    case ControlKind::DBGrid: impl_.FlushEntry(e_); break;
    default: break;
    }
}

void PropertyWriter::Items(bool items_changed) {
    if (IsList(kind_)) {
        impl_.MarkDirty(e_);
        return;
    }
    if (kind_ != ControlKind::ComboBox) return;
    auto* cb = static_cast<QComboBox*>(w_);
    auto& co = static_cast<ui::ComboBox&>(c_);
    if (items_changed) {
        QStringList items;
        for (const auto& s : co.Items()) items << Q(s);
        QStringList now;
        for (int i = 0; i < cb->count(); ++i) now << cb->itemText(i);
        if (now != items) {
            cb->clear();
            cb->addItems(items);
        }
    }
    ApplyComboText(cb, co);
}

void PropertyWriter::Checked() {
    if (kind_ != ControlKind::CheckBox && kind_ != ControlKind::RadioButton) return;
    auto* b = static_cast<QAbstractButton*>(w_);
    b->setCheckable(true);
    b->setChecked(static_cast<ui::CheckBox&>(c_).Checked());
}

void PropertyWriter::ColumnsOrData() {
    if (IsList(kind_)) impl_.MarkDirty(e_);
    if (kind_ == ControlKind::DBNavigator) ApplyNavigator(e_, static_cast<ui::DBNavigator&>(c_));
}

void PropertyWriter::Scroll() {
    if (e_.dirty) impl_.FlushEntry(e_);
    if (kind_ == ControlKind::ListView) {
        auto* tw = static_cast<QTreeWidget*>(w_);
        if (QTreeWidgetItem* it = tw->topLevelItem(c_.ScrollTarget())) tw->scrollToItem(it);
    } else if (kind_ == ControlKind::StringGrid) {
        auto* tw = static_cast<QTableWidget*>(w_);
        auto& g = static_cast<ui::StringGrid&>(c_);
        if (QTableWidgetItem* it = tw->item(c_.ScrollTarget(), g.Col())) tw->scrollToItem(it);
    }
}

void PropertyWriter::Style() {
    switch (kind_) {
    case ControlKind::ComboBox: {
        auto* cb = static_cast<QComboBox*>(w_);
        bool editable = static_cast<ui::ComboBox&>(c_).Style() == ui::ComboStyle::DropDown;
        if (cb->isEditable() != editable) {
            cb->setEditable(editable);
            if (editable) {
                cb->lineEdit()->setFocusPolicy(Qt::NoFocus);
                impl_.Watch(cb->lineEdit(), c_);
                impl_.ConnectSignals(e_);
            }
            ApplyComboText(cb, static_cast<ui::ComboBox&>(c_));
        }
        break;
    }
    case ControlKind::ListView: {
        auto* tw = static_cast<QTreeWidget*>(w_);
        auto& lv = static_cast<ui::ListView&>(c_);
        tw->setSelectionMode(lv.MultiSelect() ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
        impl_.MarkDirty(e_);
        break;
    }
    case ControlKind::StringGrid: {
        auto* tw = static_cast<QTableWidget*>(w_);
        auto& g = static_cast<ui::StringGrid&>(c_);
        tw->setSelectionBehavior(g.RowSelect() ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
        impl_.MarkDirty(e_);
        break;
    }
    case ControlKind::Label: {
        auto& l = static_cast<ui::Label&>(c_);
        static_cast<QLabel*>(w_)->setWordWrap(l.WordWrap());
        impl_.Apply(e_, Property::Color);
        break;
    }
    case ControlKind::Panel: {
        auto* l = static_cast<QLabel*>(w_);
        if (static_cast<ui::Panel&>(c_).Bevel())
            l->setFrameStyle(QFrame::Panel | QFrame::Raised);
        else
            l->setFrameStyle(QFrame::NoFrame);
        break;
    }
    case ControlKind::Memo: {
        auto* pt = static_cast<QPlainTextEdit*>(w_);
        const bool wrap = static_cast<ui::Memo&>(c_).WordWrap();
        pt->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        // A word wider than the box (a record line of the send file) breaks where the box ends.
        pt->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        break;
    }
    case ControlKind::Image: static_cast<QLabel*>(w_)->setScaledContents(static_cast<ui::Image&>(c_).Stretch()); break;
    case ControlKind::DBNavigator: ApplyNavigator(e_, static_cast<ui::DBNavigator&>(c_)); break;
    case ControlKind::Shape:
    case ControlKind::Bevel: w_->update(); break;
    default: break;
    }
}

void PropertyWriter::Picture() {
    if (kind_ != ControlKind::Image) return;
    const std::string& path = static_cast<ui::Image&>(c_).PicturePath();
    static_cast<QLabel*>(w_)->setPixmap(path.empty() ? QPixmap() : QPixmap(Q(path)));
}

void PropertyWriter::ZOrder() {
    // Raised in the model's order, the parent's widgets stack as its children do.
    if (!c_.Parent()) return;
    for (ui::Control* k : c_.Parent()->Children())
        if (Entry* ke = impl_.Find(*k); ke && ke->widget && ke->widget->parentWidget() == w_->parentWidget())
            ke->widget->raise();
}

void PropertyWriter::WindowState() {
    if (kind_ != ControlKind::Form || !w_->isVisible()) return;
    if (static_cast<ui::Form&>(c_).Maximized())
        w_->showMaximized();
    else
        w_->showNormal();
}

}  // namespace

void QtHost::Impl::ApplyAll(Entry& e) {
    for (Property p : {Property::Bounds, Property::Color, Property::Font, Property::Style, Property::Columns,
                       Property::Items, Property::Text, Property::ItemIndex, Property::Checked,
                       Property::Alignment, Property::ReadOnly, Property::Picture, Property::Data,
                       Property::Enabled, Property::Interval, Property::Selection, Property::Visible})
        Apply(e, p);
}

void QtHost::Impl::LayOutForm(Entry& e) {
    auto* fw = static_cast<FormWindow*>(e.widget.data());
    ui::Control& f = *e.control;
    int w = f.Width() > 0 ? f.Width() : 320;
    int h = f.Height() > 0 ? f.Height() : 240;
    fw->resize(w, h);
    fw->LayOut();
    fw->Place();
}

// The terminal has one soft input panel: its strip shows on the window a person works in.
void QtHost::Impl::UpdateSip() {
    const bool shown = sys::SipShown();
    const ui::Form* active = ui::Application::ActiveForm();
    for (auto& [c, e] : entries) {
        if (c->Kind() != ControlKind::Form || !e.sip || !e.widget) continue;
        e.sip->setVisible(shown && c == active);
        static_cast<FormWindow*>(e.widget.data())->LayOut();
    }
}

void QtHost::Impl::Apply(Entry& e, Property p) {
    ui::Control& c = *e.control;
    if (c.Kind() == ControlKind::Timer) {
        if (p == Property::Enabled || p == Property::Interval) ApplyTimer(e, static_cast<ui::Timer&>(c));
        return;
    }
    QWidget* w = e.widget;
    if (!w) return;
    Quiet quiet(w);
    PropertyWriter write(*this, e, w);
    switch (p) {
    case Property::Bounds: write.Bounds(); break;
    case Property::Color: write.Color(); break;
    case Property::Font: write.Font(); break;
    case Property::Visible: write.Visible(); break;
    case Property::Enabled: w->setEnabled(c.Enabled()); break;
    case Property::Focus: w->setFocus(Qt::OtherFocusReason); break;
    case Property::Text:
    case Property::Lines:
    case Property::PasswordChar: write.Text(); break;
    case Property::ReadOnly: write.ReadOnly(); break;
    case Property::Alignment: write.Alignment(); break;
    case Property::Selection: write.Selection(); break;
    case Property::Items:
    case Property::ItemIndex: write.Items(p == Property::Items); break;
    case Property::Checked: write.Checked(); break;
    case Property::Columns:
    case Property::Data: write.ColumnsOrData(); break;
    case Property::Scroll: write.Scroll(); break;
    case Property::Style: write.Style(); break;
    case Property::Picture: write.Picture(); break;
    case Property::ZOrder: write.ZOrder(); break;
    case Property::WindowState: write.WindowState(); break;
    default: break;
    }
}

}  // namespace qt
