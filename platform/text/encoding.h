#pragma once
// Windows-1254 <-> UTF-8. Texts inside the programs are 1254 bytes; only the edges speak UTF-8.
#include <string>
#include <string_view>

namespace text {

// Every one of the 256 bytes maps to one code point; the seven positions 1254 leaves undefined
// (0x81, 0x8D-0x90, 0x9D, 0x9E) map to the C1 control of the same value, as Windows does, so
// every byte string survives ToUtf8 -> FromUtf8 unchanged.
std::string ToUtf8(std::string_view cp1254);
// The same, appended to `out`.
void AppendToUtf8(std::string& out, std::string_view cp1254);

// Characters 1254 cannot hold, and each byte of malformed UTF-8, become '?'.
std::string FromUtf8(std::string_view utf8);

// The literal helper: a UTF-8 source literal as 1254 bytes, W("İŞLEM"). Plain ASCII costs a copy.
std::string W(std::string_view utf8_literal);

// One 1254 byte as its Unicode code point, and back (-1 when the code point has no byte).
char32_t CodePoint(unsigned char cp1254);
int ByteOf(char32_t code_point);

}  // namespace text
