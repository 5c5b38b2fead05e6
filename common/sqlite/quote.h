#pragma once
// The one way values enter a SQLite statement's text.
#include <string>
#include <string_view>

// 'text' with every inner quote doubled and NUL bytes dropped; the bytes are otherwise kept (Windows-1254).
std::string SqlQuote(std::string_view text);
// The value SqlQuote's literal stores (the bytes without NUL), for a bound statement that must write what
// the quoted one wrote.
std::string SqlQuotedValue(std::string_view text);
// A number literal: point as decimal separator, no grouping, 15 significant digits, no exponent for
// ordinary values ("12.5", "-0.001", "1234567.89"). Not-a-number and infinities give "0".
std::string SqlNumber(double value);
std::string SqlInt(long long value);
