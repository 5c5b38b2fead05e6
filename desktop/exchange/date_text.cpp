#include "desktop/exchange/date_text.h"

#include <cctype>

#include "platform/text/text.h"

namespace {

bool AllDigits(const std::string& s) {
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

bool IsSeparator(char c) { return c == ' ' || c == '/' || c == '.'; }

std::string TwoChars(std::string s) { return s.size() == 1 ? "0" + s : s; }

std::string FullYear(const std::string& y) {
    switch (y.size()) {
        case 1: return "200" + y;
        case 2: return "20" + y;
        case 3: return "2" + y;
        default: return y;
    }
}

// A part of the date as an integer; the runtime's conversion error for anything else.
long long Part(const std::string& date, int index, int count) {
    const std::string s = text::Copy(date, index, count);
    long long v = 0;
    if (!text::TryStrToInt(s, v)) throw text::EConvertError("'" + s + "' is not a valid integer value");
    return v;
}

}  // namespace

std::string AY_SONU_DUZELT(const std::string& date) {
    static const char* const kMonthDays[12] = {"31", "28", "31", "30", "31", "30",
                                               "31", "31", "30", "31", "30", "31"};
    const long long day = Part(date, 1, 2);
    const long long month = Part(date, 4, 2);
    const long long year = Part(date, 7, 4);
    std::string dayText = text::Copy(date, 1, 2);
    // A month outside the table (5.13) keeps its day: there is no length to correct it to.
    if (month >= 1 && month <= 12) {
        int length = static_cast<int>(text::StrToInt(kMonthDays[month - 1]));
        if (month == 2 && text::IsLeapYear(static_cast<int>(year))) length = 29;
        if (day > length) dayText = std::to_string(length);
    }
    return dayText + "." + text::Copy(date, 4, 2) + "." + text::Copy(date, 7, 4);
}

std::string GUN_TAMAMLA(const std::string& typed, const std::string& reference) {
    const text::DateTime ref = text::StrToDate(reference, text::DesktopSettings());
    const std::string refText = text::FormatDateTime("dd.mm.yyyy", ref, text::DesktopSettings());
    const std::string refMonth = text::Copy(refText, 4, 2);
    const std::string refYear = text::Copy(refText, 7, 4);

    const std::string s = text::Trim(typed);
    if (s.empty()) return "";
    if (AllDigits(s) && s.size() == 8) return text::Copy(s, 1, 2) + "." + text::Copy(s, 3, 2) + "." + text::Copy(s, 5, 4);
    if (AllDigits(s) && s.size() == 4) return text::Copy(s, 1, 2) + "." + text::Copy(s, 3, 2) + "." + refYear;
    if (AllDigits(s) && s.size() == 6)
        return text::Copy(s, 1, 2) + "." + text::Copy(s, 3, 2) + ".20" + text::Copy(s, 5, 2);

    std::size_t first = std::string::npos, second = std::string::npos;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!IsSeparator(s[i])) continue;
        if (first == std::string::npos) {
            first = i;
        } else {
            second = i;
            break;
        }
    }
    if (second != std::string::npos) {
        const std::string day = TwoChars(s.substr(0, first));
        const std::string month = TwoChars(s.substr(first + 1, second - first - 1));
        return AY_SONU_DUZELT(day + "." + month + "." + FullYear(s.substr(second + 1)));
    }
    if (first != std::string::npos) {
        const std::string day = TwoChars(s.substr(0, first));
        const std::string month = TwoChars(s.substr(first + 1));
        return AY_SONU_DUZELT(day + "." + month + "." + refYear);
    }
    const double n = SAYI_CEVIR(text::Trim(text::Copy(s, 1, 2)));
    if (n == 0) return "";
    return AY_SONU_DUZELT(TwoChars(text::FormatFloat("######", n)) + "." + refMonth + "." + refYear);
}

double SAYI_CEVIR(const std::string& value) {
    const std::string s = text::Trim(value);
    if (s.empty() || s == ".00" || s == "0,00") return 0;
    std::string kept;
    for (char c : s)
        if (std::isdigit(static_cast<unsigned char>(c)) || c == ',') kept += c;  // "." is the grouping
    if (kept.empty()) return 0;
    return text::StrToFloat(kept, text::DesktopSettings());
}
