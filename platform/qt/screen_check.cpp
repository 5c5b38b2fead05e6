#include "platform/qt/screen_check.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/qt/host.h"
#include "platform/qt/impl.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace qt {

namespace {

using ui::ControlKind;

// A panel's or list's frame may stand a few pixels past its parent without hiding anything.
constexpr int kFrameSlack = 3;

std::string Utf8(const QString& s) { return s.toStdString(); }

std::string NameOf(const ui::Control& c) {
    return std::string(ui::KindName(c.Kind())) + " " + Utf8(Q(c.Name()));
}

std::string RectText(const QRect& r) {
    return "(" + std::to_string(r.x()) + ", " + std::to_string(r.y()) + ", " + std::to_string(r.width()) + " x " +
           std::to_string(r.height()) + ")";
}

double Luminance(const QColor& c) {
    auto channel = [](int v) {
        double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double Ratio(const QColor& a, const QColor& b) {
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour behind a widget: its own when it fills its background, else that of the nearest parent
// that does, else the window's.
QColor BackgroundOf(const QWidget* w, QPalette::ColorRole own_role) {
    if (own_role != QPalette::Window) return w->palette().color(own_role);
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p->autoFillBackground() || p->isWindow()) return p->palette().color(QPalette::Window);
    return w->palette().color(QPalette::Window);
}

class Checker {
public:
    Checker(QtHost& host, ui::Form& form) : host_(host), form_(form) {}

    std::vector<std::string> Run() {
        QWidget* window = host_.WidgetOf(form_);
        if (!window) return {"form " + Utf8(Q(form_.Name())) + " is not drawn by the Qt host"};
        int strip = 0;
        if (QWidget* sip = host_.SipStripOf(form_); sip && sip->isVisible()) strip = sip->height();
        client_ = QRect(0, 0, window->width(), window->height() - strip);
        for (ui::Control* c : form_.Controls()) {
            QWidget* w = host_.WidgetOf(*c);
            if (!w) continue;
            if (!c->IsShowing()) {
                if (w->isVisibleTo(window)) Fail(*c, "is drawn although it is hidden");
                continue;
            }
            CheckPlace(*c, w);
            CheckText(*c, w);
            CheckContrast(*c, w);
        }
        CheckStacking(form_);
        return problems_;
    }

private:
    void Fail(const ui::Control& c, const std::string& what) { problems_.push_back(NameOf(c) + " " + what); }

    // The widget's rectangle in the client area.
    QRect InClient(const QWidget* w) const { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

    // What of the widget its parents and the client area leave on screen.
    QRect Visible(const QWidget* w) const {
        QRect r = InClient(w);
        for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
            r &= InClient(p);
        return r & client_;
    }

    void CheckPlace(const ui::Control& c, QWidget* w) {
        QRect r = InClient(w);
        QRect outer = client_;
        std::string where = "the client area " + RectText(client_);
        if (c.Parent() && c.Parent() != &form_) {
            if (QWidget* p = host_.WidgetOf(*c.Parent())) {
                outer = InClient(p);
                where = "its parent " + NameOf(*c.Parent()) + " " + RectText(outer);
            }
        }
        QRect slack = outer.adjusted(-kFrameSlack, -kFrameSlack, kFrameSlack, kFrameSlack);
        if (!slack.contains(r)) Fail(c, RectText(r) + " reaches outside " + where);
    }

    // A rule of dashes or equal signs fills its column: cut, it still reads as a rule.
    static bool IsRule(const QString& text) {
        return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar ch) { return ch == '-' || ch == '=' || ch == '_'; });
    }

    void Fits(const ui::Control& c, const QString& text, int needed, int room, const std::string& part = "") {
        if (text.isEmpty() || needed <= room || (!part.empty() && IsRule(text))) return;
        Fail(c, (part.empty() ? "" : part + " ") + "\"" + Utf8(text) + "\" needs " + std::to_string(needed) +
                    " pixels, has " + std::to_string(room));
    }

    void CheckText(const ui::Control& c, QWidget* w) {
        const int visible_width = Visible(w).width();
        // Of the widget's own width the part cut off by its parents.
        const int cut = w->width() - visible_width;
        QStyle* style = w->style();
        switch (c.Kind()) {
        case ControlKind::Label:
        case ControlKind::Panel: {
            auto* l = static_cast<QLabel*>(w);
            QRect room = l->contentsRect();
            QFontMetrics fm(l->font());
            if (l->wordWrap()) {
                QRect need = fm.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, l->text());
                if (need.height() > room.height() + 1)
                    Fail(c, "\"" + Utf8(l->text()) + "\" needs " + std::to_string(need.height()) +
                                " pixels of height, has " + std::to_string(room.height()));
            } else {
                Fits(c, l->text(), fm.horizontalAdvance(l->text()), room.width() - cut);
            }
            break;
        }
        case ControlKind::Button:
        case ControlKind::CheckBox:
        case ControlKind::RadioButton: {
            // What the style leaves for the caption beside the frame, the box or the circle.
            auto* b = static_cast<QAbstractButton*>(w);
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.rect = b->rect();
            const QStyle::SubElement part = c.Kind() == ControlKind::Button     ? QStyle::SE_PushButtonContents
                                            : c.Kind() == ControlKind::CheckBox ? QStyle::SE_CheckBoxContents
                                                                                : QStyle::SE_RadioButtonContents;
            QRect room = style->subElementRect(part, &opt, b);
            Fits(c, b->text(), QFontMetrics(b->font()).horizontalAdvance(b->text()), room.width() - cut);
            break;
        }
        case ControlKind::GroupBox: {
            auto* g = static_cast<QGroupBox*>(w);
            Fits(c, g->title(), QFontMetrics(g->font()).horizontalAdvance(g->title()) + 16, visible_width);
            break;
        }
        case ControlKind::Edit: {
            auto* le = static_cast<QLineEdit*>(w);
            Fits(c, le->displayText(), QFontMetrics(le->font()).horizontalAdvance(le->displayText()),
                 LineEditRoom(le) - cut);
            break;
        }
        case ControlKind::ComboBox: {
            auto* cb = static_cast<QComboBox*>(w);
            QStyleOptionComboBox opt;
            opt.initFrom(cb);
            opt.rect = cb->rect();
            opt.editable = cb->isEditable();
            opt.frame = cb->hasFrame();
            QRect field = style->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, cb);
            QString text = cb->isEditable() ? cb->lineEdit()->text() : cb->currentText();
            // The style draws the text a pixel in from either side of the field.
            Fits(c, text, QFontMetrics(cb->font()).horizontalAdvance(text) + 2, field.width() - cut);
            break;
        }
        case ControlKind::Memo: {
            // A memo that wraps its lines shows every word; one that does not must hold each line.
            auto* pt = static_cast<QPlainTextEdit*>(w);
            if (pt->lineWrapMode() != QPlainTextEdit::NoWrap) break;
            QFontMetrics fm(pt->font());
            const int room = pt->viewport()->width() - 2 * static_cast<int>(pt->document()->documentMargin()) - cut;
            const QStringList lines = pt->toPlainText().split('\n');
            for (int i = 0; i < lines.size(); ++i)
                Fits(c, lines[i], fm.horizontalAdvance(lines[i]), room, "line " + std::to_string(i));
            break;
        }
        case ControlKind::ListView: CheckTree(c, static_cast<QTreeWidget*>(w)); break;
        case ControlKind::StringGrid:
        case ControlKind::DBGrid: CheckTable(c, static_cast<QTableWidget*>(w)); break;
        default: break;
        }
    }

