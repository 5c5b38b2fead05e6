#include "platform/text/format.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <unordered_map>
#include <cmath>
#include <cstring>
#include <vector>

namespace text {

FormatSettings& Settings() {
  static FormatSettings current = TerminalSettings();
  return current;
}
FormatSettings DesktopSettings() { return {',', '.', '.'}; }
FormatSettings TerminalSettings() { return {'.', ',', '.'}; }

namespace {

// The exact decimal expansion of a finite a >= 0 (a double has at most 1074 fraction digits).
// to_chars, not printf: it ignores the C locale, which a Qt host sets from the machine.
struct Exact {
  std::string integer;   // no leading zeros, "" when below 1
  std::string fraction;  // every digit of the exact value
};

Exact ExactDecimal(double a) {
  int e = 0;
  std::frexp(a, &e);
  const int frac = a == 0 ? 0 : std::clamp(53 - e, 0, 1074);
  std::string buf(static_cast<size_t>(frac) + 330, '\0');
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), a, std::chars_format::fixed, frac);
  buf.resize(static_cast<size_t>(r.ptr - buf.data()));
  Exact x;
  const size_t dot = buf.find('.');
  x.integer = buf.substr(0, dot);
  if (dot != std::string::npos) x.fraction = buf.substr(dot + 1);
  x.integer.erase(0, std::min(x.integer.find_first_not_of('0'), x.integer.size()));
  return x;
}

// Adds one to the last digit; false when every digit was 9 (all become 0).
bool Increment(std::string& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return true;
    }
    digits[i] = '0';
  }
  return false;
}

struct Fixed {
  std::string integer;   // no leading zeros, "" when below 1
  std::string fraction;  // exactly `decimals` digits
  bool zero;
};

// to_chars rounds the exact value correctly (halving to even). Asked for one digit more than needed, its
// last digit d tells the rounding half away from zero to one digit less: below 5 the other digits are
// it, above 5 they go up by one, since the exact value lies within half a unit of that last digit. Only
// d = 5 may hide a value exactly halfway, and then the whole expansion decides. This keeps the lists
// of thousands of amounts fast.

// The digits of a >= 0 with `decimals` fraction digits, when no halfway case can be involved.
bool FastFixed(double a, int decimals, Fixed& f) {
  if (decimals > 30 || a >= 1e17) return false;
  char buf[80];
  const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, decimals + 1);
  if (r.ec != std::errc() || r.ptr[-1] == '5') return false;
  const bool up = r.ptr[-1] > '5';
  const std::string_view t(buf, static_cast<size_t>(r.ptr - 1 - buf));  // without the extra digit
  const size_t dot = t.find('.');
  std::string_view integer = t.substr(0, dot);
  integer.remove_prefix(std::min(integer.find_first_not_of('0'), integer.size()));
  f.integer.assign(integer);
  f.fraction.assign(t.substr(dot + 1));
  if (up && !Increment(f.fraction) && !Increment(f.integer)) f.integer.insert(0, "1");
  f.zero = f.integer.empty() && f.fraction.find_first_not_of('0') == std::string::npos;
  return true;
}

// a >= 0 rounded half away from zero to `decimals` fraction digits.
Fixed RoundFixed(double a, int decimals) {
  if (Fixed f; FastFixed(a, decimals, f)) return f;
  Exact x = ExactDecimal(a);
  Fixed f{std::move(x.integer), std::move(x.fraction), false};
  const auto d = static_cast<size_t>(decimals);
  if (f.fraction.size() <= d) f.fraction.resize(d + 1, '0');
  const bool up = f.fraction[d] >= '5';
  f.fraction.resize(d);
  if (up && !Increment(f.fraction) && !Increment(f.integer)) f.integer.insert(0, "1");
  f.zero = f.integer.empty() && f.fraction.find_first_not_of('0') == std::string::npos;
  return f;
}

struct Significant {
  std::string digits;  // exactly n digits, the first not 0
  int exponent;        // a ~ 0.digits * 10^exponent
};

// The first count digits and the exponent of to_chars' scientific text [buf, end), its 'e' at e.
void ReadScientific(const char* buf, const char* e, const char* end, int count, Significant& s) {
  s.digits.assign(buf, 1);
  if (count > 1) s.digits.append(buf + 2, static_cast<size_t>(count - 1));  // past the point
  int x = 0;
  std::from_chars(e + 1 + (e[1] == '+'), end, x);
  s.exponent = x + 1;
}

