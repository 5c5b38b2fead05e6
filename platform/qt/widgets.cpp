// The widget each control of the model is drawn with, made once when the control is; its properties
// are written afterwards by mirror.cpp.
#include "platform/qt/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStylePainter>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>
#include <algorithm>

#include "platform/qt/impl.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_grid.h"

namespace qt {

using ui::ControlKind;

void DrawCellText(QPainter& p, const QRect& cell, const QString& text, Qt::Alignment alignment) {
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    const bool right = horizontal & (Qt::AlignRight | Qt::AlignHCenter);
    if (cell.width() <= kCellNoText) return;
    p.save();
    p.setClipRect(cell, Qt::IntersectClip);
    p.drawText(cell.adjusted(right ? kCellRightMargin : kCellMargin, 0, right ? -kCellRightMargin : 0, 0),
               (horizontal ? horizontal : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine, text);
    p.restore();
}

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

FormWindow::FormWindow() : QWidget(nullptr, Qt::Window) {
    client = new QWidget(this);
    sip = MakeStrip(this, QStringLiteral("SIP"));
    sip->setText(QStringLiteral("SIP"));
    sip->hide();
}

void FormWindow::LayOut() {
    client->setGeometry(0, 0, width(), height());
    sip->setGeometry(0, std::max(0, height() - kSipHeight), width(), std::min(height(), kSipHeight));
    sip->raise();
}

QPoint PlaceClient(const QRect& screen, QPoint frame_top_left, QSize client, const QMargins& frame) {
    QPoint at = screen.topLeft() + frame_top_left + QPoint(frame.left(), frame.top());
    const int over = at.x() + client.width() + frame.right() - (screen.right() + 1);
    if (over > 0) at.rx() -= std::min(over, std::max(0, at.x() - screen.left()));
    return at;
}

namespace {
// The frame the window manager drew around the last window it framed.
QMargins g_known_frame;
}  // namespace

void FormWindow::SetPlace(QPoint frame_top_left) {
    place_ = frame_top_left;
    Place();
}

void FormWindow::Place() {
    if (!place_ || isMaximized() || isFullScreen()) return;
    // The offscreen platform draws no frame, though it reports one and keeps a window inside it: the
    // window stands where the form does.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        if (asked_ != place_) move(*place_);
        asked_ = place_;
        return;
    }
    QScreen* on = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!on) return;
    const QMargins frame = frame_.isNull() ? g_known_frame : frame_;
    const QPoint at = PlaceClient(on->availableGeometry(), *place_, size(), frame);
    // Asked once for each place: a platform that puts the window elsewhere (off its screen's edge) is
    // not asked again and again.
    if (at == asked_) return;
    asked_ = at;
    setGeometry(QRect(at, size()));
}

// The window manager's frame shows once the window is mapped (its window is exposed): the window is put
// again by it, after the event.
bool FormWindow::event(QEvent* e) {
    const bool result = QWidget::event(e);
    switch (e->type()) {
    case QEvent::Show:
        if (windowHandle() && !watching_) {
            windowHandle()->installEventFilter(this);
            watching_ = true;
        }
        NoteFrame();
        break;
    case QEvent::Move:
    case QEvent::Resize: NoteFrame(); break;
    default: break;
    }
    return result;
}

bool FormWindow::eventFilter(QObject* watched, QEvent* e) {
    if (watched == windowHandle() && e->type() == QEvent::Expose) NoteFrame();
    return QWidget::eventFilter(watched, e);
}

void FormWindow::NoteFrame() {
    if (!windowHandle() || !isVisible() || place_posted_) return;
    const QMargins frame = windowHandle()->frameMargins();
    if (frame == frame_) return;
    frame_ = frame;
    if (!frame.isNull()) g_known_frame = frame;
    place_posted_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            place_posted_ = false;
            Place();
        },
        Qt::QueuedConnection);
}

