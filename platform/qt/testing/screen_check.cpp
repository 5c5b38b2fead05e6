#include "platform/qt/testing/screen_check.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QAbstractTextDocumentLayout>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>

#include "platform/qt/host.h"
#include "platform/qt/impl.h"
#include "platform/qt/testing/framed_display.h"
#include "platform/qt/testing/ink.h"
#include "platform/qt/testing/screen_session.h"
#include "platform/qt/widgets.h"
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

// Each Turkish letter and the Latin letter it is built on.
constexpr std::pair<char16_t, char16_t> kTurkishLetters[] = {
    {u'\u0130', u'I'}, {u'\u0131', u'i'}, {u'\u015E', u'S'}, {u'\u015F', u's'}, {u'\u011E', u'G'}, {u'\u011F', u'g'},
    {u'\u00C7', u'C'}, {u'\u00E7', u'c'}, {u'\u00D6', u'O'}, {u'\u00F6', u'o'}, {u'\u00DC', u'U'}, {u'\u00FC', u'u'}};

char16_t BaseOf(char16_t letter) {
    for (const auto& [turkish, latin] : kTurkishLetters)
        if (turkish == letter) return latin;
    return 0;
}

// A glyph as the face draws it alone from a pen position on a whole pixel: its advance and the columns
// its ink covers, counted from the pen.
struct Drawn {
    int advance = 0, left = 0, right = 0;
};

Drawn Draw(const QRawFont& font, quint32 glyph) {
    const int em = std::max(4, qRound(font.pixelSize()));
    QImage image(4 * em, 3 * em, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes({glyph});
    run.setPositions({QPointF(0, 0)});
    {
        QPainter p(&image);
        p.setPen(Qt::black);
        p.drawGlyphRun(QPointF(em, 2 * em), run);
    }
    Drawn d;
    d.advance = qRound(font.advancesForGlyphIndexes({glyph}).value(0).x());
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qAlpha(image.pixel(x, y)) >= 64) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    if (first >= 0) {
        d.left = first - em;
        d.right = last + 1 - em;
    }
    return d;
}

