#include "platform/qt/testing/ink.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <map>

namespace qt::ink {

namespace {

// Opens the view's own filling of a cell's style option (protected in Qt) to the check.
struct ViewAccess : QAbstractItemView {
    using QAbstractItemView::initViewItemOption;
};

// The rows of a line's ink, set on the line's top.
Line Set(const QFontMetrics& fm, const QString& text, int top, const QRect& clip) {
    const QRect ink = fm.tightBoundingRect(text).translated(0, top + fm.ascent());
    return Line{ink.top(), ink.bottom(), clip.top(), clip.bottom()};
}

}  // namespace

// The cell is painted alone into a picture taller than itself, grown on the sides that leave its text
// where the cell puts it: what the cell would clip shows.
std::optional<Line> OfCell(QAbstractItemView* view, const QModelIndex& index, Rows rows, const QFont& font) {
    const QRect cell = view->visualRect(index);
    if (cell.width() <= 0 || cell.height() <= 0) return std::nullopt;
    constexpr int kReach = 8;
    const int above = rows == Rows::Top ? 0 : rows == Rows::Centred ? kReach : 2 * kReach;
    QStyleOptionViewItem opt;
    void (QAbstractItemView::*init)(QStyleOptionViewItem*) const = &ViewAccess::initViewItemOption;
    (view->*init)(&opt);
    opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
    opt.rect = QRect(0, 0, cell.width(), cell.height() + 2 * kReach);
    QImage image(opt.rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        view->itemDelegateForIndex(index)->paint(&p, opt, index);
    }
    // The colour most pixels have is the cell's background; any other is ink.
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    const QRgb background =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })->first;
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    if (first < 0) return std::nullopt;
    first -= above;
    last -= above;
    // A text set on the cell's top edge is clipped by the picture's too: what its accents reach above
    // the line comes from the face.
    if (rows == Rows::Top) {
        const QFontMetrics fm(font);
        first = std::min(first, fm.ascent() + fm.tightBoundingRect(index.data().toString()).top());
    }
    return Line{first, last, 0, cell.height() - 1};
}

Line OfEdit(QLineEdit* le) {
    const QString text = le->displayText();
    QStyleOptionFrame opt;
    opt.initFrom(le);
    opt.rect = le->rect();
    opt.lineWidth = le->hasFrame() ? le->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, le) : 0;
    const QRect r = le->style()->subElementRect(QStyle::SE_LineEditContents, &opt, le).marginsRemoved(le->textMargins());
    const QFontMetrics fm(le->font());
    const int height = std::max(fm.boundingRect(text).height(), fm.height());
    int top = r.y() + (r.height() - height + 1) / 2;
    if (le->alignment() & Qt::AlignTop) top = r.y() + 1;
    if (le->alignment() & Qt::AlignBottom) top = r.y() + r.height() - height - 1;
    return Set(fm, text, top, r);
}

Line OfCombo(QComboBox* cb, const QRect& field, const QString& text) {
    const QFontMetrics fm(cb->font());
    return Set(fm, text, field.y() + qRound((field.height() - fm.height()) / 2.0), field);
}

}  // namespace qt::ink
