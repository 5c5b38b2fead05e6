#include "common/sqlite/quote.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

std::string SqlQuote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '\'';
    for (char c : text) {
        // SQLite ends a statement's text at a NUL byte, even inside a literal: dropped, so no value can
        // cut the statement short.
        if (c == '\0') continue;
        if (c == '\'') out += '\'';
        out += c;
    }
    out += '\'';
    return out;
}

std::string SqlQuotedValue(std::string_view text) {
    std::string out(text);
    std::erase(out, '\0');
    return out;
}

std::string SqlNumber(double value) {
    if (!std::isfinite(value) || value == 0) return "0";
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    const char* e = std::strchr(buf, 'e');
    if (!e) return buf;
    // Written out without an exponent, keeping the same 15 significant digits.
    int exp = std::atoi(e + 1);
    if (exp >= 15) {
        std::snprintf(buf, sizeof buf, "%.0f", value);
        return buf;
    }
    std::snprintf(buf, sizeof buf, "%.*f", 14 - exp, value);
    std::string s(buf);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string SqlInt(long long value) { return std::to_string(value); }