std::string Quoted(char16_t c) { return "\"" + QString(QChar(c)).toStdString() + "\""; }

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
        Settle(window);
        int strip = 0;
        if (QWidget* sip = host_.SipStripOf(form_); sip && sip->isVisible()) strip = sip->height();
        client_ = ClientOnScreen(window) & QRect(0, 0, window->width(), window->height() - strip);
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) CheckFrame(window);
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

    // Of the window's client area (in its own coordinates) the part a person sees on the screen: under a
    // window manager where it put the window; offscreen (no frame drawn, though one is reported) where
    // the host would put it inside a frame kFrame... wide.
    QRect ClientOnScreen(QWidget* window) {
        const QRect screen = window->screen() ? window->screen()->availableGeometry() : QRect(QPoint(0, 0), window->size());
        const QMargins frame(kFrameLeft, kFrameTop, kFrameRight, kFrameBottom);
        QPoint origin;
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
            origin = window->geometry().topLeft();
            const QRect f = window->frameGeometry(), g = window->geometry();
            const QMargins real(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
            if (real.left() > frame.left() || real.top() > frame.top() || real.right() > frame.right() ||
                real.bottom() > frame.bottom())
                problems_.push_back("the window manager's frame (" + std::to_string(real.left()) + ", " +
                                    std::to_string(real.top()) + ", " + std::to_string(real.right()) + ", " +
                                    std::to_string(real.bottom()) +
                                    ") is wider than the one windows without a frame are measured with");
        } else if (window->isMaximized()) {
            origin = screen.topLeft() + QPoint(frame.left(), frame.top());
        } else {
            origin = PlaceClient(screen, QPoint(form_.Left(), form_.Top()), window->size(), frame);
        }
        return (QRect(origin, window->size()) & screen).translated(-origin);
    }

    // Under a window manager, the frame it drew: on the screen (a border beside a client as wide as the
    // screen aside), over no other window's title bar, and one soft-input strip on the screen.
    void CheckFrame(QWidget* window) {
        const QRect screen = window->screen()->geometry();
        const QRect frame = window->frameGeometry(), client = window->geometry();
        QRect allowed = screen;
        if (client.left() == screen.left() && client.right() == screen.right())
            allowed.adjust(-(client.left() - frame.left()), 0, frame.right() - client.right(), 0);
        if (!allowed.contains(frame))
            problems_.push_back("the window's frame " + RectText(frame) + " leaves the screen " + RectText(screen));
        int strips = 0;
        for (QWidget* other : QApplication::topLevelWidgets()) {
            if (!other->isVisible()) continue;
            for (QWidget* strip : other->findChildren<QWidget*>(QStringLiteral("SIP"), Qt::FindDirectChildrenOnly)) {
                if (!strip->isVisible()) continue;
                ++strips;
                const QRect r(strip->mapToGlobal(QPoint(0, 0)), strip->size());
                if (!screen.contains(r)) problems_.push_back("the soft-input strip " + RectText(r) + " leaves the screen");
            }
            if (other == window || other->frameGeometry() == other->geometry()) continue;
            const QRect f = other->frameGeometry(), g = other->geometry();
            const QRect title(f.left(), f.top(), f.width(), g.top() - f.top());
            if (client.intersects(title))
                problems_.push_back("the window covers the title bar of \"" + Utf8(other->windowTitle()) + "\" " +
                                    RectText(title));
        }
        if (strips > 1) problems_.push_back(std::to_string(strips) + " soft-input strips show");
        if (frame != client) CheckTitle(window, frame.width());
    }

    // The window's title in the window manager's bar (which cuts a longer one short).
    void CheckTitle(QWidget* window, int frame_width) {
        const TitleBar bar = TitleBarOf(window->screen()->geometry().width());
        QFont face(QStringLiteral("sans"));
        face.setBold(true);
        // The window manager sizes its face by the screen's own dots per inch.
        face.setPointSizeF(bar.points * window->screen()->physicalDotsPerInch() / window->screen()->logicalDotsPerInch());
        face.setHintingPreference(QFont::PreferNoHinting);
        const int need = static_cast<int>(std::ceil(QFontMetricsF(face).horizontalAdvance(window->windowTitle())));
        const int room = frame_width - bar.beside_title;
        if (need > room)
            problems_.push_back("the title \"" + Utf8(window->windowTitle()) + "\" needs " + std::to_string(need) +
                                " pixels of the title bar, which has " + std::to_string(room));
    }

    // The width of a text in a font, and what is wrong with its Turkish letters.
    int Advance(const ui::Control& c, const QFont& font, const QString& text, const std::string& part = "") {
        CheckLetters(c, font, text, part);
        return QFontMetrics(font).horizontalAdvance(text);
    }

    void CheckLetters(const ui::Control& c, const QFont& font, const QString& text, const std::string& part = "") {
        for (QChar ch : text) {
            if (!BaseOf(ch.unicode())) continue;
            const std::pair<QString, char16_t> key{font.key(), ch.unicode()};
            auto it = letter_faults_.find(key);
            if (it == letter_faults_.end()) it = letter_faults_.emplace(key, LetterFault(QRawFont::fromFont(font), ch.unicode())).first;
            if (it->second.empty() || !reported_letters_.insert({&c, ch.unicode()}).second) continue;
            Fail(c, (part.empty() ? "" : part + " ") + "\"" + Utf8(text) + "\": " + Quoted(ch.unicode()) + " " + it->second);
        }
    }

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
        const QRect r = InClient(w);
        const int slack = Slack(c);
        auto outside = [&](const QRect& outer) { return !outer.adjusted(-slack, -slack, slack, slack).contains(r); };
        if (c.Parent() && c.Parent() != &form_) {
            if (QWidget* p = host_.WidgetOf(*c.Parent()); p && outside(InClient(p))) {
                Fail(c, RectText(r) + " reaches outside its parent " + NameOf(*c.Parent()) + " " + RectText(InClient(p)));
                return;
            }
        }
        // A panel or a rule running on past the client area's right or bottom edge hides nothing of
        // itself; what a panel holds is checked on its own.
        QRect client = client_;
        if (IsContainer(c) || c.Kind() == ControlKind::Shape || c.Kind() == ControlKind::Bevel)
            client.setBottomRight(QPoint(std::max(client.right(), r.right()), std::max(client.bottom(), r.bottom())));
        if (outside(client)) Fail(c, RectText(r) + " reaches outside the client area " + RectText(client_));
    }

    // How far a control may stand past its parent or the client area without hiding anything of it.
    static int Slack(const ui::Control& c) {
        switch (c.Kind()) {
        // Their frames show cut by any pixel.
        case ControlKind::Button:
        case ControlKind::Edit:
        case ControlKind::Memo:
        case ControlKind::ComboBox:
        case ControlKind::DBNavigator: return 0;
        default: return kFrameSlack;
        }
    }

    // A rule of dashes or equal signs fills its column: cut, it still reads as a rule.
    static bool IsRule(const QString& text) {
        return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar ch) { return ch == '-' || ch == '=' || ch == '_'; });
    }

    // How a text too long for its room shows: ending in "…" where it is cut (the person sees that
    // something follows), or cut off bare, a part of it passing for the whole (the end of a figure
    // for all of it).
    enum class Cut { Marked, Bare };

    void Fits(const ui::Control& c, const QString& text, int needed, int room, const std::string& part = "",
              Cut cut = Cut::Bare) {
        if (text.isEmpty() || needed <= room || (!part.empty() && IsRule(text))) return;
        const std::string what = (part.empty() ? "" : part + " ") + "\"" + Utf8(text) + "\" ";
        const std::string pixels = "needs " + std::to_string(needed) + " pixels, has " + std::to_string(room);
        Fail(c, what + (cut == Cut::Marked ? pixels : "is cut without a sign: " + pixels));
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
            const QStringList lines = LabelLines(l);
            for (const QString& line : lines) {
                if (l->wordWrap())
                    CheckLetters(c, l->font(), line);
                else
                    Fits(c, line, Advance(c, l->font(), line), l->contentsRect().width() - cut);
            }
            CheckLineHeights(c, l, lines);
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
            if (c.Kind() != ControlKind::Button) opt.rect.setLeft(MarkShift(b));
            const QStyle::SubElement part = c.Kind() == ControlKind::Button     ? QStyle::SE_PushButtonContents
                                            : c.Kind() == ControlKind::CheckBox ? QStyle::SE_CheckBoxContents
                                                                                : QStyle::SE_RadioButtonContents;
            QRect room = style->subElementRect(part, &opt, b);
            Fits(c, b->text(), Advance(c, b->font(), b->text()), room.width() - cut);
            if (c.Kind() == ControlKind::Button) break;
            // The box or circle shows whole.
            const QRect mark = style->subElementRect(c.Kind() == ControlKind::CheckBox ? QStyle::SE_CheckBoxIndicator
                                                                                       : QStyle::SE_RadioButtonIndicator,
                                                     &opt, b)
                                   .translated(InClient(b).topLeft());
            if (!Visible(b).contains(mark)) Fail(c, "shows its mark " + RectText(mark) + " cut to " + RectText(Visible(b) & mark));
            break;
        }
        case ControlKind::GroupBox: {
            auto* g = static_cast<QGroupBox*>(w);
            Fits(c, g->title(), Advance(c, g->font(), g->title()) + 16, visible_width);
            break;
        }
        case ControlKind::Edit: {
            // The host's edit ends a text it cannot hold in "…" while the person is not in it, and in
            // it scrolls the text with the cursor the person moves; an edit its parent cuts is cut bare.
            auto* le = static_cast<QLineEdit*>(w);
            const bool marked = cut == 0 && dynamic_cast<FormEdit*>(le);
            Fits(c, le->displayText(), Advance(c, le->font(), le->displayText()), LineEditRoom(le) - cut, "",
                 marked ? Cut::Marked : Cut::Bare);
            InkInside(c, le->displayText(), ink::OfEdit(le), "field");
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
            Fits(c, text, Advance(c, cb->font(), text) + 2, field.width() - cut);
            InkInside(c, text,
                      cb->isEditable() && cb->lineEdit() ? ink::OfEdit(cb->lineEdit()) : ink::OfCombo(cb, field, text),
                      "field");
            break;
        }
        case ControlKind::Memo: {
            // A memo that wraps its lines shows every word; one that does not must hold each line.
            auto* pt = static_cast<QPlainTextEdit*>(w);
            CheckMemoLines(c, pt);
            if (pt->lineWrapMode() != QPlainTextEdit::NoWrap) break;
            const int room = pt->viewport()->width() - 2 * static_cast<int>(pt->document()->documentMargin()) - cut;
            const QStringList lines = pt->toPlainText().split('\n');
            for (int i = 0; i < lines.size(); ++i) {
                const std::string where = "line " + std::to_string(i);
                Fits(c, lines[i], Advance(c, pt->font(), lines[i], where), room, where);
            }
            break;
        }
        case ControlKind::ListView: CheckTree(c, static_cast<QTreeWidget*>(w)); break;
        case ControlKind::StringGrid:
        case ControlKind::DBGrid: CheckTable(c, static_cast<QTableWidget*>(w)); break;
        default: break;
        }
    }

    // The lines a label draws, a line spacing apart: those of its text, each wrapped when it wraps.
    static QStringList LabelLines(QLabel* l) {
        const QStringList paragraphs = l->text().split(QLatin1Char('\n'));
        if (!l->wordWrap()) return paragraphs;
        QStringList lines;
        for (const QString& paragraph : paragraphs) {
            QTextLayout layout(paragraph, l->font());
            QTextOption option;
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(std::max(1, l->contentsRect().width()));
                lines.push_back(paragraph.mid(line.textStart(), line.textLength()));
            }
            layout.endLayout();
            if (paragraph.isEmpty()) lines.push_back(QString());
        }
        return lines;
    }

    // Each line's ink (its accents and cedillas) inside the label, and apart from the next line's: the
    // drawn height against the box.
    void CheckLineHeights(const ui::Control& c, QLabel* l, const QStringList& lines) {
        if (l->text().trimmed().isEmpty()) return;
        const QFontMetrics fm(l->font());
        const int step = fm.lineSpacing();
        const QRect r = l->contentsRect();
        const int block = (static_cast<int>(lines.size()) - 1) * step + fm.height();
        int top = r.top();
        if (l->alignment() & Qt::AlignVCenter) top += (r.height() - block) / 2;
        if (l->alignment() & Qt::AlignBottom) top = r.bottom() + 1 - block;
        int previous_bottom = std::numeric_limits<int>::min();
        int ink_top = std::numeric_limits<int>::max(), ink_bottom = std::numeric_limits<int>::min();
        for (int i = 0; i < lines.size(); ++i) {
            if (lines[i].trimmed().isEmpty()) continue;
            const QRect ink = fm.tightBoundingRect(lines[i]).translated(0, top + fm.ascent() + i * step);
            if (ink.top() <= previous_bottom + 1)
                Fail(c, "line " + std::to_string(i) + " \"" + Utf8(lines[i]) + "\" touches the line above it");
            previous_bottom = ink.bottom();
            ink_top = std::min(ink_top, ink.top());
            ink_bottom = std::max(ink_bottom, ink.bottom());
        }
        if (ink_top < 0 || ink_bottom >= l->height())
            Fail(c, "\"" + Utf8(l->text()) + "\" is drawn over rows " + std::to_string(ink_top) + " to " +
                        std::to_string(ink_bottom) + ", its box over 0 to " + std::to_string(l->height() - 1));
    }

    // No line of a memo, as its document lays them out, touches the line above it.
    void CheckMemoLines(const ui::Control& c, QPlainTextEdit* pt) {
        const QFontMetrics fm(pt->font());
        int previous_bottom = std::numeric_limits<int>::min(), row = 0;
        // A plain text's layout gives each block's height, not its place: the blocks stand one under
        // the other.
        double block_top = 0;
        for (QTextBlock b = pt->document()->begin(); b.isValid(); b = b.next()) {
            const QTextLayout* layout = b.layout();
            const double height = pt->document()->documentLayout()->blockBoundingRect(b).height();
            for (int i = 0; layout && i < layout->lineCount(); ++i, ++row) {
                const QTextLine line = layout->lineAt(i);
                const QString text = b.text().mid(line.textStart(), line.textLength());
                if (text.trimmed().isEmpty()) continue;
                const int baseline = qRound(block_top + line.y() + line.ascent());
                const QRect ink = fm.tightBoundingRect(text).translated(0, baseline);
                if (ink.top() <= previous_bottom + 1)
                    Fail(c, "line " + std::to_string(row) + " \"" + Utf8(text) + "\" touches the line above it");
                previous_bottom = ink.bottom();
            }
            block_top += height;
        }
    }

    // A line's ink, its accents and cedillas, inside the row or field (box) that clips it.
    void InkInside(const ui::Control& c, const QString& text, const ink::Line& line, const std::string& box,
                   const std::string& part = "") {
        if (text.trimmed().isEmpty() || (line.ink_top >= line.first && line.ink_bottom <= line.last)) return;
        Fail(c, (part.empty() ? "" : part + " ") + "\"" + Utf8(text) + "\" is drawn over rows " +
                    std::to_string(line.ink_top) + " to " + std::to_string(line.ink_bottom) + ", its " + box + " over " +
                    std::to_string(line.first) + " to " + std::to_string(line.last));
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

    // padding: the pixels the header draws beside a title's text; elides: whether it ends a title too
    // long for its section in "…" (a list's) or cuts it bare (a grid's).
    void CheckHeader(const ui::Control& c, QHeaderView* h, int view_width, int padding,
                     const std::function<QString(int)>& title, bool elides) {
        if (!h || h->isHidden()) return;
        for (int i = 0; i < h->count(); ++i) {
            if (ShowsNothing(h->sectionSize(i), padding) || h->isSectionHidden(i)) continue;
            QString t = title(i);
            const int shown = ShownWidth(h, i, view_width);
            const bool marked = elides && h->textElideMode() != Qt::ElideNone && shown == h->sectionSize(i);
            Fits(c, t, Advance(c, h->font(), t, "heading") + padding, shown, "heading", marked ? Cut::Marked : Cut::Bare);
        }
    }

    // Of a list's rows and cells the part its parents and the client area leave on screen, counted
    // from the list's left edge.
    QRect ShownView(QWidget* viewport) const {
        QRect view = viewport->rect();
        const QRect shown = Visible(viewport);
        view.setWidth(shown.isEmpty() ? 0 : std::clamp(shown.right() + 1 - InClient(viewport).left(), 0, view.width()));
        return view;
    }

    void CheckTree(const ui::Control& c, QTreeWidget* tw) {
        const QRect view = ShownView(tw->viewport());
        QHeaderView* h = tw->header();
        CheckHeader(c, h, view.width(), 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h),
                    [tw](int i) { return tw->headerItem()->text(i); }, true);
        const int margin = TextMargin(tw);
        for (int r = 0; r < tw->topLevelItemCount(); ++r) {
            QTreeWidgetItem* it = tw->topLevelItem(r);
            if (!tw->visualItemRect(it).intersects(view)) continue;
            // A row whose first cell runs across it writes that cell over the whole header.
            const bool across = tw->isFirstColumnSpanned(r, QModelIndex());
            for (int col = 0; col < (across ? 1 : tw->columnCount()); ++col) {
                if (!across && ShowsNothing(tw->columnWidth(col), 2 * margin)) continue;
                QFont font = it->data(col, Qt::FontRole).isValid() ? it->font(col) : tw->font();
                const std::string where = "row " + std::to_string(r) + " column " + std::to_string(col);
                // The view ends a text its column cannot hold in "…"; a column running past the
                // view's edge is cut bare, unless a scroll bar under the rows says more lies beside.
                const int whole = across ? h->length() : tw->columnWidth(col);
                const int left = across ? -h->offset() : 0;
                const int shown = across ? std::min(left + whole, view.width()) - std::max(left, 0)
                                         : ShownWidth(h, col, view.width(), it->textAlignment(col));
                const bool marked = tw->textElideMode() != Qt::ElideNone &&
                                    (shown == whole || tw->horizontalScrollBar()->isVisible());
                Fits(c, it->text(col), Advance(c, font, it->text(col), where) + 2 * margin, shown, where,
                     marked ? Cut::Marked : Cut::Bare);
                const int vertical = it->textAlignment(col) & Qt::AlignVertical_Mask;
                CellHeight(c, tw, tw->model()->index(r, col), it->text(col), font,
                           vertical & Qt::AlignVCenter  ? ink::Rows::Centred
                           : vertical & Qt::AlignBottom ? ink::Rows::Bottom
                                                        : ink::Rows::Top,
                           where);
            }
        }
    }

    // A cell's ink inside its row: its accents and cedillas are not cut by the row's height.
    void CellHeight(const ui::Control& c, QAbstractItemView* view, const QModelIndex& index, const QString& text,
                    const QFont& font, ink::Rows rows, const std::string& where) {
        if (text.trimmed().isEmpty()) return;
        if (const auto line = ink::OfCell(view, index, rows, font)) InkInside(c, text, *line, "row", where);
    }

    void CheckTable(const ui::Control& c, QTableWidget* tw) {
        const QRect view = ShownView(tw->viewport());
        // The titles are written as the cells are (GridHeader).
        CheckHeader(c, tw->horizontalHeader(), view.width(), kCellMargin, [tw](int i) {
            QTableWidgetItem* item = tw->horizontalHeaderItem(i);
            return item ? item->text() : QString();
        }, false);
        for (int r = 0; r < tw->rowCount(); ++r) {
            for (int col = 0; col < tw->columnCount(); ++col) {
                QTableWidgetItem* it = tw->item(r, col);
                if (!it || !tw->visualItemRect(it).intersects(view)) continue;
                const int horizontal = it->textAlignment() & Qt::AlignHorizontal_Mask;
                const bool left = !horizontal || (horizontal & Qt::AlignLeft);
                const int margin = left ? kCellMargin : 2 * kCellRightMargin;
                if (ShowsNothing(tw->columnWidth(col), std::max(margin, kCellNoText + 1))) continue;
                QFont font = it->data(Qt::FontRole).isValid() ? it->font() : tw->font();
                const std::string where = "row " + std::to_string(r) + " column " + std::to_string(col);
                const int needed = Advance(c, font, it->text(), where) + margin;
                const int room = ShownWidth(tw->horizontalHeader(), col, view.width(), it->textAlignment());
                Fits(c, it->text(), needed, room, where);
                CellHeight(c, tw, tw->model()->index(r, col), it->text(), font, ink::Rows::Centred, where);
                // A text that fits keeps a pixel of the cell free before the line at its right, where
                // the cell has a pixel to spare at either side of it (the face's tight box reaches a
                // pixel past the ink it draws).
                const QRect ink = QFontMetrics(font).tightBoundingRect(it->text());
                const int inner = tw->visualItemRect(it).width();
                if (left && tw->showGrid() && needed <= room && !it->text().isEmpty() && room == tw->columnWidth(col) &&
                    kCellMargin + ink.right() >= inner && ink.width() + 1 <= inner)
                    Fail(c, where + " \"" + Utf8(it->text()) + "\" touches the line at the right of its cell");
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
    // Two buttons side by side keep a pixel between their frames (drawn kButtonInset in from their
    // edges).
    void CheckApart(const ui::Control& first, QWidget* a, const ui::Control& second, QWidget* b) {
        if (first.Kind() != ControlKind::Button || second.Kind() != ControlKind::Button) return;
        const int in = kButtonInset;
        const QRect frame_a = a->geometry().adjusted(in, in, -in, -in), frame_b = b->geometry().adjusted(in, in, -in, -in);
        if (frame_a.adjusted(-1, -1, 1, 1).intersects(frame_b))
            Fail(first, "touches " + NameOf(second) + " " + RectText(b->geometry()));
    }

    void CheckStacking(const ui::Control& parent) {
        std::vector<ui::Control*> kids;
        for (ui::Control* k : parent.Children())
            if (k->IsShowing() && host_.WidgetOf(*k)) kids.push_back(k);
        for (size_t i = 0; i < kids.size(); ++i) {
            QWidget* a = host_.WidgetOf(*kids[i]);
            for (size_t j = i + 1; j < kids.size(); ++j) {
                QWidget* b = host_.WidgetOf(*kids[j]);
                if (a->parentWidget() == b->parentWidget()) CheckApart(*kids[i], a, *kids[j], b);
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
    std::map<std::pair<QString, char16_t>, std::string> letter_faults_;
    std::set<std::pair<const ui::Control*, char16_t>> reported_letters_;
};

}  // namespace

std::string LetterFault(const QRawFont& font, char16_t letter) {
    const char16_t base = BaseOf(letter);
    if (!base) return "";
    const QList<quint32> glyphs = font.glyphIndexesForString(QString(QChar(letter)) + QChar(base));
    if (!font.supportsCharacter(QChar(letter)) || glyphs.size() != 2 || glyphs[0] == 0)
        return "is not in " + Utf8(font.familyName()) + ": it is drawn from another face";
    const Drawn drawn = Draw(font, glyphs[0]), latin = Draw(font, glyphs[1]);
    if (drawn.advance != latin.advance)
        return "is " + std::to_string(drawn.advance) + " pixels wide where " + Quoted(base) + " is " +
               std::to_string(latin.advance);
    if (std::abs(drawn.left - latin.left) > 1 || std::abs(drawn.right - latin.right) > 1)
        return "is drawn over columns " + std::to_string(drawn.left) + " to " + std::to_string(drawn.right - 1) +
               " of its " + std::to_string(drawn.advance) + "-pixel cell, " + Quoted(base) + " over " +
               std::to_string(latin.left) + " to " + std::to_string(latin.right - 1);
    return "";
}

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
