#include "desktop/exchange/ncev.h"

#include <algorithm>
#include <cmath>

#include "platform/text/format.h"

namespace {

// The desktop's fixed settings give a decimal comma; SQL wants a point.
std::string WithPoint(std::string s) {
    std::replace(s.begin(), s.end(), ',', '.');
    return s;
}

std::string Formatted(const char* pattern, double value) {
    if (value == 0) return "0";
    // A NaN or infinity would write a word no SQL statement accepts.
    if (!std::isfinite(value)) return "0";
    return WithPoint(text::FormatFloat(pattern, value, text::DesktopSettings()));
}

}  // namespace

std::string NCEV(double value) { return Formatted("##.#0", value); }
std::string NCEV6(double value) { return Formatted("##.#####0", value); }
