#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/text/format.h"

namespace {

std::string SwapSeparators(std::string s) {
  for (char& c : s) c = c == '.' ? ',' : c == ',' ? '.' : c;
  return s;
}

struct FloatCase {
  const char* pattern;
  double value;
  const char* terminal;  // the desktop's text is the same with '.' and ',' swapped
};

// Every pattern the programs use, with values from their own rules and the rounding edges.
const FloatCase kFloatCases[] = {
    {"###.##", 0, ""},
    {"###.##", 12.5, "12.5"},
    {"###.##", 1234.567, "1234.57"},
    {"###.##", -3.456, "-3.46"},
    {"###.##", -0.001, ""},
    {"##0.00", 0, "0.00"},
    {"##0.00", 7.005, "7.00"},  // 7.00499999...
    {"###,##0.00", 1234567.891, "1,234,567.89"},
    {"###,##0.00", 0, "0.00"},
    {"###,##0.00", -1234.5, "-1,234.50"},
    {"###,##0.00", 999.995, "1,000.00"},  // 999.99500000000000454..., carry into a new group
    {"###,##0.00", 123.4, "123.40"},
    {"###,##0.00", 1e20, "100,000,000,000,000,000,000.00"},
    {"####.##", 2.5, "2.5"},
    {"####.##", 0, ""},
    {"##,##0.00", 12345.678, "12,345.68"},
    {"##,##0.00", -0.004, "0.00"},
    {"##", 18, "18"},
    {"##", 8, "8"},
    {"##", 18.5, "19"},
    {"##", 0.4, ""},
    {"###,##0.0", 1234.25, "1,234.3"},  // an exact tie goes away from zero
    {"###,##0.0", -1234.25, "-1,234.3"},
    {"####0.00", 2.675, "2.67"},  // 2.67499999...
    {"####0.00", 2.345, "2.35"},  // 2.34500000000000019...: the double is above the half
    {"####0.00", 0.125, "0.13"},
    {"####0.00", 1.005, "1.00"},
    {"#####.#####", 2.345, "2.345"},
    {"#####.#####", 0.000004, ""},
    {"#####.#####", 0.000005, ".00001"},
    {"######", 123456789, "123456789"},  // never cut
    {"####", 12.5, "13"},
    {"##,###.##", 1234.5, "1,234.5"},
    {"##,###.##", 0.5, ".5"},
    {"#####", 0, ""},
    {"#####", 42.49, "42"},
    {"#####", -42.5, "-43"},
    {"0", 0.5, "1"},
    {"0", 0, "0"},
    {"0", -0.4, "0"},
    {"#0.00", 0.005, "0.01"},
    {"##.#0", 0.5, ".50"},
    {"##.#0", 0, ".00"},
    {"##.#0", 12.5, "12.50"},
    {"##.#0", 12, "12.00"},
    {"##.#0", 1234.567, "1234.57"},
    {"##.#0", -0.5, "-.50"},
    {"##.##", 0.99, ".99"},
    {"###.00", 5, "5.00"},
    {"###.00", 0.25, ".25"},
    {"###,##0", 1234567, "1,234,567"},
    {"###,##0", 999.5, "1,000"},
    {"###,###.##", 1000000, "1,000,000"},
    {"###,###.##", 0, ""},
    {"####0.0000", 1.23456, "1.2346"},
    {"####0.0000", 12, "12.0000"},
    {"####0", 0.5, "1"},
    {"####.#", 0.05, ".1"},
    {"#####0.00", 1e15, "1000000000000000.00"},
    {"#######0.000", 3.14159, "3.142"},
    {"#######0", 99.5, "100"},
    {"##############.#########", 2.345, "2.345"},
    {"##############.#########", 1.0 / 3, ".333333333"},
    {"##############.######", 2.0 / 3, ".666667"},
    {"##############.######", 7, "7"},
    {"##############.#####", 2.345, "2.345"},
    {"##############.#####", 0.99, ".99"},
    {"##############.##", 1.345, "1.34"},  // 1.34499999...
    {"##############.##", 2.3451, "2.35"},
    {"##############.##", 123456789012.345, "123456789012.35"},  // ...345001220703125
    {"##.#", 12.25, "12.3"},
    {"##.#", 1.45, "1.4"},  // 1.44999...
    {"###.#", 0.04, ""},
    {"#####.##", 99.999, "100"},
    {"############.00", 0, ".00"},
    {"############.00", 1234.5, "1234.50"},
    {"############.##", 1234.5, "1234.5"},
    {"#0", 0, "0"},
    {"#0", 7.5, "8"},
    {"0.00", 0.285, "0.28"},  // 0.28499999...
    {"0.00", 0.125, "0.13"},
    {"0.00", -0.125, "-0.13"},
    {"0.00", -0.004, "0.00"},
    {"00", 5, "05"},
    {"000", 7, "007"},
    {"000", 1234, "1234"},
    {"0.00E+00", 1234.5, "1.23E+03"},
    {"0.00E+00", 0.00012, "1.20E-04"},
    {"0.0E-0", 1234.5, "1.2E3"},
    // The remaining patterns of the print layouts and the export.
    {"##.#####0", 12, "12.000000"},
    {"##.#####0", 0.5, ".500000"},
    {"##.#####0", -1.0000005, "-1.000001"},  // 1.00000050000000006988...
    {"###,###0.00", 1234567.5, "1,234,567.50"},  // the group follows the digits, not the pattern's comma
    {"#####,##0.00", 12.345, "12.35"},  // 12.3450000000000006394...
    {"####,##0.00", 1234.5, "1,234.50"},
    {"#####,##0", 1234567, "1,234,567"},
    {"##,##0", 0, "0"},
    {"##,##0.0", -1234.56, "-1,234.6"},
    {"#00", 100, "100"},  // layout 62's discount rates
    {"#00", 5, "05"},
    {"#0.0", 12.5, "12.5"},
    {"##0.0", 9.95, "9.9"},  // 9.9499999...
    {"##0.000", 1.0005, "1.000"},  // 1.000499999...
    {"####0.000", 2.0005, "2.001"},  // 2.00050000000000016697...
    {"##0.0000", 0.00005, "0.0001"},
    {"#####0.0000", 1, "1.0000"},
    {"####0.0", -0.04, "0.0"},
    {"###0.00", 0, "0.00"},
    {"######0", 0.4, "0"},
    {"#####0", 123.5, "124"},
    {"###0", 7, "7"},
    {"##0", 0, "0"},
    {"#####.#", 0.04, ""},
    {"#", 0, ""},
    {"#", 5, "5"},
    {"0000", 42, "0042"},
};

TEST(FormatFloat, PatternTableUnderBothSettings) {
  for (const FloatCase& c : kFloatCases) {
    EXPECT_EQ(c.terminal, text::FormatFloat(c.pattern, c.value, text::TerminalSettings()))
        << c.pattern << " of " << c.value;
    EXPECT_EQ(SwapSeparators(c.terminal), text::FormatFloat(c.pattern, c.value, text::DesktopSettings()))
        << c.pattern << " of " << c.value << " (desktop)";
  }
}

TEST(FormatFloat, SectionsLiteralsAndSpecialValues) {
  const text::FormatSettings t = text::TerminalSettings();
  struct Case {
    const char* pattern;
    double value;
    const char* expected;
  } cases[] = {
      {"0.00;(0.00);'zero'", 5, "5.00"},
      {"0.00;(0.00);'zero'", -5, "(5.00)"},
      {"0.00;(0.00);'zero'", 0.001, "zero"},
      {"0.00;;'zero'", -5, "-5.00"},  // an empty negative section falls back to the first
      {"0.00 'TL'", 5, "5.00 TL"},
      {"\"#\"0", 5, "#5"},
      {"00-00", 1234, "12-34"},
      {"", 1.5, "1.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, text::FormatFloat(c.pattern, c.value, t)) << c.pattern;
  EXPECT_EQ("NAN", text::FormatFloat("0.00", std::nan(""), t));
  EXPECT_EQ("-INF", text::FormatFloat("0.00", -std::numeric_limits<double>::infinity(), t));
}

TEST(FormatFloat, UsesTheCurrentSettings) {
  const text::FormatSettings saved = text::Settings();
  EXPECT_EQ('.', saved.DecimalSeparator);  // the terminal's by default
  text::Settings() = text::DesktopSettings();
  EXPECT_EQ("1.234,50", text::FormatFloat("#,##0.00", 1234.5));
  EXPECT_EQ("0,5", text::FloatToStr(0.5));
  EXPECT_DOUBLE_EQ(2.5, text::StrToFloat("2,5"));
  text::Settings() = saved;
  EXPECT_EQ("1,234.50", text::FormatFloat("#,##0.00", 1234.5));
}

TEST(FloatToStr, GeneralFormat) {
  const text::FormatSettings t = text::TerminalSettings();
  struct Case {
    double value;
    const char* expected;
  } cases[] = {
      {0, "0"},
      {1, "1"},
      {-2.5, "-2.5"},
      {0.1, "0.1"},
      {0.1 + 0.2, "0.3"},  // 15 digits hide the binary tail
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {123456789012345, "123456789012345"},
      {1234567890123456, "1.23456789012346E15"},
      {1e20, "1E20"},
      {0.0001, "0.0001"},
      {0.00001, "1E-5"},
      {1.5e-7, "1.5E-7"},
      {99999999999999.99, "100000000000000"},  // the double is ...9.984375: 15 digits carry over
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, text::FloatToStr(c.value, t)) << c.value;
  EXPECT_EQ("2,5", text::FloatToStr(2.5, text::DesktopSettings()));
}

// Values exactly halfway between two results round away from zero; values a hair beside halfway round
// to the nearer side, however few digits show it.
TEST(FloatToStr, HalfwayAndBesideHalfway) {
  const text::FormatSettings t = text::TerminalSettings();
  struct Case {
    const char* pattern;  // "" for FloatToStr
    double value;
    const char* expected;
  } cases[] = {
      {"", 100000000000000.5, "100000000000001"},  // exactly halfway at 15 digits
      {"", 100000000000001.5, "100000000000002"},
      {"", -100000000000000.5, "-100000000000001"},
      {"", 100000000000000.515625, "100000000000001"},
      {"", 10000000000000.0508, "10000000000000.1"},  // the double is just above ...0.05
      {"0.0", 0.25, "0.3"},
      {"0.0", 0.35, "0.3"},  // 0.34999999999999997...
      {"0.00", 1.125, "1.13"},
      {"0.00", 1.005, "1.00"},  // 1.00499999999999989...
      {"0", 2.5, "3"},
      {"0", 3.5, "4"},
      {"0.000E+00", 12345, "1.235E+04"},  // 1.2345 at four digits: halfway, up
      {"0.000E+00", 1.0005, "1.000E+00"},  // 1.000499999...
  };
  for (const auto& c : cases) {
    const std::string got = *c.pattern ? text::FormatFloat(c.pattern, c.value, t) : text::FloatToStr(c.value, t);
    EXPECT_EQ(c.expected, got) << c.pattern << " " << c.value;
  }
}

// The formatting of random amounts agrees with rounding the exact decimal expansion by hand.
TEST(FloatToStr, AgreesWithTheExactExpansion) {
  // The exact digits of a > 0 (a double's expansion ends within 1074 decimals), rounded half away from
  // zero at `decimals` fraction digits.
  auto byHand = [](double a, int decimals) {
    char buf[1500];
    auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, 1074);
    std::string all(buf, r.ptr);
    const size_t dot = all.find('.');
    std::string digits = all.substr(0, dot) + all.substr(dot + 1, static_cast<size_t>(decimals));
    const bool up = all[dot + 1 + static_cast<size_t>(decimals)] >= '5';
    if (up) {
      size_t i = digits.size();
      while (i-- > 0 && digits[i] == '9') digits[i] = '0';
      if (i == std::string::npos) digits.insert(0, "1");
      else ++digits[i];
    }
    std::string integer = digits.substr(0, digits.size() - static_cast<size_t>(decimals));
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size() - 1));
    return decimals ? integer + "." + digits.substr(digits.size() - static_cast<size_t>(decimals)) : integer;
  };
  // The same at n significant digits, written d.ddd...E+xx as the pattern "0.0...E+00" writes it.
  auto byHandScientific = [](double a, int n) {
    char buf[1500];
    auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, 1074);
    std::string all(buf, r.ptr);
    const size_t dot = all.find('.');
    std::string digits = all.substr(0, dot) + all.substr(dot + 1);
    const size_t first = digits.find_first_not_of('0');
    int exponent = static_cast<int>(dot) - static_cast<int>(first) - 1;
    std::string kept = digits.substr(first, static_cast<size_t>(n));
    if (digits[first + static_cast<size_t>(n)] >= '5') {
      size_t i = kept.size();
      while (i-- > 0 && kept[i] == '9') kept[i] = '0';
      if (i == std::string::npos) kept[0] = '1', ++exponent;
      else ++kept[i];
    }
    const std::string e = std::to_string(std::abs(exponent));
    return kept.substr(0, 1) + "." + kept.substr(1) + "E" + (exponent < 0 ? "-" : "+") + (e.size() < 2 ? "0" : "") + e;
  };
  // FloatToStr's general form of the 15 digits rounded by hand: trailing zeros dropped, an exponent
  // outside -3..15.
  auto byHandGeneral = [&](double a) {
    const std::string sci = byHandScientific(a, 15);
    std::string m = sci.substr(0, 1) + sci.substr(2, 14);
    const int x = std::stoi(sci.substr(17)) + 1;
    while (m.size() > 1 && m.back() == '0') m.pop_back();
    if (x > 15 || x < -3) return m.substr(0, 1) + (m.size() > 1 ? "." + m.substr(1) : "") + "E" + std::to_string(x - 1);
    if (x <= 0) return "0." + std::string(static_cast<size_t>(-x), '0') + m;
    if (static_cast<int>(m.size()) <= x) return m + std::string(static_cast<size_t>(x) - m.size(), '0');
    return m.substr(0, static_cast<size_t>(x)) + "." + m.substr(static_cast<size_t>(x));
  };
  const text::FormatSettings t = text::TerminalSettings();
  unsigned seed = 12345;
  for (int i = 0; i < 20000; ++i) {
    seed = seed * 1103515245u + 12345u;
    // Amounts as the programs hold them: cents and thousandths of every size, and their sums.
    const double a = (seed % 100000000) / (i % 2 ? 100.0 : 1000.0) + (i % 3 ? 0 : 0.005);
    ASSERT_EQ(byHand(a, 2), text::FormatFloat("0.00", a, t)) << a;
    ASSERT_EQ(byHand(a, 1), text::FormatFloat("0.0", a, t)) << a;
    ASSERT_EQ(byHand(a, 0), text::FormatFloat("0", a, t)) << a;
    // Quotients, whose expansions run to the last bit.
    if (a == 0) continue;
    const double q = a / (i % 7 + 3);
    ASSERT_EQ(byHand(q, 3), text::FormatFloat("0.000", q, t)) << q;
    ASSERT_EQ(byHandScientific(q, 15), text::FormatFloat("0.00000000000000E+00", q, t)) << q;
    ASSERT_EQ(byHandScientific(a, 4), text::FormatFloat("0.000E+00", a, t)) << a;
    ASSERT_EQ(byHandGeneral(a), text::FloatToStr(a, t)) << a;
    ASSERT_EQ(byHandGeneral(q), text::FloatToStr(q, t)) << q;
    ASSERT_EQ(byHandGeneral(q * 1e-7), text::FloatToStr(q * 1e-7, t)) << q * 1e-7;
  }
}

