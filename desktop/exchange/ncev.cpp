#include "desktop/exchange/ncev.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "platform/text/format.h"

namespace {

// The desktop's fixed settings give a decimal comma; SQL wants a point.
std::string WithPoint(std::string s) {
    std::replace(s.begin(), s.end(), ',', '.');
    return s;
}

// The export writes an amount for every column of every row: the usual amount takes a short path. The
// value printed with one digit more tells the rounding half away from zero: the exact value lies within
// half a unit of that last digit, so only a 5 there may hide a halfway value, which goes the pattern's
// way with the whole expansion, as does a value too large for the short path.
bool Short(double value, int decimals, std::string& out) {
    const double a = std::fabs(value);
    if (a >= 1e15) return false;
    char buf[48];
    const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, decimals + 1);
    if (r.ec != std::errc() || r.ptr[-1] == '5') return false;
    const bool up = r.ptr[-1] > '5';
    const char* end = r.ptr - 1;  // without the extra digit
    const char* point = std::find(static_cast<const char*>(buf), end, '.');
    std::string digits(static_cast<const char*>(buf), point);  // the integer digits, then the decimals
    digits.append(point + 1, end);
    if (up) {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0) digits.insert(digits.begin(), '1');
        else ++digits[i - 1];
    }
    const std::size_t integerEnd = digits.size() - static_cast<std::size_t>(decimals);
    std::size_t first = 0;
    while (first < integerEnd && digits[first] == '0') ++first;
    const bool zero = first == integerEnd && digits.find_first_not_of('0', integerEnd) == std::string::npos;
    out.clear();
    if (std::signbit(value) && !zero) out += '-';
    out.append(digits, first, integerEnd - first);
    out += '.';
    out.append(digits, integerEnd, std::string::npos);
    return true;
}

std::string Formatted(const char* pattern, int decimals, double value) {
    if (value == 0) return "0";
    // A NaN or infinity would write a word no SQL statement accepts.
    if (!std::isfinite(value)) return "0";
    if (std::string out; Short(value, decimals, out)) return out;
    return WithPoint(text::FormatFloat(pattern, value, text::DesktopSettings()));
}

}  // namespace

std::string NCEV(double value) { return Formatted("##.#0", 2, value); }

namespace {

// The hundredths of |value| as NCEV rounds them (half away from zero on the exact value), below 1e11:
// a * 100 is hi + lo exactly. Below 2^52 every hi is a multiple of its unit, and so is 0.5, so only a
// fraction of exactly 0.5 needs lo.
double Cents(double a) {
    const double hi = a * 100, lo = std::fma(a, 100, -hi);
    double cents = std::floor(hi);
    const double fraction = hi - cents;
    if (fraction > 0.5 || (fraction == 0.5 && lo >= 0)) cents += 1;
    return cents;
}

}  // namespace

std::optional<double> NcevNumber(double value) {
    if (!std::isfinite(value)) return 0.0;
    const double a = std::fabs(value);
    if (a >= 1e11) return std::nullopt;
    const double cents = Cents(a);
    if (cents == 0) return 0.0;  // "0" and ".00" are both stored as zero
    // The decimal text read back is the double nearest to cents / 100, which the division gives.
    return std::copysign(cents / 100, value);
}

mysql::Decimal NcevDecimal(double value) {
    if (value == 0 || !std::isfinite(value)) return {0, 0};  // NCEV's "0"
    const double a = std::fabs(value);
    if (a < 1e11) {
        const auto cents = static_cast<std::int64_t>(Cents(a));
        return {std::signbit(value) ? -cents : cents, 2};
    }
    // Beyond, NCEV's text read as the number it writes ("-123456789012.35"): every digit but the point.
    const std::string t = NCEV(value);
    std::int64_t unscaled = 0;
    for (const char c : t) {
        if (c < '0' || c > '9') continue;
        if (unscaled > (INT64_MAX - (c - '0')) / 10)
            throw std::out_of_range("The amount " + t + " is beyond every amount column");
        unscaled = unscaled * 10 + (c - '0');
    }
    return {t.front() == '-' ? -unscaled : unscaled, 2};
}