void FormButton::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    QStyleOptionButton frame = opt;
    frame.rect = rect().adjusted(kButtonInset, kButtonInset, -kButtonInset, -kButtonInset);
    p.drawControl(QStyle::CE_PushButtonBevel, frame);
    QStyleOptionButton label = opt;
    label.rect = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
    p.drawControl(QStyle::CE_PushButtonLabel, label);
}

QRect FormEdit::Contents() const {
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    return style()->subElementRect(QStyle::SE_LineEditContents, &opt, this).marginsRemoved(textMargins());
}

int FormEdit::TextRoom() const { return Contents().width() - 4; }

void FormEdit::paintEvent(QPaintEvent* e) {
    const QString text = displayText();
    const QFontMetrics fm = fontMetrics();
    // QLineEdit scrolls a text once it and a pixel for the cursor outgrow the room.
    if (hasFocus() || fm.horizontalAdvance(text) + 1 <= TextRoom()) {
        QLineEdit::paintEvent(e);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
    // The text where QLineEdit puts it: centred by the height of the font, 2 pixels in.
    const QRect r = Contents();
    p.setClipRect(r);
    const int height = std::max(fm.boundingRect(text).height(), fm.height());
    int top = r.y() + (r.height() - height + 1) / 2;
    if (alignment() & Qt::AlignTop) top = r.y() + 1;
    if (alignment() & Qt::AlignBottom) top = r.y() + r.height() - height - 1;
    const QRect line(r.x() + 2, top, TextRoom(), fm.height());
    p.setPen(palette().color(isEnabled() ? QPalette::Normal : QPalette::Disabled, QPalette::Text));
    p.drawText(line, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, fm.elidedText(text, Qt::ElideRight, line.width()));
}

void FormEdit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    update();
}

void FormEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    update();
}

int RowHeightFor(const QFont& font) {
    const QFontMetrics fm(font);
    const QRect ink = fm.tightBoundingRect(QStringLiteral(u"\u011E\u0130\u015E\u00D6\u00DC\u00C7\u015F\u00E7\u011Fgjpqy"));
    // The line is centred in the row: it needs as much room on either side as the ink reaches past it
    // on the side it reaches further, and a pixel before the next row.
    const int above = std::max(0, -(fm.ascent() + ink.top())), below = std::max(0, ink.bottom() + 1 - fm.ascent() - fm.descent());
    return fm.height() + 2 * std::max(above, below) + 1;
}

namespace {

// A list's rows as tall as RowHeightFor its font.
class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const QVariant font = index.data(Qt::FontRole);
        size.setHeight(std::max(size.height(), RowHeightFor(font.isValid() ? font.value<QFont>() : option.font)));
        return size;
    }
};

}  // namespace

int MarkShift(const QWidget* box) { return std::max(0, -box->mapTo(box->window(), QPoint(0, 0)).x()); }

void PaintMarkBox(QAbstractButton* box, QStyleOptionButton opt, QStyle::ControlElement element) {
    QStylePainter p(box);
    opt.rect.setLeft(opt.rect.left() + MarkShift(box));
    p.drawControl(element, opt);
}

void FormCheckBox::paintEvent(QPaintEvent*) {
    QStyleOptionButton opt;
    initStyleOption(&opt);
    PaintMarkBox(this, opt, QStyle::CE_CheckBox);
}

void FormRadioButton::paintEvent(QPaintEvent*) {
    QStyleOptionButton opt;
    initStyleOption(&opt);
    PaintMarkBox(this, opt, QStyle::CE_RadioButton);
}

namespace {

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
    case ControlKind::Edit: w = new FormEdit(parent); break;
    case ControlKind::Memo: {
        auto* pt = new QPlainTextEdit(parent);
        pt->setTabChangesFocus(true);
        w = pt;
        break;
    }
    case ControlKind::Button: w = new FormButton(parent); break;
    case ControlKind::CheckBox: w = new FormCheckBox(parent); break;
    case ControlKind::RadioButton: {
        // The model groups radio buttons; Qt's own grouping would check and uncheck behind its back.
        auto* rb = new FormRadioButton(parent);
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
        tw->setItemDelegate(new RowDelegate(tw));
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

}  // namespace qt