TEST(FloatToStrF, FixedNumberExponent) {
  const text::FormatSettings d = text::DesktopSettings();
  EXPECT_EQ("1234567,89", text::FloatToStrF(1234567.891, text::FloatFormat::Fixed, 15, 2, d));
  EXPECT_EQ("1.234.567,89", text::FloatToStrF(1234567.891, text::FloatFormat::Number, 15, 2, d));
  EXPECT_EQ("-3", text::FloatToStrF(-2.5, text::FloatFormat::Fixed, 15, 0, d));
  EXPECT_EQ("0,00", text::FloatToStrF(-0.001, text::FloatFormat::Fixed, 15, 2, d));
  EXPECT_EQ("1,2345E+003", text::FloatToStrF(1234.5, text::FloatFormat::Exponent, 5, 3, d));
  EXPECT_EQ("-1,0E-002", text::FloatToStrF(-0.01, text::FloatFormat::Exponent, 2, 3, d));
}

TEST(StrToInt, ReadsAndRejects) {
  struct Good {
    const char* text;
    long long value;
  } good[] = {{"0", 0}, {"01", 1}, {"  42", 42}, {"-7", -7}, {"+7", 7}, {"$FF", 255}, {"0x1f", 31},
              {"9223372036854775807", 9223372036854775807LL}, {"-9223372036854775808", -9223372036854775807LL - 1}};
  for (const auto& g : good) EXPECT_EQ(g.value, text::StrToInt(g.text)) << g.text;

  const char* bad[] = {"", " ", "abc", "12 ", "1.5", "1,000", "- 5", "--5", "$", "0x", "12a", "9223372036854775808"};
  for (const char* b : bad) {
    try {
      text::StrToInt(b);
      ADD_FAILURE() << "accepted '" << b << "'";
    } catch (const text::EConvertError& e) {
      EXPECT_EQ("'" + std::string(b) + "' is not a valid integer value", e.what());
    }
    EXPECT_EQ(-1, text::StrToIntDef(b, -1)) << b;
  }
  int small = 0;
  EXPECT_FALSE(text::TryStrToInt("3000000000", small));
  EXPECT_TRUE(text::TryStrToInt("-2147483648", small));
  EXPECT_EQ(-2147483647 - 1, small);
}