    static int LineEditRoom(QLineEdit* le) {
        QStyleOptionFrame opt;
        opt.initFrom(le);
        opt.rect = le->rect();
        opt.lineWidth = le->hasFrame() ? le->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, le) : 0;
        QRect r = le->style()->subElementRect(QStyle::SE_LineEditContents, &opt, le);
        QMargins m = le->textMargins();
        return r.width() - m.left() - m.right() - 4;  // QLineEdit keeps 2 pixels on either side
    }

    // A column no wider than the margins its text is drawn between shows none of it: a spacer, or data
    // the person is not meant to read. Any wider column shows its text, and must show it whole (a mark
    // column of 4 pixels shows a sliver of its "X").
    static bool ShowsNothing(int column_width, int margins) { return column_width <= margins; }
    // Columns of this width or more, wholly beyond a list's edge, are meant to be scrolled to.
    static constexpr int kScrolledColumn = 6;

    int TextMargin(QWidget* w) const { return w->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1; }

    // The width of column i that the view shows for a text of that alignment: a column running past
    // the view's edge is cut, and a text aligned to the right (or centred) goes with its hidden end.
    // A list with columns wholly beyond its edge is meant to be scrolled sideways: the column at the
    // edge is read once scrolled to, and counts as whole.
    static int ShownWidth(const QHeaderView* h, int i, int view_width, int alignment = Qt::AlignLeft) {
        const int left = h->sectionViewportPosition(i);
        const int right = left + h->sectionSize(i);
        if (left < 0 || right > view_width) {
            for (int k = 0; k < h->count(); ++k)
                if (h->sectionSize(k) >= kScrolledColumn && h->sectionViewportPosition(k) >= view_width)
                    return h->sectionSize(i);
        }
        const int horizontal = alignment & Qt::AlignHorizontal_Mask;
        if ((left < 0 || right > view_width) && horizontal != 0 && !(horizontal & Qt::AlignLeft)) return 0;
        return std::min(right, view_width) - std::max(left, 0);
    }

    // padding: the pixels the header draws beside a title's text.
    void CheckHeader(const ui::Control& c, QHeaderView* h, int view_width, int padding,
                     const std::function<QString(int)>& title) {
        if (!h || h->isHidden()) return;
        QFontMetrics fm(h->font());
        for (int i = 0; i < h->count(); ++i) {
            if (ShowsNothing(h->sectionSize(i), padding) || h->isSectionHidden(i)) continue;
            QString t = title(i);
            Fits(c, t, fm.horizontalAdvance(t) + padding, ShownWidth(h, i, view_width), "heading");
        }
    }

    void CheckTree(const ui::Control& c, QTreeWidget* tw) {
        QRect view = tw->viewport()->rect();
        QHeaderView* h = tw->header();
        CheckHeader(c, h, view.width(), 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h),
                    [tw](int i) { return tw->headerItem()->text(i); });
        const int margin = TextMargin(tw);
        for (int r = 0; r < tw->topLevelItemCount(); ++r) {
            QTreeWidgetItem* it = tw->topLevelItem(r);
            if (!tw->visualItemRect(it).intersects(view)) continue;
            for (int col = 0; col < tw->columnCount(); ++col) {
                if (ShowsNothing(tw->columnWidth(col), 2 * margin)) continue;
                QFont font = it->data(col, Qt::FontRole).isValid() ? it->font(col) : tw->font();
                Fits(c, it->text(col), QFontMetrics(font).horizontalAdvance(it->text(col)) + 2 * margin,
                     ShownWidth(tw->header(), col, view.width(), it->textAlignment(col)),
                     "row " + std::to_string(r) + " column " + std::to_string(col));
            }
        }
    }

    void CheckTable(const ui::Control& c, QTableWidget* tw) {
        QRect view = tw->viewport()->rect();
        // The titles are written as the cells are (GridHeader).
        CheckHeader(c, tw->horizontalHeader(), view.width(), kCellMargin, [tw](int i) {
            QTableWidgetItem* item = tw->horizontalHeaderItem(i);
            return item ? item->text() : QString();
        });
        for (int r = 0; r < tw->rowCount(); ++r) {
            for (int col = 0; col < tw->columnCount(); ++col) {
                QTableWidgetItem* it = tw->item(r, col);
                if (!it || !tw->visualItemRect(it).intersects(view)) continue;
                const int horizontal = it->textAlignment() & Qt::AlignHorizontal_Mask;
                const int margin = horizontal && !(horizontal & Qt::AlignLeft) ? 2 * kCellMargin : kCellMargin;
                if (ShowsNothing(tw->columnWidth(col), margin)) continue;
                QFont font = it->data(Qt::FontRole).isValid() ? it->font() : tw->font();
                Fits(c, it->text(), QFontMetrics(font).horizontalAdvance(it->text()) + margin,
                     ShownWidth(tw->horizontalHeader(), col, view.width(), it->textAlignment()),
                     "row " + std::to_string(r) + " column " + std::to_string(col));
            }
        }
    }

    void CheckContrast(const ui::Control& c, QWidget* w) {
        QPalette::ColorRole fg = QPalette::WindowText, bg = QPalette::Window;
        switch (c.Kind()) {
        case ControlKind::Label:
        case ControlKind::Panel:
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
        case ControlKind::GroupBox: break;
        case ControlKind::Button: fg = QPalette::ButtonText; bg = QPalette::Button; break;
        case ControlKind::Edit:
        case ControlKind::ComboBox: fg = QPalette::Text; bg = QPalette::Base; break;
        default: return;
        }
        if (c.Text().empty()) return;
        QColor text = w->palette().color(fg);
        QColor back = BackgroundOf(w, bg);
        double ratio = Ratio(text, back);
        if (ratio < kMinContrast)
            Fail(c, "text " + Utf8(text.name()) + " on " + Utf8(back.name()) + " is hard to read (contrast " +
                        std::to_string(ratio).substr(0, 4) + ")");
    }

    static bool IsContainer(const ui::Control& c) {
        return c.Kind() == ControlKind::Panel || c.Kind() == ControlKind::GroupBox;
    }
    // A panel that shows controls of its own (not a bare panel drawn as a line or a frame).
    static bool HoldsControls(const ui::Control& c) {
        return IsContainer(c) && std::any_of(c.Children().begin(), c.Children().end(),
                                             [](const ui::Control* k) { return k->IsShowing(); });
    }

    // Siblings overlap as the model stacks them: a later one above an earlier one. And a panel shown over
    // its siblings covers them: a plain control standing over a panel of controls it overlaps was made
    // in the wrong order (the panel would be read through it).
    void CheckStacking(const ui::Control& parent) {
        std::vector<ui::Control*> kids;
        for (ui::Control* k : parent.Children())
            if (k->IsShowing() && host_.WidgetOf(*k)) kids.push_back(k);
        for (size_t i = 0; i < kids.size(); ++i) {
            QWidget* a = host_.WidgetOf(*kids[i]);
            for (size_t j = i + 1; j < kids.size(); ++j) {
                QWidget* b = host_.WidgetOf(*kids[j]);
                if (a->parentWidget() != b->parentWidget() || !Visible(a).intersects(Visible(b))) continue;
                const QObjectList& order = a->parentWidget()->children();
                if (order.indexOf(a) > order.indexOf(b))
                    Fail(*kids[i], "is drawn over " + NameOf(*kids[j]) + ", which was made after it");
                else if (HoldsControls(*kids[i]) && !IsContainer(*kids[j]))
                    Fail(*kids[j], "stands over the panel " + NameOf(*kids[i]) + " " + RectText(Visible(a)));
            }
        }
        for (ui::Control* k : kids) CheckStacking(*k);
    }

    QtHost& host_;
    ui::Form& form_;
    QRect client_;
    std::vector<std::string> problems_;
};

}  // namespace

double ContrastRatio(unsigned a, unsigned b) { return Ratio(ToQColor(a), ToQColor(b)); }

std::vector<std::string> LinesOutOfView(const ui::Memo& memo) {
    QtHost* host = QtHost::Current();
    if (!host) return {"no Qt host draws the memo"};
    host->Flush();
    auto* pt = qobject_cast<QPlainTextEdit*>(host->WidgetOf(memo));
    if (!pt) return {"the memo is not drawn by the Qt host"};
    std::vector<std::string> hidden;
    const QRect view = pt->viewport()->rect();
    for (QTextBlock b = pt->document()->begin(); b.isValid(); b = b.next()) {
        if (b.text().isEmpty()) continue;
        QTextCursor first(b), last(b);
        last.movePosition(QTextCursor::EndOfBlock);
        if (!view.contains(pt->cursorRect(first)) || !view.contains(pt->cursorRect(last))) hidden.push_back(Utf8(b.text()));
    }
    return hidden;
}

std::vector<std::string> CheckScreen(ui::Form& form) {
    QtHost* host = QtHost::Current();
    if (!host) return {"no Qt host draws the form"};
    host->Flush();
    return Checker(*host, form).Run();
}

}  // namespace qt
