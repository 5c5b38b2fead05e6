#pragma once
// The string routines the programs call, on 1254 byte strings: positions and widths count bytes
// (characters).
#include <array>
#include <concepts>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "platform/text/format.h"

namespace text {

// Every byte <= ' ' (blanks and control characters) off both ends.
std::string Trim(std::string_view s);
// The part of s that Trim keeps, without a copy.
std::string_view TrimView(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

// ASCII letters only, the rest of the bytes as they are (never the C locale, which a Qt host
// sets from the machine: a Turkish locale would turn 'i' into 0xDD).
inline char UpCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
inline char LoCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
// The 1254 letters too, as Windows' CharUpper/CharLower without Turkish linguistic casing:
// ç->Ç ğ->Ğ ş->Ş ö->Ö ü->Ü, and both i and ı -> I; İ and I -> i going down.
std::string AnsiUpperCase(std::string_view s);
std::string AnsiLowerCase(std::string_view s);
bool SameText(std::string_view a, std::string_view b);  // ASCII case-insensitive

// count bytes from the 1-based index1; an index below 1 counts from 1, a count past the end stops
// there; never throws.
std::string Copy(std::string_view s, long long index1, long long count);
// 1-based position of the first sub in s; 0 when absent or sub is empty.
int Pos(std::string_view sub, std::string_view s);
int Pos(char c, std::string_view s);

// Pad to width; a longer text is returned whole, never cut.
std::string PadLeft(std::string_view s, int width, char ch = ' ');
std::string PadRight(std::string_view s, int width, char ch = ' ');
std::string StringOfChar(char ch, int n);

std::string ReplaceFirst(std::string_view s, std::string_view from, std::string_view to);
std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to);

// One argument of Format: an integer, a floating-point number or a text.
class FormatArg {
 public:
  enum class Kind { Int, Float, Text };
  template <std::integral T>
  FormatArg(T v) : kind_(Kind::Int), i_(static_cast<long long>(v)) {}
  FormatArg(char c) : kind_(Kind::Text), s_(1, c) {}
  FormatArg(double v) : kind_(Kind::Float), d_(v) {}
  FormatArg(float v) : kind_(Kind::Float), d_(v) {}
  FormatArg(const char* s) : kind_(Kind::Text), s_(s) {}
  FormatArg(std::string s) : kind_(Kind::Text), s_(std::move(s)) {}
  FormatArg(std::string_view s) : kind_(Kind::Text), s_(s) {}

  Kind kind() const { return kind_; }
  long long AsInt() const { return i_; }
  double AsFloat() const { return d_; }
  const std::string& AsText() const { return s_; }

 private:
  Kind kind_;
  long long i_ = 0;
  double d_ = 0;
  std::string s_;
};

// Each argument written by its "%" [index ":"] ["-"] [width] ["." prec] type, width and prec also "*".
// Types: d u x (prec = minimum digits), f e g n (prec = decimals, default 2 for f/n; rounded
// like FormatFloat; current DecimalSeparator), s (prec cuts the text), %%. Width pads with blanks
// and never cuts; a leading 0 of the width is no zero flag ("%05d" pads with blanks;
// "%.5d" gives zeros). A wrong type or a missing argument throws EConvertError
// "Format '...' invalid or incompatible with argument".
std::string FormatList(std::string_view fmt, std::span<const FormatArg> args);
std::string FormatList(std::string_view fmt, std::span<const FormatArg> args, const FormatSettings& fs);
inline std::string Format(std::string_view fmt, std::initializer_list<FormatArg> args) {
  return FormatList(fmt, std::span<const FormatArg>(args.begin(), args.size()));
}
template <class... A>
std::string Format(std::string_view fmt, const A&... args) {
  const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
  return FormatList(fmt, std::span<const FormatArg>(list.data(), list.size()));
}

}  // namespace text