// n significant digits of a > 0, when no halfway case can be involved (see FastFixed).
bool FastSignificant(double a, int n, Significant& s) {
  if (n > 30) return false;
  char buf[80];
  const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, n);
  if (r.ec != std::errc()) return false;
  const char* e = std::find(buf, r.ptr, 'e');
  if (e == buf || e[-1] == '5') return false;
  const bool up = e[-1] > '5';
  ReadScientific(buf, e, r.ptr, n, s);  // without the extra digit
  if (up && !Increment(s.digits)) {
    s.digits[0] = '1';
    ++s.exponent;
  }
  return true;
}

// The digits of a > 0 without trailing zeros, when its shortest digits that read back as a (to_chars
// without a precision) are at most n <= 15: they are then a rounded to n digits, exactly. a lies within
// half the double's last place of them, which is less than half a unit of the 15th digit, so they are
// strictly the nearest n-digit value and no halfway case arises. An amount read from a file, such as
// 123.45, is such a value.
bool ShortestDigits(double a, int n, Significant& s) {
  if (n > 15) return false;
  char buf[40];
  const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
  if (r.ec != std::errc()) return false;
  const char* e = std::find(buf, r.ptr, 'e');
  const bool point = e - buf > 1;
  const int count = point ? static_cast<int>(e - buf) - 1 : 1;
  if (count > n) return false;
  ReadScientific(buf, e, r.ptr, count, s);
  return true;
}

// a > 0 rounded half away from zero to n significant digits.
Significant RoundSignificant(double a, int n) {
  if (Significant s; FastSignificant(a, n, s)) return s;
  Exact x = ExactDecimal(a);
  const std::string all = x.integer + x.fraction;
  const size_t first = all.find_first_not_of('0');
  Significant s{all.substr(first), static_cast<int>(x.integer.size()) - static_cast<int>(first)};
  const auto len = static_cast<size_t>(n);
  if (s.digits.size() <= len) s.digits.resize(len + 1, '0');
  const bool up = s.digits[len] >= '5';
  s.digits.resize(len);
  if (up && !Increment(s.digits)) {
    s.digits[0] = '1';
    ++s.exponent;
  }
  return s;
}

std::string NonFinite(double v) {
  if (std::isnan(v)) return "NAN";
  return v < 0 ? "-INF" : "INF";
}

void Group(std::string& out, std::string_view digits, char sep) {
  for (size_t k = 0; k < digits.size(); ++k) {
    out += digits[k];
    if (k + 1 < digits.size() && (digits.size() - 1 - k) % 3 == 0) out += sep;
  }
}

std::string ExponentText(int e, bool always_sign, int min_digits) {
  std::string d = std::to_string(std::abs(e));
  if (static_cast<int>(d.size()) < min_digits) d.insert(0, static_cast<size_t>(min_digits) - d.size(), '0');
  if (e < 0) return "-" + d;
  return always_sign ? "+" + d : d;
}

// ---- FormatFloat patterns ----

enum class Tok { Digit, Point, Literal, Exponent };
struct Token {
  Tok kind;
  std::string text;  // literal text
};

struct Section {
  std::vector<Token> tokens;
  int int_count = 0;   // placeholders before the point
  int min_int = 0;     // integer digits always written (from the first '0' on)
  int frac_count = 0;  // placeholders after the point
  int min_frac = 0;    // fraction digits always written (up to the last '0')
  bool grouping = false;
  bool scientific = false;
  bool exp_plus = false;
  int exp_digits = 0;
};

std::vector<std::string_view> SplitSections(std::string_view pattern) {
  std::vector<std::string_view> out;
  size_t start = 0;
  char quote = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';') {
      out.push_back(pattern.substr(start, i - start));
      start = i + 1;
    }
  }
  out.push_back(pattern.substr(start));
  return out;
}

