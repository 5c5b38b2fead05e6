// The number and amount routines: each takes its value and returns its result.
#include <array>
#include <cmath>

#include "handheld/document/numbers.h"
#include "handheld/document/terminal_format.h"
#include "platform/text/strings.h"

using handheld_document::FF;

namespace {

double ReadPointNumber(const std::string& s) {
    double v = 0;
    // A text that still is no number (two points, an inner minus) reads as 0, which serves every caller.
    if (!text::TryStrToFloat(s, v, text::TerminalSettings())) return 0;
    return v;
}

// |v| * scale rounded half away from zero, from the exact binary value as the formatted text rounds
// it: a candidate from the product, moved until fma (one rounding, so its sign is exact) places the
// product in [units - 0.5, units + 0.5). False where that does not hold exactly (beyond 2^51 units, or
// a value that is no number).
bool ScaledUnits(double v, double scale, double& units) {
    const double a = std::fabs(v);
    if (!(a * scale < 0x1p51)) return false;
    double c = std::floor(a * scale + 0.5);
    while (c > 0 && std::fma(a, scale, -(c - 0.5)) < 0) c -= 1;
    while (std::fma(a, scale, -(c + 0.5)) >= 0) c += 1;
    units = c;
    return true;
}

// What reading back the text of ±units/scale gives: the correctly rounded quotient ("" for 0 reads 0).
double FromUnits(double units, double scale, double signOf) {
    if (units == 0) return 0;
    return std::signbit(signOf) ? -(units / scale) : units / scale;
}

const char* const kUnitWords[10] = {"", "BiR", "iKi", "UC", "DORT", "BES", "ALTI", "YEDi", "SEKiZ", "DOKUZ"};
const char* const kTensWords[10] = {"", "ON", "YiRMi", "OTUZ", "KIRK", "ELLi", "ALTMIS", "YETMiS", "SEKSEN", "DOKSAN"};
const char* const kGroupWords[8] = {"", "BiN", "MiLYON", "MiLYAR", "TRiLYON", "KATRiLYON", "TRiLYAR", "KATRiLYAR"};

}  // namespace

double handheld_document::SAYI_OKU(std::string_view text) {
    const std::string s = text::Trim(text);
    if (s.empty() || s == ".00" || s == "0,00") return 0;
    std::string t;
    for (char c : s)
        if ((c >= '0' && c <= '9') || c == '.' || c == '-') t += c;
    return t.empty() ? 0 : ReadPointNumber(t);
}

// The roundings give in binary, for every value, the double the text routines (by_text) give through
// the formatted text, and are by_text beyond the range where binary is exact. The text of v at five
// decimals has a point unless its five-decimal units are whole, and begins ".99" from 0.99 up to 1.
double handheld_document::YUVARLA2(double v) {
    double five = 0, cents = 0;
    const double w = v + 0.0001;
    if (!ScaledUnits(v, 1e5, five) || !ScaledUnits(w, 100, cents)) return by_text::YUVARLA2(v);
    if (!std::signbit(v) && five >= 99000 && five < 100000) return 0.99;
    if (std::fmod(five, 1e5) == 0) return v;
    return FromUnits(cents, 100, w);
}

double handheld_document::YUVARLA6(double v) {
    double nine = 0, units = 0;
    const double w = v + 0.00000001;
    if (!ScaledUnits(v, 1e9, nine) || !ScaledUnits(w, 1e6, units)) return by_text::YUVARLA6(v);
    if (std::fmod(nine, 1e9) == 0) return v;
    return FromUnits(units, 1e6, w);
}

double handheld_document::by_text::YUVARLA2(double v) {
    std::string s = FF("##############.#####", v);
    const std::string head = s.substr(0, 3);
    if (head == ".99" || head == ",99") return 0.99;
    if (s.find('.') == std::string::npos) return v;
    // 1.005 is stored as 1.00499...: the small addition lifts such values over the half cent, so they round
    // up as a person expects (2.345, stored as 2.3450000000000002, rounds up without it).
    s = FF("##############.##", v + 0.0001);
    return s.empty() ? 0 : ReadPointNumber(s);
}

double handheld_document::by_text::YUVARLA6(double v) {
    std::string s = FF("##############.#########", v);
    if (s.find('.') == std::string::npos) return v;
    s = FF("##############.######", v + 0.00000001);
    return s.empty() ? 0 : ReadPointNumber(s);
}

std::string handheld_document::SQL_SAYI(double value) {
    if (value == 0) return "0";
    std::string t = text::ReplaceFirst(FF("##.#0", value), ",", ".");
    if (t == ".00" || t == "0.00") return "0";
    if (t.size() > 3 && t.ends_with(".00")) t.resize(t.size() - 3);
    if (t.starts_with(".")) t = "0" + t;
    return t;
}

handheld_document::InWords handheld_document::YAZIYLA(double value) {
    InWords y;
    // A negative total is written as the words of its amount after a minus sign, instead of letting
    // the sign fall into the digit groups.
    const bool negative = FF("############.##", value).starts_with("-");
    const double amount = std::fabs(value);
    const std::string s = FF("############.##", amount);
    const int p = text::Pos('.', s);

    std::string lira;
    std::string digits = text::Trim(s);
    if (p > 0) digits = text::Trim(text::Copy(s, 1, p - 1));
    if (!digits.empty()) lira = UC_HANE_YAZI(digits);
    std::string kurus;
    if (p > 0) {
        const std::string s2 = FF("############.00", amount);
        kurus = UC_HANE_YAZI(text::Copy(s2, p + 1, 2)) + " Kurus";
    }
    // A zero total has no words (keeping the last document's YAZI2 would print its amount).
    if (!lira.empty() || !kurus.empty()) {
        y.YAZI2 = (negative ? "-" : "") + lira + " TL= " + kurus;
        y.YAZI = "YALNIZ= " + y.YAZI2;
    }
    return y;
}

std::string handheld_document::UC_HANE_YAZI(std::string_view digits) {
    std::array<std::string, 8> HANELER;  // groups 1..7, three digits each
    std::string w(digits);
    std::string words;
    for (char c : w)
        if (c < '0' || c > '9') return "";  // only digit texts have words
    if (w.size() > 21) return "";           // seven groups of three at most

    if (w.size() == 4 && w[0] == '1') {  // 1000 to 1999: "BiN...", never "BiRBiN..."
        words = "BiN";
        w.erase(0, 1);
    }
    int g = 0;
    while (!w.empty()) {
        ++g;
        if (w.size() > 2) {
            HANELER[g] = w.substr(w.size() - 3);
            w.resize(w.size() - 3);
        } else {
            HANELER[g] = w;
            w.clear();
        }
    }
    if (g > 0) HANELER[g] = text::PadLeft(HANELER[g], 3, '0');
    while (g > 0) {
        const std::string& grp = HANELER[g];
        for (int pos = 0; pos < 3; ++pos) {
            const int d = grp[pos] - '0';
            if (d == 0) continue;
            if (pos == 0) words += d == 1 ? "YUZ" : std::string(kUnitWords[d]) + "YUZ";
            if (pos == 1) words += kTensWords[d];
            if (pos == 2) words += kUnitWords[d];
        }
        --g;
        if (g > 0 && grp != "000") words += kGroupWords[g];
    }
    return words;
}

std::string handheld_document::ClockText(std::string_view timeText) {
    std::string t = text::Trim(text::Copy(timeText, 1, 5));
    if (t.size() > 1 && t[1] == ':') t = text::Copy("0" + t, 1, 5);
    if (!t.empty() && t.back() == ':') t.pop_back();
    return t;
}
