#include <gtest/gtest.h>

#include <string>

#include "platform/text/encoding.h"
#include "platform/text/strings.h"

namespace {

using text::W;

TEST(Strings, TrimDropsBlanksAndControlBytes) {
  EXPECT_EQ("a b", text::Trim(" \t\r\n a b \x01\r\n"));
  EXPECT_EQ("a b \r\n", text::TrimLeft("\t a b \r\n"));
  EXPECT_EQ("\t a b", text::TrimRight("\t a b \r\n"));
  EXPECT_EQ("", text::Trim(" \r\n "));
  // 1254 letters are above ' ' and stay, including the no-break space 0xA0.
  EXPECT_EQ(W("ş\xC2\xA0"), text::Trim(W(" ş\xC2\xA0 ")));
}

TEST(Strings, CaseMapping) {
  EXPECT_EQ(W("ABC çğışöü"), text::UpperCase(W("abc çğışöü")));  // ASCII only
  EXPECT_EQ("abc", text::LowerCase("ABC"));
  EXPECT_EQ(W("ÇĞIŞÖÜ I ÀÉ ÷ ß"), text::AnsiUpperCase(W("çğışöü i àé ÷ ß")));
  EXPECT_EQ(W("çğişöü i àé ×"), text::AnsiLowerCase(W("ÇĞİŞÖÜ I ÀÉ ×")));
  EXPECT_EQ(W("ŠŒŸ"), text::AnsiUpperCase(W("šœÿ")));
  EXPECT_TRUE(text::SameText("Dbvorka", "DBVORKA"));
  EXPECT_FALSE(text::SameText("Dbvorka", "DBVORK"));
}

TEST(Strings, CopyAndPosAreOneBasedAndClamp) {
  struct Case {
    long long index, count;
    const char* expected;
  } cases[] = {{1, 3, "abc"}, {3, 2, "cd"}, {4, 100, "def"}, {0, 2, "ab"}, {-5, 2, "ab"},
               {6, 1, "f"},   {7, 1, ""},   {3, 0, ""},      {3, -1, ""}};
  for (const auto& c : cases) EXPECT_EQ(c.expected, text::Copy("abcdef", c.index, c.count)) << c.index << "," << c.count;
  EXPECT_EQ("", text::Copy("", 1, 5));

  EXPECT_EQ(1, text::Pos("ab", "abcab"));
  EXPECT_EQ(3, text::Pos("c", "abcab"));
  EXPECT_EQ(0, text::Pos("x", "abcab"));
  EXPECT_EQ(0, text::Pos("", "abc"));
  EXPECT_EQ(4, text::Pos('.', "123.45"));
  EXPECT_EQ(0, text::Pos(".", ""));
}

TEST(Strings, PaddingNeverCuts) {
  EXPECT_EQ("  ab", text::PadLeft("ab", 4));
  EXPECT_EQ("ab  ", text::PadRight("ab", 4));
  EXPECT_EQ("007", text::PadLeft("7", 3, '0'));
  EXPECT_EQ("abcdef", text::PadLeft("abcdef", 3));
  EXPECT_EQ("abcdef", text::PadRight("abcdef", 3));
  EXPECT_EQ("ab", text::PadRight("ab", -1));
  EXPECT_EQ("----", text::StringOfChar('-', 4));
  EXPECT_EQ("", text::StringOfChar('-', -1));
  // Widths count bytes, so a Turkish letter is one column.
  EXPECT_EQ(4u, text::PadRight(W("şç"), 4).size());
}

TEST(Strings, Replace) {
  EXPECT_EQ("1.234,50", text::ReplaceFirst("1,234,50", ",", "."));
  EXPECT_EQ("1.234.50", text::ReplaceAll("1,234,50", ",", "."));
  EXPECT_EQ("a''b''", text::ReplaceAll("a'b'", "'", "''"));  // the replacement holds the pattern
  EXPECT_EQ("abc", text::ReplaceAll("abc", "", "x"));
  EXPECT_EQ("abc", text::ReplaceFirst("abc", "x", "y"));
}

TEST(Format, WidthsPrecisionsAndTypes) {
  const text::FormatSettings t = text::TerminalSettings();
  const text::FormatSettings d = text::DesktopSettings();
  auto f = [](std::string_view fmt, std::initializer_list<text::FormatArg> args, const text::FormatSettings& fs) {
    return text::FormatList(fmt, std::span<const text::FormatArg>(args.begin(), args.size()), fs);
  };
  struct Case {
    const char* fmt;
    std::initializer_list<text::FormatArg> args;
    const text::FormatSettings& fs;
    const char* expected;
  } cases[] = {
      {"%-10s|", {"abc"}, t, "abc       |"},
      {"%10s|", {"abc"}, t, "       abc|"},
      {"%2s|", {"abcdef"}, t, "abcdef|"},  // width never cuts
      {"%-2s|", {"abcdef"}, t, "abcdef|"},
      {"%.3s|", {"abcdef"}, t, "abc|"},  // precision does
      {"%s-%s", {"a", std::string("b")}, t, "a-b"},
      {"%d.%d.%d.%d", {192, 168, 1, 10}, t, "192.168.1.10"},
      {"%5d|%-5d|", {42, -42}, t, "   42|-42  |"},
      {"%05d", {42}, t, "   42"},  // a leading 0 of the width is no zero flag
      {"%.5d", {-42}, t, "-00042"},
      {"%x %x", {255, -1}, t, "FF FFFFFFFF"},
      {"%f", {2.5}, t, "2.50"},
      {"%f", {2.5}, d, "2,50"},
      {"%.2f", {2.675}, t, "2.67"},
      {"%.2f", {0.125}, t, "0.13"},
      {"%8.2f|", {-3.14159}, t, "   -3.14|"},
      {"%.0f", {2.5}, t, "3"},
      {"%n", {1234567.891}, d, "1.234.567,89"},
      {"%g", {0.5}, t, "0.5"},
      {"%e", {1234.5}, t, "1.23450000000000E+003"},
      {"100%%", {}, t, "100%"},
      {"%1:s %0:s", {"a", "b"}, t, "b a"},
      {"%*d|%-*s|", {4, 7, 3, "x"}, t, "   7|x  |"},
      {"%s", {'c'}, t, "c"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, f(c.fmt, c.args, c.fs)) << c.fmt;

  // The two call forms the programs use.
  EXPECT_EQ("ab  |12", text::Format("%-4s|%d", "ab", 12));
  EXPECT_EQ("x", text::Format("%s", {"x"}));
  EXPECT_EQ("plain", text::Format("plain"));
}

TEST(Format, WrongArgumentsThrow) {
  const char* message_of_bad = "Format '%d' invalid or incompatible with argument";
  try {
    text::Format("%d", "text");
    ADD_FAILURE();
  } catch (const text::EConvertError& e) {
    EXPECT_STREQ(message_of_bad, e.what());
  }
  EXPECT_THROW(text::Format("%s", 5), text::EConvertError);
  EXPECT_THROW(text::Format("%f", 5), text::EConvertError);
  EXPECT_THROW(text::Format("%s %s", "one"), text::EConvertError);
  EXPECT_THROW(text::Format("%q", 1), text::EConvertError);
  EXPECT_THROW(text::Format("50%"), text::EConvertError);
}

}  // namespace