Section ParseSection(std::string_view s) {
  Section sec;
  bool seen_point = false;
  int first_zero_int = -1;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '"' || c == '\'') {
      size_t end = s.find(c, i + 1);
      if (end == std::string_view::npos) end = s.size();
      sec.tokens.push_back({Tok::Literal, std::string(s.substr(i + 1, end - i - 1))});
      i = end;
    } else if (c == '0' || c == '#') {
      sec.tokens.push_back({Tok::Digit, {}});
      if (!seen_point) {
        if (c == '0' && first_zero_int < 0) first_zero_int = sec.int_count;
        ++sec.int_count;
      } else {
        ++sec.frac_count;
        if (c == '0') sec.min_frac = sec.frac_count;
      }
    } else if (c == '.') {
      if (!seen_point) sec.tokens.push_back({Tok::Point, {}});
      seen_point = true;
    } else if (c == ',') {
      sec.grouping = true;
    } else if ((c == 'E' || c == 'e') && !sec.scientific && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-')) {
      sec.scientific = true;
      sec.exp_plus = s[i + 1] == '+';
      i += 2;
      while (i < s.size() && s[i] == '0' && sec.exp_digits < 4) {
        ++sec.exp_digits;
        ++i;
      }
      --i;
      sec.tokens.push_back({Tok::Exponent, {}});
    } else {
      sec.tokens.push_back({Tok::Literal, std::string(1, c)});
    }
  }
  sec.min_int = first_zero_int < 0 ? 0 : sec.int_count - first_zero_int;
  return sec;
}

struct Parsed {
  Section section;
  bool empty;  // the pattern's text of the section was empty
};

// The sections of a pattern, parsed once: the programs use a few dozen patterns for every amount.
const std::vector<Parsed>& Sections(std::string_view pattern) {
  thread_local std::unordered_map<std::string, std::vector<Parsed>> parsed;
  // A list writes column after column with one pattern: the last one is compared first.
  thread_local const std::pair<const std::string, std::vector<Parsed>>* last = nullptr;
  if (last && last->first.size() == pattern.size() &&
      std::memcmp(last->first.data(), pattern.data(), pattern.size()) == 0)
    return last->second;
  auto it = parsed.find(std::string(pattern));
  if (it == parsed.end()) {
    std::vector<Parsed> sections;
    for (std::string_view s : SplitSections(pattern)) sections.push_back({ParseSection(s), s.empty()});
    if (parsed.size() > 1000) parsed.clear();  // patterns built from data must not grow it without end
    it = parsed.emplace(std::string(pattern), std::move(sections)).first;
  }
  last = &*it;
  return it->second;
}

struct Rendered {
  std::string text;
  bool zero;
};

// a >= 0 under one section; the caller adds the sign.
Rendered Render(const Section& sec, double a, const FormatSettings& fs) {
  std::string integer, fraction;
  int exponent = 0;
  bool zero;
  if (sec.scientific) {
    const int int_digits = std::max(sec.int_count, 1);
    const int n = int_digits + sec.frac_count;
    zero = a == 0;
    std::string digits(static_cast<size_t>(n), '0');
    if (!zero) {
      Significant s = RoundSignificant(a, n);
      digits = s.digits;
      exponent = s.exponent - int_digits;
    }
    integer = digits.substr(0, static_cast<size_t>(int_digits));
    fraction = digits.substr(static_cast<size_t>(int_digits));
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
  } else {
    Fixed f = RoundFixed(a, sec.frac_count);
    integer = std::move(f.integer);
    fraction = std::move(f.fraction);
    zero = f.zero;
  }
  while (static_cast<int>(fraction.size()) > sec.min_frac && fraction.back() == '0') fraction.pop_back();
  if (static_cast<int>(integer.size()) < sec.min_int)
    integer.insert(0, static_cast<size_t>(sec.min_int) - integer.size(), '0');

  // Integer digit k, followed by the group separator that comes after it.
  const int len = static_cast<int>(integer.size());
  const int n = sec.int_count;
  auto emit_range = [&](std::string& out, int from, int to) {
    for (int k = std::max(from, 0); k <= to && k < len; ++k) {
      out += integer[static_cast<size_t>(k)];
      if (sec.grouping && k + 1 < len && (len - 1 - k) % 3 == 0) out += fs.ThousandSeparator;
    }
  };

  std::string out;
  int int_seen = 0, frac_seen = 0;
  bool point_seen = false;
  for (const Token& t : sec.tokens) {
    switch (t.kind) {
      case Tok::Literal:
        out += t.text;
        break;
      case Tok::Digit:
        if (!point_seen) {
          if (int_seen == 0) emit_range(out, 0, len - n);
          else emit_range(out, len - n + int_seen, len - n + int_seen);
          ++int_seen;
        } else {
          if (frac_seen < static_cast<int>(fraction.size())) out += fraction[static_cast<size_t>(frac_seen)];
          ++frac_seen;
        }
        break;
      case Tok::Point:
        point_seen = true;
        // ".00" has no integer placeholder: the integer digits still go before the point.
        if (n == 0 && sec.frac_count > 0) emit_range(out, 0, len - 1);
        if (!fraction.empty()) out += fs.DecimalSeparator;
        break;
      case Tok::Exponent:
        out += 'E';
        out += ExponentText(exponent, sec.exp_plus, sec.exp_digits);
        break;
    }
  }
  return {out, zero};
}

}  // namespace

