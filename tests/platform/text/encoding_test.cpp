#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "platform/text/encoding.h"

namespace {

// glibc's own CP1254 table, as an independent check of ours; nullopt-like "" for bytes it rejects.
std::string IconvToUtf8(unsigned char b) {
  iconv_t cd = iconv_open("UTF-8", "CP1254");
  char in[1] = {static_cast<char>(b)};
  char out[8] = {};
  char* ip = in;
  char* op = out;
  size_t il = 1, ol = sizeof out;
  const size_t r = iconv(cd, &ip, &il, &op, &ol);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1)) return {};
  return std::string(out, op);
}

TEST(Encoding, EveryByteMatchesGlibcAndRoundTrips) {
  int undefined = 0;
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    const std::string utf8 = text::ToUtf8(one);
    const std::string expected = IconvToUtf8(static_cast<unsigned char>(b));
    if (expected.empty()) {
      ++undefined;
      // The undefined slots keep their value as C1 controls, so nothing is lost.
      EXPECT_EQ(static_cast<char32_t>(b), text::CodePoint(static_cast<unsigned char>(b))) << b;
    } else {
      EXPECT_EQ(expected, utf8) << "byte " << b;
    }
    EXPECT_EQ(one, text::FromUtf8(utf8)) << "byte " << b;
  }
  EXPECT_EQ(7, undefined);  // 0x81, 0x8D, 0x8E, 0x8F, 0x90, 0x9D, 0x9E
}

TEST(Encoding, TurkishLetters) {
  const std::string w = text::W("ÇĞİŞÖÜçğışöü");
  EXPECT_EQ(std::string("\xC7\xD0\xDD\xDE\xD6\xDC\xE7\xF0\xFD\xFE\xF6\xFC"), w);
  EXPECT_EQ("ÇĞİŞÖÜçğışöü", text::ToUtf8(w));
  EXPECT_EQ("\x80", text::W("€"));
  EXPECT_EQ("plain ASCII", text::W("plain ASCII"));
}

TEST(Encoding, UnmappableAndMalformedBecomeQuestionMarks) {
  struct Case {
    const char* utf8;
    const char* cp1254;
  } cases[] = {
      {"Ð", "?"},            // Latin-1 Eth: its slot is Ğ in 1254
      {"ý", "?"},            // Latin-1 y acute: its slot is ı
      {"a\xE2\x82z", "a??z"},  // cut three-byte sequence
      {"\xC0\x80", "??"},    // overlong NUL
      {"\xED\xA0\x80", "???"},  // surrogate
      {"日本", "??"},
      {"😀x", "?x"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.cp1254, text::FromUtf8(c.utf8)) << c.utf8;
}

}  // namespace