TEST(StrToFloat, ReadsAndRejects) {
  const text::FormatSettings t = text::TerminalSettings();
  const text::FormatSettings d = text::DesktopSettings();
  struct Good {
    const char* text;
    double value;
    const text::FormatSettings& fs;
  } good[] = {{"2.5", 2.5, t}, {" -2.5 ", -2.5, t}, {".5", 0.5, t}, {"5.", 5, t}, {"1e3", 1000, t},
              {"1.5E-2", 0.015, t}, {"2,5", 2.5, d}, {"+0", 0, t}};
  for (const auto& g : good) EXPECT_DOUBLE_EQ(g.value, text::StrToFloat(g.text, g.fs)) << g.text;
  // Texts longer than the usual amount.
  const std::string longText = "  0." + std::string(70, '0') + "125e71  ";
  EXPECT_DOUBLE_EQ(1.25, text::StrToFloat(longText, t));
  EXPECT_EQ(-1.0, text::StrToFloatDef(std::string(80, '1') + "x", -1, t));

  struct Bad {
    const char* text;
    const text::FormatSettings& fs;
  } bad[] = {{"", t}, {".", t}, {"abc", t}, {"2,5", t}, {"2.5", d}, {"1,234.5", t}, {"1e", t},
             {"1.2.3", t}, {"- 1", t}, {"1e999", t}, {"12abc", t}};
  for (const auto& b : bad) {
    try {
      text::StrToFloat(b.text, b.fs);
      ADD_FAILURE() << "accepted '" << b.text << "'";
    } catch (const text::EConvertError& e) {
      EXPECT_EQ("'" + std::string(b.text) + "' is not a valid floating point value", e.what());
    }
    EXPECT_EQ(-1.0, text::StrToFloatDef(b.text, -1, b.fs)) << b.text;
  }
}

TEST(Numbers, FormattedTextReadsBack) {
  // What the handheld writes with FormatFloat and later reads with StrToFloat must agree.
  const text::FormatSettings d = text::DesktopSettings();
  for (double v : {0.0, 0.01, 2.35, 1234.5, -17.25, 99999.99}) {
    EXPECT_DOUBLE_EQ(v, text::StrToFloat(text::FormatFloat("0.00", v, d), d)) << v;
    EXPECT_DOUBLE_EQ(v, text::StrToFloat(text::FloatToStr(v, d), d)) << v;
  }
}

}  // namespace
