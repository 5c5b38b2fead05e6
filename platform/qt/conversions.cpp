// Between the model's values and Qt's: 1254 text, colours, alignment, and a memo's line ends and
// positions (the model joins lines with CR LF, the widget with one '\n').
#include <QColor>
#include <QString>
#include <string>

#include "platform/qt/impl.h"
#include "platform/text/encoding.h"

namespace qt {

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

}  // namespace qt