std::string FormatFloat(std::string_view pattern, double v) { return FormatFloat(pattern, v, Settings()); }

std::string FormatFloat(std::string_view pattern, double v, const FormatSettings& fs) {
  if (!std::isfinite(v)) return NonFinite(v);
  if (pattern.empty()) return FloatToStr(v, fs);
  const std::vector<Parsed>& sections = Sections(pattern);
  const bool negative = std::signbit(v) && v != 0;
  const bool own_negative = negative && sections.size() >= 2 && !sections[1].empty;
  const double a = std::fabs(v);
  Rendered r = Render(sections[own_negative ? 1 : 0].section, a, fs);
  if (r.zero && sections.size() >= 3 && !sections[2].empty) return Render(sections[2].section, 0, fs).text;
  if (negative && !own_negative && !r.zero) return "-" + r.text;
  return r.text;
}

std::string FloatToStrGeneral(double v, int precision, const FormatSettings& fs) {
  return FloatToStrF(v, FloatFormat::General, precision, 0, fs);
}

std::string FloatToStr(double v) { return FloatToStr(v, Settings()); }
std::string FloatToStr(double v, const FormatSettings& fs) { return FloatToStrGeneral(v, 15, fs); }

std::string FloatToStrF(double v, FloatFormat format, int precision, int digits) {
  return FloatToStrF(v, format, precision, digits, Settings());
}

std::string FloatToStrF(double v, FloatFormat format, int precision, int digits, const FormatSettings& fs) {
  if (!std::isfinite(v)) return NonFinite(v);
  precision = std::clamp(precision, 1, 40);
  const bool negative = std::signbit(v) && v != 0;
  const double a = std::fabs(v);
  std::string out;
  switch (format) {
    case FloatFormat::General: {
      if (a == 0) return "0";
      Significant s;
      if (!ShortestDigits(a, precision, s)) s = RoundSignificant(a, precision);
      std::string& d = s.digits;
      while (d.size() > 1 && d.back() == '0') d.pop_back();
      const int x = s.exponent;
      if (x > precision || x < -3) {
        out += d[0];
        if (d.size() > 1) {
          out += fs.DecimalSeparator;
          out.append(d, 1);
        }
        out += 'E';
        out += ExponentText(x - 1, false, digits);
      } else if (x <= 0) {
        out = "0";
        out += fs.DecimalSeparator;
        out.append(static_cast<size_t>(-x), '0');
        out += d;
      } else if (static_cast<int>(d.size()) <= x) {
        out = d;
        out.append(static_cast<size_t>(x) - d.size(), '0');
      } else {
        out = d.substr(0, static_cast<size_t>(x));
        out += fs.DecimalSeparator;
        out.append(d, static_cast<size_t>(x));
      }
      break;
    }
    case FloatFormat::Exponent: {
      std::string d(static_cast<size_t>(precision), '0');
      int x = 1;
      if (a != 0) {
        Significant s = RoundSignificant(a, precision);
        d = s.digits;
        x = s.exponent;
      }
      out += d[0];
      if (d.size() > 1) {
        out += fs.DecimalSeparator;
        out.append(d, 1);
      }
      out += 'E';
      out += ExponentText(x - 1, true, std::clamp(digits, 0, 4));
      break;
    }
    case FloatFormat::Fixed:
    case FloatFormat::Number: {
      digits = std::clamp(digits, 0, 40);
      Fixed f = RoundFixed(a, digits);
      if (f.integer.empty()) f.integer = "0";
      if (format == FloatFormat::Number) Group(out, f.integer, fs.ThousandSeparator);
      else out = f.integer;
      if (digits > 0) {
        out += fs.DecimalSeparator;
        out += f.fraction;
      }
      if (f.zero) return out;
      break;
    }
  }
  return negative ? "-" + out : out;
}

