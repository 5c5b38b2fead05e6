#include "platform/text/strings.h"

#include <algorithm>
#include <cstdint>

namespace text {
namespace {

bool Blank(char c) { return static_cast<unsigned char>(c) <= ' '; }

unsigned char AnsiUpper(unsigned char c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  switch (c) {
    case 0x9A: return 0x8A;  // š
    case 0x9C: return 0x8C;  // œ
    case 0xFF: return 0x9F;  // ÿ
    case 0xFD: return 'I';   // ı
    default: break;
  }
  if (c >= 0xE0 && c != 0xF7) return c - 32;  // à..þ with ç ğ ö ş ü, not ÷
  return c;
}

unsigned char AnsiLower(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x9F: return 0xFF;
    case 0xDD: return 'i';  // İ
    default: break;
  }
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;  // À..Þ, not ×
  return c;
}

template <class F>
std::string Map(std::string_view s, F f) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(f(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string TrimLeft(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && Blank(s[i])) ++i;
  return std::string(s.substr(i));
}

std::string TrimRight(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && Blank(s[n - 1])) --n;
  return std::string(s.substr(0, n));
}

std::string_view TrimView(std::string_view s) {
    size_t first = 0, last = s.size();
    while (first < last && Blank(s[first])) ++first;
    while (last > first && Blank(s[last - 1])) --last;
    return s.substr(first, last - first);
}

std::string Trim(std::string_view s) { return std::string(TrimView(s)); }

std::string UpperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = UpCase(c);
  return out;
}
std::string LowerCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = LoCase(c);
  return out;
}
std::string AnsiUpperCase(std::string_view s) { return Map(s, AnsiUpper); }
std::string AnsiLowerCase(std::string_view s) { return Map(s, AnsiLower); }

bool SameText(std::string_view a, std::string_view b) { return a.size() == b.size() && UpperCase(a) == UpperCase(b); }

std::string Copy(std::string_view s, long long index1, long long count) {
  if (index1 < 1) index1 = 1;
  const auto size = static_cast<long long>(s.size());
  if (index1 > size || count <= 0) return {};
  count = std::min(count, size - index1 + 1);
  return std::string(s.substr(static_cast<size_t>(index1 - 1), static_cast<size_t>(count)));
}

int Pos(std::string_view sub, std::string_view s) {
  if (sub.empty()) return 0;
  const size_t at = s.find(sub);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

int Pos(char c, std::string_view s) { return Pos(std::string_view(&c, 1), s); }

std::string PadLeft(std::string_view s, int width, char ch) {
  const auto n = static_cast<long long>(width) - static_cast<long long>(s.size());
  std::string out = n > 0 ? std::string(static_cast<size_t>(n), ch) : std::string();
  out += s;
  return out;
}

std::string PadRight(std::string_view s, int width, char ch) {
  std::string out(s);
  if (width > 0 && out.size() < static_cast<size_t>(width)) out.resize(static_cast<size_t>(width), ch);
  return out;
}

std::string StringOfChar(char ch, int n) { return n > 0 ? std::string(static_cast<size_t>(n), ch) : std::string(); }

std::string ReplaceFirst(std::string_view s, std::string_view from, std::string_view to) {
  std::string out(s);
  if (from.empty()) return out;
  const size_t at = out.find(from);
  if (at != std::string::npos) out.replace(at, from.size(), to);
  return out;
}

std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(s);
  std::string out;
  size_t start = 0;
  for (size_t at; (at = s.find(from, start)) != std::string_view::npos; start = at + from.size()) {
    out += s.substr(start, at - start);
    out += to;
  }
  out += s.substr(start);
  return out;
}

// ---- Format ----

namespace {

[[noreturn]] void Invalid(std::string_view fmt) {
  throw EConvertError("Format '" + std::string(fmt) + "' invalid or incompatible with argument");
}

std::string Hex(long long v) {
  // A negative number that fits 32 bits is written as its 32-bit two's complement.
  const unsigned long long u = v < 0 && v >= INT32_MIN ? static_cast<unsigned long long>(static_cast<uint32_t>(v))
                                                       : static_cast<unsigned long long>(v);
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  unsigned long long x = u;
  do {
    out.insert(out.begin(), digits[x % 16]);
    x /= 16;
  } while (x != 0);
  return out;
}

std::string MinDigits(std::string digits, int prec) {
  const bool negative = !digits.empty() && digits[0] == '-';
  if (negative) digits.erase(0, 1);
  if (prec > 0 && static_cast<int>(digits.size()) < prec) digits.insert(0, static_cast<size_t>(prec) - digits.size(), '0');
  return negative ? "-" + digits : digits;
}

}  // namespace

