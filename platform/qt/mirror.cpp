// Drawing the model: one widget per control, rewritten from the model's state on every change.
// Widgets are written with their signals blocked, so nothing written here comes back as an event.
#include <QAbstractButton>
#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOption>
#include <QTableWidget>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <optional>

#include "platform/qt/impl.h"
#include "platform/system/sip.h"
#include "platform/text/encoding.h"
#include "platform/text/strings.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/list_view.h"
#include "platform/ui/string_grid.h"

namespace qt {

using ui::ControlKind;
using ui::Property;

QString Q(const std::string& text_1254) { return QString::fromStdString(text::ToUtf8(text_1254)); }
std::string W1254(const QString& s) { return text::FromUtf8(s.toStdString()); }

QColor ToQColor(ui::Color c) { return QColor(ui::RedOf(c), ui::GreenOf(c), ui::BlueOf(c)); }

Qt::Alignment ToQt(ui::Alignment a) {
    switch (a) {
    case ui::Alignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case ui::Alignment::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

QString MemoDisplay(const std::string& text_1254) {
    std::string s;
    s.reserve(text_1254.size());
    for (size_t i = 0; i < text_1254.size(); ++i) {
        char c = text_1254[i];
        if (c == '\r') {
            s += '\n';
            if (i + 1 < text_1254.size() && text_1254[i + 1] == '\n') ++i;
        } else {
            s += c;
        }
    }
    return Q(s);
}

int MemoToWidget(const std::string& t, int index) {
    int pos = 0;
    for (int i = 0; i < index && i < static_cast<int>(t.size()); ++i)
        if (!(t[i] == '\r' && i + 1 < static_cast<int>(t.size()) && t[i + 1] == '\n')) ++pos;
    return pos;
}

int MemoFromWidget(const std::string& t, int pos) {
    int i = 0;
    const int n = static_cast<int>(t.size());
    while (pos > 0 && i < n) {
        i += (t[i] == '\r' && i + 1 < n && t[i + 1] == '\n') ? 2 : 1;
        --pos;
    }
    return i;
}

void DrawCellText(QPainter& p, const QRect& cell, const QString& text, Qt::Alignment alignment) {
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    const bool right = horizontal & (Qt::AlignRight | Qt::AlignHCenter);
    p.save();
    p.setClipRect(cell, Qt::IntersectClip);
    p.drawText(cell.adjusted(kCellMargin, 0, right ? -kCellMargin : 0, 0),
               (horizontal ? horizontal : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine, text);
    p.restore();
}

namespace {

constexpr int kSipHeight = 26;

// How far the accents of capitals (Ğ, İ, Ş, Ö) reach above the face's ascent. Wine's Tahoma gives a
// smaller ascent than Windows' (9 pixels at 8 points where Windows lays out 11): a label that writes
// from its top edge leaves that much room above the text, or the accents are cut off.
int AccentRoom(const QFont& f) {
    QFontMetrics fm(f);
    return std::max(0, -fm.tightBoundingRect(QStringLiteral(u"\u011E\u0130\u015E\u00D6\u00DC\u00C2")).top() - fm.ascent());
}

// A data grid's column titles, written as its cells are.
class GridHeader : public QHeaderView {
public:
    explicit GridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    void paintSection(QPainter* p, const QRect& rect, int section) const override {
        if (!rect.isValid()) return;
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = rect;
        opt.section = section;
        style()->drawControl(QStyle::CE_HeaderSection, &opt, p, this);
        p->setPen(palette().color(QPalette::ButtonText));
        p->setFont(font());
        DrawCellText(*p, rect, model()->headerData(section, orientation()).toString(), Qt::AlignLeft);
    }
};

}  // namespace

QLabel* MakeStrip(QWidget* parent, const QString& name) {
    auto* strip = new QLabel(parent);
    strip->setObjectName(name);
    strip->setAlignment(Qt::AlignCenter);
    strip->setAutoFillBackground(true);
    QPalette p = strip->palette();
    p.setColor(QPalette::Window, QColor(40, 40, 40));
    p.setColor(QPalette::WindowText, Qt::white);
    strip->setPalette(p);
    QFont f = strip->font();
    f.setBold(true);
    f.setPixelSize(14);
    strip->setFont(f);
    return strip;
}

namespace {

// A form's window: the client area the controls stand on, and the soft input panel strip below it.
class FormWindow : public QWidget {
public:
    FormWindow() : QWidget(nullptr, Qt::Window) {
        client = new QWidget(this);
        sip = MakeStrip(this, QStringLiteral("SIP"));
        sip->setText(QStringLiteral("SIP"));
        sip->hide();
    }
    void LayOut() {
        int strip = sip->isHidden() ? 0 : kSipHeight;
        client->setGeometry(0, 0, width(), std::max(0, height() - strip));
        sip->setGeometry(0, height() - strip, width(), strip);
        sip->raise();
    }
    QWidget* client;
    QLabel* sip;

protected:
    void resizeEvent(QResizeEvent*) override { LayOut(); }
};

class ShapeWidget : public QWidget {
public:
    explicit ShapeWidget(ui::Shape& s, QWidget* parent) : QWidget(parent), shape(s) {}
    ui::Shape& shape;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QRect r = rect().adjusted(0, 0, -1, -1);
        if (shape.Kind() == ControlKind::Bevel) {
            p.setPen(QColor(128, 128, 128));
            p.drawLine(r.topLeft(), r.topRight());
            p.drawLine(r.topLeft(), r.bottomLeft());
            p.setPen(Qt::white);
            p.drawLine(r.bottomLeft(), r.bottomRight());
            p.drawLine(r.topRight(), r.bottomRight());
            return;
        }
        p.setPen(ToQColor(shape.PenColor()));
        if (shape.Color() != ui::clDefault) p.setBrush(ToQColor(shape.Color()));
        switch (shape.Type()) {
        case ui::ShapeType::Rectangle: p.drawRect(r); break;
        case ui::ShapeType::RoundRect: p.drawRoundedRect(r, 6, 6); break;
        case ui::ShapeType::Ellipse: p.drawEllipse(r); break;
        case ui::ShapeType::HorizontalLine: p.drawLine(0, height() / 2, width(), height() / 2); break;
        case ui::ShapeType::VerticalLine: p.drawLine(width() / 2, 0, width() / 2, height()); break;
        }
    }
};

const char* const kNavGlyphs[ui::DBNavigator::kButtonCount] = {
    "|\xE2\x97\x80", "\xE2\x97\x80", "\xE2\x96\xB6", "\xE2\x96\xB6|", "+", "\xE2\x88\x92",
    "\xE2\x96\xB2", "\xE2\x9C\x93", "\xE2\x9C\x97", "\xE2\x86\xBB"};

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

// Blocks a widget's signals and those of the parts it is built of (a combo's line edit).
struct Quiet {
    explicit Quiet(QWidget* w) : a(w) {
        if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->lineEdit()) b.emplace(cb->lineEdit());
    }
    QSignalBlocker a;
    std::optional<QSignalBlocker> b;
};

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

void ApplyListSelection(QTreeWidget* tw, ui::ListView& lv);
void ApplyGridSelection(QTableWidget* tw, ui::StringGrid& g);
void ApplyDBGridSelection(QTableWidget* tw, ui::DBGrid& g);

// Rows and cells, then the selection on them.
void FlushListView(QTreeWidget* tw, ui::ListView& lv) {
    const auto& cols = lv.Columns();
    int ncol = std::max(1, lv.ColumnCount());
    if (tw->columnCount() != ncol) tw->setColumnCount(ncol);
    tw->setHeaderHidden(lv.ColumnCount() == 0);
    auto* header = tw->headerItem();
    for (int i = 0; i < lv.ColumnCount(); ++i) {
        header->setText(i, Q(cols[i].caption));
        header->setTextAlignment(i, ToQt(cols[i].EffectiveAlignment()));
        if (tw->columnWidth(i) != cols[i].PixelWidth()) tw->setColumnWidth(i, cols[i].PixelWidth());
    }
    int n = lv.ItemCount();
    while (tw->topLevelItemCount() > n) delete tw->takeTopLevelItem(tw->topLevelItemCount() - 1);
    while (tw->topLevelItemCount() < n) tw->addTopLevelItem(new QTreeWidgetItem());
    for (int r = 0; r < n; ++r) {
        QTreeWidgetItem* it = tw->topLevelItem(r);
        for (int col = 0; col < ncol; ++col) {
            QString s = Q(lv.Cell(r, col));
            if (it->text(col) != s) it->setText(col, s);
            if (col < lv.ColumnCount()) it->setTextAlignment(col, ToQt(cols[col].EffectiveAlignment()));
        }
        if (lv.Checkboxes())
            it->setCheckState(0, lv.Checked(r) ? Qt::Checked : Qt::Unchecked);
        else
            it->setData(0, Qt::CheckStateRole, QVariant());
    }
    ApplyListSelection(tw, lv);
}

void ApplyListSelection(QTreeWidget* tw, ui::ListView& lv) {
    int n = std::min(lv.ItemCount(), tw->topLevelItemCount());
    for (int r = 0; r < n; ++r) {
        QTreeWidgetItem* it = tw->topLevelItem(r);
        if (it->isSelected() != lv.Selected(r)) it->setSelected(lv.Selected(r));
    }
    int f = lv.ItemFocused();
    if (f >= 0 && f < n)
        tw->setCurrentItem(tw->topLevelItem(f), 0, QItemSelectionModel::NoUpdate);
}

QTableWidgetItem* CellItem(QTableWidget* tw, int row, int col) {
    QTableWidgetItem* it = tw->item(row, col);
    if (!it) {
        it = new QTableWidgetItem();
        tw->setItem(row, col, it);
    }
    return it;
}

void FlushStringGrid(QTableWidget* tw, ui::StringGrid& g) {
    if (tw->rowCount() != g.RowCount()) tw->setRowCount(g.RowCount());
    if (tw->columnCount() != g.ColCount()) tw->setColumnCount(g.ColCount());
    tw->verticalHeader()->setDefaultSectionSize(g.DefaultRowHeight());
    for (int c = 0; c < g.ColCount(); ++c)
        if (tw->columnWidth(c) != g.ColWidth(c)) tw->setColumnWidth(c, g.ColWidth(c));
    const QBrush fixed(ToQColor(ui::clBtnFace));
    for (int r = 0; r < g.RowCount(); ++r)
        for (int c = 0; c < g.ColCount(); ++c) {
            QTableWidgetItem* it = CellItem(tw, r, c);
            QString s = Q(g.Cell(c, r));
            if (it->text() != s) it->setText(s);
            bool is_fixed = r < g.FixedRows() || c < g.FixedCols();
            it->setBackground(is_fixed ? fixed : QBrush());
            Qt::ItemFlags flags = Qt::ItemIsEnabled;
            if (!is_fixed) flags |= Qt::ItemIsSelectable;
            if (!is_fixed && g.Editable()) flags |= Qt::ItemIsEditable;
            it->setFlags(flags);
        }
    ApplyGridSelection(tw, g);
}

void ApplyGridSelection(QTableWidget* tw, ui::StringGrid& g) {
    if (g.Row() >= tw->rowCount() || g.Col() >= tw->columnCount()) return;
    tw->setCurrentCell(g.Row(), g.Col(), QItemSelectionModel::NoUpdate);
    tw->clearSelection();
    if (g.Row() < g.FixedRows()) return;
    auto flags = QItemSelectionModel::Select | (g.RowSelect() ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate);
    tw->selectionModel()->select(tw->model()->index(g.Row(), g.Col()), flags);
}

// The table columns of a DB grid are its visible columns.
std::vector<int> VisibleColumns(const ui::DBGrid& g) {
    std::vector<int> v;
    for (int i = 0; i < g.ColumnCount(); ++i)
        if (g.Columns()[i].visible) v.push_back(i);
    return v;
}

void FlushDBGrid(QTableWidget* tw, ui::DBGrid& g) {
    std::vector<int> cols = VisibleColumns(g);
    memdata::Table* t = g.DataSource();
    int rows = t && t->Active() ? t->RowCount() : 0;
    if (tw->columnCount() != static_cast<int>(cols.size())) tw->setColumnCount(static_cast<int>(cols.size()));
    if (tw->rowCount() != rows) tw->setRowCount(rows);
    for (int i = 0; i < static_cast<int>(cols.size()); ++i) {
        const auto& col = g.Columns()[cols[i]];
        QTableWidgetItem* h = tw->horizontalHeaderItem(i);
        if (!h) {
            h = new QTableWidgetItem();
            tw->setHorizontalHeaderItem(i, h);
        }
        h->setText(Q(col.title));
        if (tw->columnWidth(i) != col.width) tw->setColumnWidth(i, col.width);
    }
    int current = g.CurrentRecord();
    bool editing = t && t->Editing();
    for (int r = 0; r < rows; ++r) {
        QTableWidgetItem* vh = tw->verticalHeaderItem(r);
        if (!vh) {
            vh = new QTableWidgetItem();
            tw->setVerticalHeaderItem(r, vh);
        }
        vh->setText(r == current ? (editing ? QStringLiteral("*") : QStringLiteral("\u25B6")) : QString());
        for (int i = 0; i < static_cast<int>(cols.size()); ++i) {
            int c = cols[i];
            QTableWidgetItem* it = CellItem(tw, r, i);
            QString s = Q(g.CellText(r, c));
            if (it->text() != s) it->setText(s);
            it->setTextAlignment(ToQt(g.Columns()[c].alignment));
            ui::DBGrid::CellStyle st = g.StyleOf(r, c);
            it->setBackground(st.background == ui::clDefault ? QBrush() : QBrush(ToQColor(st.background)));
            it->setForeground(st.font == ui::clDefault ? QBrush() : QBrush(ToQColor(st.font)));
            QFont f = tw->font();
            f.setBold(st.bold);
            it->setFont(f);
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (g.ColumnEditable(c) && !g.Columns()[c].masked) flags |= Qt::ItemIsEditable;
            it->setFlags(flags);
        }
    }
    ApplyDBGridSelection(tw, g);
}

void ApplyDBGridSelection(QTableWidget* tw, ui::DBGrid& g) {
    std::vector<int> cols = VisibleColumns(g);
    int rec = g.CurrentRecord();
    auto it = std::find(cols.begin(), cols.end(), g.SelectedColumn());
    int col = it == cols.end() ? 0 : static_cast<int>(it - cols.begin());
    if (rec < 0 || rec >= tw->rowCount() || col >= tw->columnCount()) {
        tw->clearSelection();
        return;
    }
    tw->setCurrentCell(rec, col, QItemSelectionModel::ClearAndSelect);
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

}  // namespace

void QtHost::Impl::Create(Entry& e) {
    ui::Control& c = *e.control;
    QWidget* parent = nullptr;
    if (c.Kind() != ControlKind::Form && c.Parent()) parent = Ensure(*c.Parent()).client;
    QWidget* w = nullptr;
    switch (c.Kind()) {
    case ControlKind::Form: {
        auto* fw = new FormWindow();
        fw->setAttribute(Qt::WA_DeleteOnClose, false);
        e.client = fw->client;
        e.sip = fw->sip;
        w = fw;
        break;
    }
    case ControlKind::Panel: {
        auto* l = new QLabel(parent);
        l->setTextFormat(Qt::PlainText);
        w = l;
        break;
    }
    case ControlKind::Label: {
        auto* l = new QLabel(parent);
        l->setTextFormat(Qt::PlainText);
        w = l;
        break;
    }
    case ControlKind::GroupBox: w = new QGroupBox(parent); break;
    case ControlKind::Edit: w = new QLineEdit(parent); break;
    case ControlKind::Memo: {
        auto* pt = new QPlainTextEdit(parent);
        pt->setTabChangesFocus(true);
        w = pt;
        break;
    }
    case ControlKind::Button: w = new QPushButton(parent); break;
    case ControlKind::CheckBox: w = new QCheckBox(parent); break;
    case ControlKind::RadioButton: {
        // The model groups radio buttons; Qt's own grouping would check and uncheck behind its back.
        auto* rb = new QRadioButton(parent);
        rb->setAutoExclusive(false);
        w = rb;
        break;
    }
    case ControlKind::ComboBox: {
        auto* cb = new QComboBox(parent);
        cb->setInsertPolicy(QComboBox::NoInsert);
        w = cb;
        break;
    }
    case ControlKind::ListView: {
        auto* tw = new QTreeWidget(parent);
        tw->setRootIsDecorated(false);
        tw->setUniformRowHeights(true);
        tw->setAllColumnsShowFocus(true);
        tw->setSelectionBehavior(QAbstractItemView::SelectRows);
        tw->setEditTriggers(QAbstractItemView::NoEditTriggers);
        tw->header()->setStretchLastSection(false);
        tw->header()->setSectionsMovable(false);
        tw->header()->setMinimumSectionSize(1);
        w = tw;
        break;
    }
    case ControlKind::StringGrid:
    case ControlKind::DBGrid: {
        auto* tw = new QTableWidget(parent);
        tw->setEditTriggers(QAbstractItemView::NoEditTriggers);
        tw->horizontalHeader()->setMinimumSectionSize(1);
        tw->verticalHeader()->setMinimumSectionSize(1);
        tw->horizontalHeader()->setSectionsClickable(false);
        tw->verticalHeader()->setSectionsClickable(false);
        tw->setSelectionMode(QAbstractItemView::SingleSelection);
        if (c.Kind() == ControlKind::StringGrid) {
            tw->horizontalHeader()->hide();
            tw->verticalHeader()->hide();
        } else {
            tw->setHorizontalHeader(new GridHeader(tw));
            tw->horizontalHeader()->setMinimumSectionSize(1);
            tw->horizontalHeader()->setSectionsClickable(false);
            tw->verticalHeader()->setDefaultSectionSize(18);
            tw->verticalHeader()->setFixedWidth(14);
            tw->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
        }
        w = tw;
        break;
    }
    case ControlKind::DBNavigator: {
        w = new QWidget(parent);
        auto* lay = new QHBoxLayout(w);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->setSpacing(0);
        for (int i = 0; i < ui::DBNavigator::kButtonCount; ++i) {
            auto* b = new QToolButton(w);
            b->setText(QString::fromUtf8(kNavGlyphs[i]));
            b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            b->setFocusPolicy(Qt::NoFocus);
            lay->addWidget(b);
            e.nav.push_back(b);
        }
        break;
    }
    case ControlKind::Image: {
        auto* l = new QLabel(parent);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        w = l;
        break;
    }
    case ControlKind::Shape:
    case ControlKind::Bevel: w = new ShapeWidget(static_cast<ui::Shape&>(c), parent); break;
    case ControlKind::Timer: e.timer = new QTimer(this); break;
    }
    e.widget = w;
    if (!e.client) e.client = w;
    if (w) {
        w->setObjectName(Q(c.Name()));
        // The model decides where the focus goes; Qt only carries it out.
        if (c.Kind() != ControlKind::Form) w->setFocusPolicy(Qt::NoFocus);
    }
    ConnectSignals(e);
    ApplyAll(e);
}

void QtHost::Impl::ApplyAll(Entry& e) {
    for (Property p : {Property::Bounds, Property::Color, Property::Font, Property::Style, Property::Columns,
                       Property::Items, Property::Text, Property::ItemIndex, Property::Checked,
                       Property::Alignment, Property::ReadOnly, Property::Picture, Property::Data,
                       Property::Enabled, Property::Interval, Property::Selection, Property::Visible})
        Apply(e, p);
}

void QtHost::Impl::MarkDirty(Entry& e) {
    e.dirty = true;
    if (flush_scheduled) return;
    flush_scheduled = true;
    QTimer::singleShot(0, this, [this] { FlushAll(); });
}

void QtHost::Impl::FlushAll() {
    flush_scheduled = false;
    for (auto& [c, e] : entries)
        if (e.dirty) FlushEntry(e);
}

void QtHost::Impl::FlushEntry(Entry& e) {
    e.dirty = false;
    if (!e.widget) return;
    Quiet quiet(e.widget);
    ui::Control& c = *e.control;
    switch (c.Kind()) {
    case ControlKind::ListView: FlushListView(static_cast<QTreeWidget*>(e.widget.data()), static_cast<ui::ListView&>(c)); break;
    case ControlKind::StringGrid: FlushStringGrid(static_cast<QTableWidget*>(e.widget.data()), static_cast<ui::StringGrid&>(c)); break;
    case ControlKind::DBGrid: FlushDBGrid(static_cast<QTableWidget*>(e.widget.data()), static_cast<ui::DBGrid&>(c)); break;
    default: break;
    }
}

void QtHost::Impl::LayOutForm(Entry& e) {
    auto* fw = static_cast<FormWindow*>(e.widget.data());
    ui::Control& f = *e.control;
    int strip = fw->sip->isHidden() ? 0 : kSipHeight;
    int w = f.Width() > 0 ? f.Width() : 320;
    int h = f.Height() > 0 ? f.Height() : 240;
    fw->resize(w, h + strip);
    fw->LayOut();
}

void QtHost::Impl::UpdateSip() {
    bool shown = sys::SipShown();
    for (auto& [c, e] : entries) {
        if (c->Kind() != ControlKind::Form || !e.sip || !e.widget) continue;
        e.sip->setVisible(shown);
        if (!static_cast<const ui::Form*>(c)->Maximized()) LayOutForm(e);
        static_cast<FormWindow*>(e.widget.data())->LayOut();
    }
}

void QtHost::Impl::Apply(Entry& e, Property p) {
    ui::Control& c = *e.control;
    const ControlKind kind = c.Kind();
    if (kind == ControlKind::Timer) {
        if (p == Property::Enabled || p == Property::Interval) ApplyTimer(e, static_cast<ui::Timer&>(c));
        return;
    }
    QWidget* w = e.widget;
    if (!w) return;
    Quiet quiet(w);
    switch (p) {
    case Property::Bounds:
        if (kind == ControlKind::Form) {
            w->move(c.Left(), c.Top());
            LayOutForm(e);
        } else {
            // A size left at 0 takes the widget's own (labels and check boxes sized by their text).
            QSize hint = w->sizeHint();
            w->setGeometry(c.Left(), c.Top(), c.Width() > 0 ? c.Width() : hint.width(),
                           c.Height() > 0 ? c.Height() : hint.height());
        }
        break;
    case Property::Color:
        switch (kind) {
        case ControlKind::Form: SetRole(e.client, QPalette::Window, c.Color(), true); break;
        case ControlKind::Edit:
        case ControlKind::Memo:
        case ControlKind::ComboBox:
        case ControlKind::ListView:
        case ControlKind::StringGrid:
        case ControlKind::DBGrid: SetRole(w, QPalette::Base, c.Color(), false); break;
        case ControlKind::Button: SetRole(w, QPalette::Button, c.Color(), false); break;
        case ControlKind::Shape:
        case ControlKind::Bevel: w->update(); break;
        case ControlKind::Label:
            SetRole(w, QPalette::Window, c.Color(), !static_cast<ui::Label&>(c).Transparent());
            break;
        default: SetRole(w, QPalette::Window, c.Color(), true); break;
        }
        break;
    case Property::Font:
        w->setFont(ToQFont(c.Font()));
        SetFontColor(w, c.Font().color);
        if (kind == ControlKind::Label) static_cast<QLabel*>(w)->setContentsMargins(0, AccentRoom(w->font()), 0, 0);
        if (kind == ControlKind::Form) {
            e.client->setFont(ToQFont(c.Font()));
        }
        if (c.Width() <= 0 || c.Height() <= 0) Apply(e, Property::Bounds);
        if (IsList(kind)) MarkDirty(e);
        break;
    case Property::Visible:
        if (kind == ControlKind::Form) {
            auto& f = static_cast<ui::Form&>(c);
            if (f.Visible()) {
                if (f.IsModal()) w->setWindowModality(Qt::ApplicationModal);
                if (f.Maximized())
                    w->showMaximized();
                else
                    w->show();
                w->raise();
                w->activateWindow();
                if (ui::Control* a = f.ActiveControl())
                    if (Entry* ae = Find(*a); ae && ae->widget) ae->widget->setFocus(Qt::OtherFocusReason);
            } else {
                w->hide();
                w->setWindowModality(Qt::NonModal);
                if (auto it = modal_loops.find(&f); it != modal_loops.end()) it->second->quit();
            }
        } else {
            w->setVisible(c.Visible());
        }
        break;
    case Property::Enabled:
        w->setEnabled(c.Enabled());
        break;
    case Property::Focus:
        w->setFocus(Qt::OtherFocusReason);
        break;
    case Property::Text:
    case Property::Lines:
    case Property::PasswordChar:
        switch (kind) {
        case ControlKind::Form: w->setWindowTitle(Q(c.Caption())); break;
        case ControlKind::Panel:
        case ControlKind::Label: static_cast<QLabel*>(w)->setText(Q(c.Caption())); break;
        case ControlKind::GroupBox: static_cast<QGroupBox*>(w)->setTitle(Q(c.Caption())); break;
        case ControlKind::Button:
        case ControlKind::CheckBox:
        case ControlKind::RadioButton: static_cast<QAbstractButton*>(w)->setText(Q(c.Caption())); break;
        case ControlKind::Edit: {
            auto* le = static_cast<QLineEdit*>(w);
            auto& ed = static_cast<ui::Edit&>(c);
            QString s = Q(ed.DisplayText());
            if (le->text() != s) le->setText(s);
            ApplyEditSelection(le, ed);
            break;
        }
        case ControlKind::Memo: {
            auto* pt = static_cast<QPlainTextEdit*>(w);
            auto& m = static_cast<ui::Memo&>(c);
            QString s = MemoDisplay(m.Text());
            if (pt->toPlainText() != s) pt->setPlainText(s);
            ApplyMemoSelection(pt, m);
            break;
        }
        case ControlKind::ComboBox:
            ApplyComboText(static_cast<QComboBox*>(w), static_cast<ui::ComboBox&>(c));
            break;
        default: break;
        }
        if ((c.Width() <= 0 || c.Height() <= 0) && kind != ControlKind::Form) Apply(e, Property::Bounds);
        break;
    case Property::ReadOnly:
        if (kind == ControlKind::Edit) static_cast<QLineEdit*>(w)->setReadOnly(static_cast<ui::Edit&>(c).ReadOnly());
        if (kind == ControlKind::Memo) static_cast<QPlainTextEdit*>(w)->setReadOnly(static_cast<ui::Memo&>(c).ReadOnly());
        if (kind == ControlKind::DBGrid) MarkDirty(e);
        break;
    case Property::Alignment:
        if (kind == ControlKind::Label)
            static_cast<QLabel*>(w)->setAlignment((ToQt(static_cast<ui::Label&>(c).Alignment()) & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
        if (kind == ControlKind::Panel) static_cast<QLabel*>(w)->setAlignment(ToQt(static_cast<ui::Panel&>(c).Alignment()));
        if (kind == ControlKind::Edit) static_cast<QLineEdit*>(w)->setAlignment(ToQt(static_cast<ui::Edit&>(c).Alignment()));
        break;
    case Property::Selection:
        switch (kind) {
        case ControlKind::Edit: ApplyEditSelection(static_cast<QLineEdit*>(w), static_cast<ui::Edit&>(c)); break;
        case ControlKind::Memo: ApplyMemoSelection(static_cast<QPlainTextEdit*>(w), static_cast<ui::Memo&>(c)); break;
        case ControlKind::ComboBox: {
            auto* cb = static_cast<QComboBox*>(w);
            if (cb->lineEdit()) ApplyEditSelection(cb->lineEdit(), static_cast<ui::ComboBox&>(c));
            break;
        }
        case ControlKind::ListView:
        case ControlKind::StringGrid:
        case ControlKind::DBGrid: FlushEntry(e); break;
        default: break;
        }
        break;
    case Property::Items:
    case Property::ItemIndex:
        if (kind == ControlKind::ComboBox) {
            auto* cb = static_cast<QComboBox*>(w);
            auto& co = static_cast<ui::ComboBox&>(c);
            if (p == Property::Items) {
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
        } else if (IsList(kind)) {
            MarkDirty(e);
        }
        break;
    case Property::Checked:
        if (kind == ControlKind::CheckBox || kind == ControlKind::RadioButton) {
            auto* b = static_cast<QAbstractButton*>(w);
            b->setCheckable(true);
            b->setChecked(static_cast<ui::CheckBox&>(c).Checked());
        }
        break;
    case Property::Columns:
    case Property::Data:
        if (IsList(kind)) MarkDirty(e);
        if (kind == ControlKind::DBNavigator) ApplyNavigator(e, static_cast<ui::DBNavigator&>(c));
        break;
    case Property::Scroll:
        if (e.dirty) FlushEntry(e);
        if (kind == ControlKind::ListView) {
            auto* tw = static_cast<QTreeWidget*>(w);
            if (QTreeWidgetItem* it = tw->topLevelItem(c.ScrollTarget())) tw->scrollToItem(it);
        } else if (kind == ControlKind::StringGrid) {
            auto* tw = static_cast<QTableWidget*>(w);
            auto& g = static_cast<ui::StringGrid&>(c);
            if (QTableWidgetItem* it = tw->item(c.ScrollTarget(), g.Col())) tw->scrollToItem(it);
        }
        break;
    case Property::Style:
        switch (kind) {
        case ControlKind::ComboBox: {
            auto* cb = static_cast<QComboBox*>(w);
            bool editable = static_cast<ui::ComboBox&>(c).Style() == ui::ComboStyle::DropDown;
            if (cb->isEditable() != editable) {
                cb->setEditable(editable);
                if (editable) {
                    cb->lineEdit()->setFocusPolicy(Qt::NoFocus);
                    Watch(cb->lineEdit(), c);
                    ConnectSignals(e);
                }
                ApplyComboText(cb, static_cast<ui::ComboBox&>(c));
            }
            break;
        }
        case ControlKind::ListView: {
            auto* tw = static_cast<QTreeWidget*>(w);
            auto& lv = static_cast<ui::ListView&>(c);
            tw->setSelectionMode(lv.MultiSelect() ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
            MarkDirty(e);
            break;
        }
        case ControlKind::StringGrid: {
            auto* tw = static_cast<QTableWidget*>(w);
            auto& g = static_cast<ui::StringGrid&>(c);
            tw->setSelectionBehavior(g.RowSelect() ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
            MarkDirty(e);
            break;
        }
        case ControlKind::Label: {
            auto& l = static_cast<ui::Label&>(c);
            static_cast<QLabel*>(w)->setWordWrap(l.WordWrap());
            Apply(e, Property::Color);
            break;
        }
        case ControlKind::Panel: {
            auto* l = static_cast<QLabel*>(w);
            if (static_cast<ui::Panel&>(c).Bevel())
                l->setFrameStyle(QFrame::Panel | QFrame::Raised);
            else
                l->setFrameStyle(QFrame::NoFrame);
            break;
        }
        case ControlKind::Memo:
            static_cast<QPlainTextEdit*>(w)->setLineWrapMode(static_cast<ui::Memo&>(c).WordWrap()
                                                                 ? QPlainTextEdit::WidgetWidth
                                                                 : QPlainTextEdit::NoWrap);
            break;
        case ControlKind::Image: static_cast<QLabel*>(w)->setScaledContents(static_cast<ui::Image&>(c).Stretch()); break;
        case ControlKind::DBNavigator: ApplyNavigator(e, static_cast<ui::DBNavigator&>(c)); break;
        case ControlKind::Shape:
        case ControlKind::Bevel: w->update(); break;
        default: break;
        }
        break;
    case Property::Picture:
        if (kind == ControlKind::Image) {
            const std::string& path = static_cast<ui::Image&>(c).PicturePath();
            static_cast<QLabel*>(w)->setPixmap(path.empty() ? QPixmap() : QPixmap(Q(path)));
        }
        break;
    case Property::ZOrder:
        // Raised in the model's order, the parent's widgets stack as its children do.
        if (c.Parent())
            for (ui::Control* k : c.Parent()->Children())
                if (Entry* ke = Find(*k); ke && ke->widget && ke->widget->parentWidget() == w->parentWidget())
                    ke->widget->raise();
        break;
    case Property::WindowState:
        if (kind == ControlKind::Form && w->isVisible()) {
            if (static_cast<ui::Form&>(c).Maximized())
                w->showMaximized();
            else
                w->showNormal();
        }
        break;
    default: break;
    }
}

}  // namespace qt
