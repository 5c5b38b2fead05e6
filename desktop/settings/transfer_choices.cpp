#include "desktop/settings/transfer_choices.h"

#include <limits>
#include <vector>

#include "platform/files/text_file.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"

namespace desktop {

namespace {

std::string TwoDigits(long long n) { return n >= 0 && n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

constexpr long long kNothingChosen = -1;
constexpr long long kKarma = -2;

std::string LineOf(const std::vector<std::string>& lines, std::size_t i) {
    return i < lines.size() ? lines[i] : std::string();
}

}  // namespace

int SettingNumber(const std::string& line, int def, int lo, int hi) {
    int v = 0;
    if (!text::TryStrToInt(text::Trim(line), v) || v < lo || v > hi) return def;
    return v;
}

Rp2 ReadRp2(std::string_view path) {
    const Rp2 defaults;
    const std::vector<std::string> lines = files::ReadLines(path);
    Rp2 v;
    v.cadep = SettingNumber(LineOf(lines, 0), defaults.cadep, 0, 2);
    v.caeksi = SettingNumber(LineOf(lines, 1), defaults.caeksi, 0, 1);
    v.ctip = SettingNumber(LineOf(lines, 2), defaults.ctip, 0, 2);
    v.direkt = SettingNumber(LineOf(lines, 3), defaults.direkt, 0, 1);
    return v;
}

void WriteRp2(std::string_view path, const Rp2& v) {
    files::WriteLines(path, {std::to_string(v.cadep), std::to_string(v.caeksi), std::to_string(v.ctip),
                                 std::to_string(v.direkt)});
}

std::string RparamLine(const Rparam& p) {
    long long depot = kKarma;
    if (p.Cdep.kind == DepotChoice::Kind::Nothing) depot = kNothingChosen;
    if (p.Cdep.kind == DepotChoice::Kind::Depot) depot = p.Cdep.number;
    auto position = [](const std::optional<long long>& v) { return v ? *v : kNothingChosen; };
    return TwoDigits(position(p.CPLAS)) + " " + TwoDigits(depot) + " " + std::to_string(position(p.Ctar)) + " " +
           std::to_string(position(p.CCAR)) + " " + std::to_string(position(p.CSTK));
}

// The positions are read as blank-separated numbers, which is the fixed-column line as written and
// still holds when a depot position has three digits.
Rparam ReadRparamLine(const std::string& line) {
    std::vector<std::optional<long long>> parts;
    std::string cur;
    auto take = [&] {
        if (cur.empty()) return;
        long long v = 0;
        parts.push_back(text::TryStrToInt(cur, v) ? std::optional<long long>(v) : std::nullopt);
        cur.clear();
    };
    for (char c : line) {
        if (c == ' ' || c == '\t')
            take();
        else
            cur += c;
    }
    take();
    auto part = [&](std::size_t i) { return i < parts.size() ? parts[i] : std::nullopt; };
    Rparam p;
    p.CPLAS = part(0);
    if (const std::optional<long long> d = part(1); d && *d != kKarma) {
        p.Cdep.kind = *d == kNothingChosen ? DepotChoice::Kind::Nothing : DepotChoice::Kind::Depot;
        p.Cdep.number = *d;
    }
    p.Ctar = part(2);
    p.CCAR = part(3);
    p.CSTK = part(4);
    return p;
}

Rparam ReadRparam(std::string_view path) { return ReadRparamLine(LineOf(files::ReadLines(path), 0)); }

void WriteRparam(std::string_view path, const Rparam& p) { files::WriteLines(path, {RparamLine(p)}); }

int ReadRiade(std::string_view path) {
    return SettingNumber(LineOf(files::ReadLines(path), 0), kDefaultReturnDepot, 0,
                         std::numeric_limits<int>::max());
}

void WriteRiade(std::string_view path, int depot) { files::WriteLines(path, {std::to_string(depot)}); }

}  // namespace desktop