std::string FormatList(std::string_view fmt, std::span<const FormatArg> args) { return FormatList(fmt, args, Settings()); }

std::string FormatList(std::string_view fmt, std::span<const FormatArg> args, const FormatSettings& fs) {
  std::string out;
  size_t next = 0;  // the next argument
  auto arg = [&](size_t k) -> const FormatArg& {
    if (k >= args.size()) Invalid(fmt);
    return args[k];
  };
  auto star = [&]() {
    const FormatArg& a = arg(next++);
    if (a.kind() != FormatArg::Kind::Int) Invalid(fmt);
    return static_cast<int>(a.AsInt());
  };
  for (size_t i = 0; i < fmt.size(); ++i) {
    if (fmt[i] != '%') {
      out += fmt[i];
      continue;
    }
    if (++i >= fmt.size()) Invalid(fmt);
    if (fmt[i] == '%') {
      out += '%';
      continue;
    }
    // [index ":"] ["-"] [width] ["." prec] type
    auto number = [&](int& value, bool star_allowed) {
      if (star_allowed && i < fmt.size() && fmt[i] == '*') {
        ++i;
        value = star();
        return true;
      }
      bool any = false;
      value = 0;
      while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9') {
        value = std::min(value * 10 + (fmt[i++] - '0'), 1000000);
        any = true;
      }
      return any;
    };
    int width = 0, prec = -1;
    bool left = false;
    {
      const size_t start = i;
      int index;
      if (number(index, false) && i < fmt.size() && fmt[i] == ':') {
        next = static_cast<size_t>(std::max(index, 0));
        ++i;
      } else {
        i = start;
      }
    }
    if (i < fmt.size() && fmt[i] == '-') {
      left = true;
      ++i;
    }
    number(width, true);
    if (width < 0) {
      left = true;
      width = -width;
    }
    if (i < fmt.size() && fmt[i] == '.') {
      ++i;
      if (!number(prec, true)) prec = 0;
    }
    if (i >= fmt.size()) Invalid(fmt);
    const char type = LoCase(fmt[i]);
    const FormatArg& a = arg(next++);
    std::string converted;
    switch (type) {
      case 'd':
      case 'u':
        if (a.kind() != FormatArg::Kind::Int) Invalid(fmt);
        converted = MinDigits(type == 'u' && a.AsInt() < 0 ? std::to_string(static_cast<uint32_t>(a.AsInt()))
                                                       : std::to_string(a.AsInt()),
                          prec);
        break;
      case 'x':
        if (a.kind() != FormatArg::Kind::Int) Invalid(fmt);
        converted = MinDigits(Hex(a.AsInt()), prec);
        break;
      case 'f':
      case 'n':
      case 'e':
      case 'g': {
        if (a.kind() != FormatArg::Kind::Float) Invalid(fmt);
        const double v = a.AsFloat();
        if (type == 'f') converted = FloatToStrF(v, FloatFormat::Fixed, 18, prec < 0 ? 2 : prec, fs);
        if (type == 'n') converted = FloatToStrF(v, FloatFormat::Number, 18, prec < 0 ? 2 : prec, fs);
        if (type == 'e') converted = FloatToStrF(v, FloatFormat::Exponent, prec < 0 ? 15 : prec, 3, fs);
        if (type == 'g') converted = FloatToStrF(v, FloatFormat::General, prec < 0 ? 15 : prec, 0, fs);
        break;
      }
      case 's':
        if (a.kind() != FormatArg::Kind::Text) Invalid(fmt);
        converted = a.AsText();
        if (prec >= 0 && converted.size() > static_cast<size_t>(prec)) converted.resize(static_cast<size_t>(prec));
        break;
      default:
        Invalid(fmt);
    }
    out += left ? PadRight(converted, width) : PadLeft(converted, width);
  }
  return out;
}

}  // namespace text
