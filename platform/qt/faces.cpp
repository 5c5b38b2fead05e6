#include "platform/qt/faces.h"

#include <QFile>
#include <QFontDatabase>
#include <QRawFont>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "platform/qt/impl.h"
#include "platform/text/strings.h"

namespace qt {

namespace {

// Windows' faces by the Debian fonts drawn with the same widths (scripts/setup installs them). The
// desktop's "MS Sans Serif" and the terminal's default face are drawn as Tahoma, whose 8-point letters
// are as wide as theirs: the forms' pixel layouts then hold their texts as they did.
QString FamilyOf(const std::string& name) {
    static const std::pair<const char*, const char*> kFaces[] = {
        {"MS Sans Serif", "Tahoma"},           {"MS Shell Dlg", "Tahoma"},     {"MS Shell Dlg 2", "Tahoma"},
        {"Microsoft Sans Serif", "Tahoma"},    {"System", "Tahoma"},           {"", "Tahoma"},
        {"Times New Roman", "Liberation Serif"}, {"Arial", "Liberation Sans"}, {"Courier New", "Liberation Mono"}};
    for (const auto& [windows, debian] : kFaces)
        if (text::SameText(name, windows)) return QString::fromLatin1(debian);
    return Q(name);
}

// TrueType data is big-endian.
int U16(const QByteArray& d, qsizetype at) {
    return (static_cast<uint8_t>(d[at]) << 8) | static_cast<uint8_t>(d[at + 1]);
}
int S16(const QByteArray& d, qsizetype at) { return static_cast<int16_t>(U16(d, at)); }
uint32_t U32(const QByteArray& d, qsizetype at) {
    return (static_cast<uint32_t>(U16(d, at)) << 16) | static_cast<uint32_t>(U16(d, at + 2));
}
void Put16(QByteArray& d, qsizetype at, int v) {
    d[at] = static_cast<char>((v >> 8) & 0xFF);
    d[at + 1] = static_cast<char>(v & 0xFF);
}

struct Span {
    qsizetype at = 0, size = 0;
};

// The table of that tag, or an empty span.
Span TableOf(const QByteArray& d, const char (&tag)[5]) {
    if (d.size() < 12) return {};
    const int count = U16(d, 4);
    for (int i = 0; i < count && 12 + 16 * (i + 1) <= d.size(); ++i) {
        const qsizetype rec = 12 + 16 * i;
        if (d.mid(rec, 4) != QByteArray(tag, 4)) continue;
        const Span s{static_cast<qsizetype>(U32(d, rec + 8)), static_cast<qsizetype>(U32(d, rec + 12))};
        return s.at + s.size <= d.size() ? s : Span{};
    }
    return {};
}

struct Glyph {
    Span data;  // in the file
    int x_min = 0, y_min = 0, x_max = 0, y_max = 0;
    int Middle() const { return (x_min + x_max) / 2; }
};

bool ReadGlyph(const QByteArray& d, const Span& head, const Span& loca, const Span& glyf, quint32 id, Glyph& g) {
    const bool long_offsets = S16(d, head.at + 50) == 1;
    const qsizetype entry = loca.at + (long_offsets ? 4 : 2) * id;
    if (entry + (long_offsets ? 8 : 4) > loca.at + loca.size) return false;
    const qsizetype from = long_offsets ? U32(d, entry) : 2 * U16(d, entry);
    const qsizetype to = long_offsets ? U32(d, entry + 4) : 2 * U16(d, entry + 2);
    if (to - from < 10 || to > glyf.size) return false;
    g.data = {glyf.at + from, to - from};
    g.x_min = S16(d, g.data.at + 2);
    g.y_min = S16(d, g.data.at + 4);
    g.x_max = S16(d, g.data.at + 6);
    g.y_max = S16(d, g.data.at + 8);
    return true;
}

}  // namespace

QByteArray MendDottedCapitalI(const QByteArray& face) {
    const QRawFont raw(face, 16);
    if (!raw.isValid()) return face;
    const QList<quint32> ids = raw.glyphIndexesForString(QStringLiteral(u"I\u0130\u02D9"));
    if (ids.size() != 3 || std::count(ids.begin(), ids.end(), 0u) > 0) return face;
    const Span head = TableOf(face, "head"), loca = TableOf(face, "loca"), glyf = TableOf(face, "glyf"),
               maxp = TableOf(face, "maxp");
    if (head.size < 54 || !loca.size || !glyf.size || maxp.size < 32) return face;
    Glyph capital, dotted, dot;
    if (!ReadGlyph(face, head, loca, glyf, ids[0], capital) || !ReadGlyph(face, head, loca, glyf, ids[1], dotted) ||
        !ReadGlyph(face, head, loca, glyf, ids[2], dot))
        return face;
    // A face whose İ stands over the middle of its I is left as it is.
    if (std::abs(dotted.Middle() - capital.Middle()) * 8 <= capital.x_max - capital.x_min) return face;

    // İ: the I where it stands, and the dot accent over its middle, as high as the face's own İ reaches.
    const int dx = capital.Middle() - dot.Middle(), dy = dotted.y_max - dot.y_max;
    enum : int { kWords = 0x1, kOffsets = 0x2, kRound = 0x4, kMore = 0x20, kItsMetrics = 0x200 };
    const int mended[] = {-1,
                          std::min(capital.x_min, dot.x_min + dx),
                          std::min(capital.y_min, dot.y_min + dy),
                          std::max(capital.x_max, dot.x_max + dx),
                          std::max(capital.y_max, dot.y_max + dy),
                          kWords | kOffsets | kRound | kMore | kItsMetrics,
                          static_cast<int>(ids[0]),
                          0,
                          0,
                          kWords | kOffsets | kRound,
                          static_cast<int>(ids[2]),
                          dx,
                          dy};
    constexpr qsizetype kSize = 2 * static_cast<qsizetype>(std::size(mended));
    // The composite takes the place of the glyph it replaces; it is shorter than any outline.
    if (kSize > dotted.data.size) return face;
    QByteArray out = face;
    for (qsizetype i = 0; i < dotted.data.size; ++i) out[dotted.data.at + i] = 0;
    for (size_t i = 0; i < std::size(mended); ++i) Put16(out, dotted.data.at + 2 * static_cast<qsizetype>(i), mended[i]);
    // A face without composite glyphs says so in its limits.
    if (U32(out, maxp.at) == 0x00010000) {
        Put16(out, maxp.at + 28, std::max(U16(out, maxp.at + 28), 2));
        Put16(out, maxp.at + 30, std::max(U16(out, maxp.at + 30), 1));
    }
    return out;
}

QByteArray GiveLinesRoom(const QByteArray& face) {
    const QRawFont raw(face, 16);
    if (!raw.isValid()) return face;
    const Span head = TableOf(face, "head"), hhea = TableOf(face, "hhea"), os2 = TableOf(face, "OS/2"),
               loca = TableOf(face, "loca"), glyf = TableOf(face, "glyf");
    if (head.size < 54 || hhea.size < 10 || !loca.size || !glyf.size) return face;
    // How far the accents over the capitals and the cedillas and tails below reach past the face's own
    // ascent and descent, in its units.
    int top = 0, bottom = 0;
    auto reach = [&](const QString& letters, int& extent, bool above) {
        for (quint32 id : raw.glyphIndexesForString(letters)) {
            Glyph g;
            if (id == 0 || !ReadGlyph(face, head, loca, glyf, id, g)) continue;
            extent = std::max(extent, above ? g.y_max : -g.y_min);
        }
    };
    reach(QStringLiteral(u"\u011E\u0130\u015E\u00D6\u00DC\u00C2\u00C7"), top, true);
    reach(QStringLiteral(u"\u015E\u015F\u00C7\u00E7\u011Fgjpqy"), bottom, false);
    const int units = U16(face, head.at + 18);
    // The line gap after an ascent and a descent that leaves the letters a pixel's room between the
    // lines at the sizes the forms use (8 points, 11 pixels).
    QByteArray out = face;
    auto widen = [&](qsizetype ascent_at) {
        const int ascent = S16(face, ascent_at), descent = -S16(face, ascent_at + 2);
        const int gap = std::max(0, top - ascent) + std::max(0, bottom - descent) + units / 11;
        if (gap > S16(face, ascent_at + 4)) Put16(out, ascent_at + 4, gap);
    };
    widen(hhea.at + 4);
    // A face may have its lines laid out by the typographic metrics of its OS/2 table instead.
    if (os2.size >= 74) widen(os2.at + 68);
    return out;
}

void LoadFaces() {
    // Once per QApplication: its fonts go with it.
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) return;
    // Wine keeps its faces outside the system's font folders: the programs load them themselves.
    for (const char* file : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
        QFile f(QString::fromLatin1(file));
        if (f.open(QIODevice::ReadOnly))
            QFontDatabase::addApplicationFontFromData(GiveLinesRoom(MendDottedCapitalI(f.readAll())));
    }
}

QFont ToQFont(const ui::Font& f) {
    QFont q(FamilyOf(f.name));
    q.setStyleHint(f.name == "Times New Roman" ? QFont::Serif : QFont::SansSerif);
    // Forms are laid out in pixels at 96 dots per inch, as on the terminal's and the office's screens.
    q.setPixelSize(std::max(1, (f.size * 96 + 36) / 72));
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    // Drawn as the face draws its letters: the screen's light hinting moves the small dot of İ onto the
    // top of its I and over two rows, where it no longer reads ("IŞLEM"). It changes no letter's width.
    q.setHintingPreference(QFont::PreferNoHinting);
    return q;
}

}  // namespace qt