std::string IntToStr(long long v) { return std::to_string(v); }

// ---- text to number ----

bool TryStrToInt(std::string_view s, long long& out) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  int base = 10;
  if (i < s.size() && s[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i == s.size()) return false;
  unsigned long long magnitude = 0;
  const char* first = s.data() + i;
  const char* last = s.data() + s.size();
  const auto r = std::from_chars(first, last, magnitude, base);
  if (r.ec != std::errc() || r.ptr != last) return false;
  const unsigned long long limit = negative ? 1ULL + static_cast<unsigned long long>(LLONG_MAX) : LLONG_MAX;
  if (magnitude > limit) return false;
  out = negative ? static_cast<long long>(0ULL - magnitude) : static_cast<long long>(magnitude);
  return true;
}

bool TryStrToInt(std::string_view s, int& out) {
  long long v;
  if (!TryStrToInt(s, v) || v < INT_MIN || v > INT_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

long long StrToInt(std::string_view s) {
  long long v;
  if (!TryStrToInt(s, v)) throw EConvertError("'" + std::string(s) + "' is not a valid integer value");
  return v;
}

long long StrToIntDef(std::string_view s, long long def) {
  long long v;
  return TryStrToInt(s, v) ? v : def;
}

bool TryStrToFloat(std::string_view s, double& out) { return TryStrToFloat(s, out, Settings()); }

bool TryStrToFloat(std::string_view s, double& out, const FormatSettings& fs) {
  size_t i = 0, end = s.size();
  while (i < end && s[i] == ' ') ++i;
  while (end > i && s[end - 1] == ' ') --end;
  // Rebuilt in the C form from_chars reads: sign, digits, '.', digits, exponent. Every amount read from
  // a file passes here, so the usual short text is rebuilt on the stack.
  char small[64];
  std::string large;
  if (end - i >= sizeof small) large.resize(end - i);
  char* const c = large.empty() ? small : large.data();
  size_t n = 0;
  if (i < end && (s[i] == '-' || s[i] == '+')) {
    if (s[i] == '-') c[n++] = '-';
    ++i;
  }
  size_t mantissa_digits = 0;
  while (i < end && s[i] >= '0' && s[i] <= '9') c[n++] = s[i++], ++mantissa_digits;
  if (i < end && s[i] == fs.DecimalSeparator) {
    c[n++] = '.';
    ++i;
    while (i < end && s[i] >= '0' && s[i] <= '9') c[n++] = s[i++], ++mantissa_digits;
  }
  if (mantissa_digits == 0) return false;
  if (i < end && (s[i] == 'e' || s[i] == 'E')) {
    c[n++] = 'e';
    ++i;
    if (i < end && (s[i] == '-' || s[i] == '+')) c[n++] = s[i++];
    size_t exp_digits = 0;
    while (i < end && s[i] >= '0' && s[i] <= '9') c[n++] = s[i++], ++exp_digits;
    if (exp_digits == 0) return false;
  }
  if (i != end) return false;
  double v;
  const auto r = std::from_chars(c, c + n, v);
  if (r.ec != std::errc() || r.ptr != c + n) return false;
  out = v;
  return true;
}

double StrToFloat(std::string_view s) { return StrToFloat(s, Settings()); }

double StrToFloat(std::string_view s, const FormatSettings& fs) {
  double v;
  if (!TryStrToFloat(s, v, fs)) throw EConvertError("'" + std::string(s) + "' is not a valid floating point value");
  return v;
}

double StrToFloatDef(std::string_view s, double def) { return StrToFloatDef(s, def, Settings()); }

double StrToFloatDef(std::string_view s, double def, const FormatSettings& fs) {
  double v;
  return TryStrToFloat(s, v, fs) ? v : def;
}

}  // namespace text
