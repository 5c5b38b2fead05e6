#include "platform/qt/testing/report_check.h"

#include <QImage>
#include <QPainter>
#include <cstdio>

#include "platform/qt/report_render.h"
#include "platform/text/encoding.h"

namespace qt {

namespace {

constexpr double kDotsPerMm = 600 / 25.4;
constexpr double kRoomMm = 6;     // drawn around the field, where ink past it would show
constexpr double kEdgeMm = 0.04;  // ink this near the field's edge is cut there

std::string Mm(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", v);
    return b;
}

// The columns of the page, in mm, over which the item's ink lies, drawn alone; false when it draws none.
bool InkOf(const report::Item& item, double& left, double& right) {
    report::Page alone;
    alone.Items = {item};
    const double x0 = item.Left - kRoomMm, y0 = item.Top - 1;
    const double w = item.Width + 2 * kRoomMm, h = item.TextFont.Size * 25.4 / 72 * 2 + 2;
    QImage image(static_cast<int>(w * kDotsPerMm), static_cast<int>(h * kDotsPerMm), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.translate(-x0 * kDotsPerMm, -y0 * kDotsPerMm);
        DrawReportPage(painter, alone, kDotsPerMm);
    }
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 192) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    if (first < 0) return false;
    left = x0 + first / kDotsPerMm;
    right = x0 + (last + 1) / kDotsPerMm;
    return true;
}

}  // namespace

std::vector<std::string> CheckReport(const report::Document& doc) {
    std::vector<std::string> faults;
    for (const report::Page& page : doc.Pages)
        for (const report::Item& item : page.Items) {
            if (item.Kind != report::ItemKind::Text || item.Width <= 0 || item.Text.empty()) continue;
            double left = 0, right = 0;
            if (!InkOf(item, left, right)) continue;
            const double from = item.Left, to = item.Left + item.Width;
            // A text runs out of its field on the side it grows to: the left of a right-aligned one.
            const bool growsLeft = item.Align != report::Alignment::Left, growsRight = item.Align != report::Alignment::Right;
            std::string wrong;
            if (left < from - kEdgeMm || right > to + kEdgeMm)
                wrong = "reaches " + Mm(std::max(from - left, right - to)) + " mm out of its field";
            else if ((growsLeft && left < from + kEdgeMm) || (growsRight && right > to - kEdgeMm))
                wrong = "is cut by its field";
            if (!wrong.empty())
                faults.push_back(item.Name + " \"" + text::ToUtf8(item.Text) + "\" on page " +
                                 std::to_string(page.Number) + " " + wrong + " (" + Mm(from) + " to " + Mm(to) +
                                 " mm, its ink " + Mm(left) + " to " + Mm(right) + " mm)");
        }
    return faults;
}

}  // namespace qt
