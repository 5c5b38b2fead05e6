#include <gtest/gtest.h>

#include <string>

#include "platform/text/datetime.h"
#include "platform/text/encoding.h"

namespace {

using text::DateTime;

const DateTime kMoment{2024, 3, 5, 14, 7, 9, 45};  // a Tuesday afternoon

TEST(FormatDateTime, Tokens) {
  text::FormatSettings slash = text::TerminalSettings();
  slash.DateSeparator = '/';
  struct Case {
    const char* pattern;
    const char* expected;
  } cases[] = {
      {"dd.mm.yyyy", "05.03.2024"},
      {"dd.mm.yy", "05.03.24"},
      {"yyyymmdd", "20240305"},
      {"d/m/yyyy", "5.3.2024"},  // '/' is the date separator
      {"hh:nn:ss", "14:07:09"},
      {"hh:mm", "14:07"},  // mm after hh is minutes
      {"h:n:s.zzz", "14:7:9.045"},
      {"z", "45"},
      {"mm/dd hh", "03.05 14"},  // ... but month before it
      {"'dd' dd", "dd 05"},
      {"\"Tarih:\" dd.mm", "Tarih: 05.03"},
      {"DD.MM.YYYY", "05.03.2024"},
      {"c", "05.03.2024 14:07:09"},
      {"ddddd", "05.03.2024"},
      {"t|tt", "14:07|14:07:09"},
      {"h am/pm", "2 pm"},
      {"yymmdd", "240305"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, text::FormatDateTime(c.pattern, kMoment, text::TerminalSettings())) << c.pattern;
  EXPECT_EQ("05/03/2024", text::FormatDateTime("dd/mm/yyyy", kMoment, slash));
  EXPECT_EQ(text::W("Salı 5 Mart"), text::FormatDateTime("dddd d mmmm", kMoment, text::TerminalSettings()));
  EXPECT_EQ(text::W("Sal Mar"), text::FormatDateTime("ddd mmm", kMoment, text::TerminalSettings()));
  EXPECT_EQ("05.03.2024", text::FormatDateTime("c", text::DateOf(kMoment), text::TerminalSettings()));
}

TEST(Dates, ToStrAndStrToDate) {
  EXPECT_EQ("05.03.2024", text::DateToStr(kMoment));
  EXPECT_EQ("14:07:09", text::TimeToStr(kMoment));
  text::FormatSettings dash = text::DesktopSettings();
  dash.DateSeparator = '-';
  EXPECT_EQ("05-03-2024", text::DateToStr(kMoment, dash));

  struct Good {
    const char* text;
    DateTime date;
  } good[] = {{"05.03.2024", {2024, 3, 5}}, {" 5.3.2024 ", {2024, 3, 5}}, {"29.02.2024", {2024, 2, 29}},
              {"05.03.24", {2024, 3, 5}},   {"01.01.99", {1999, 1, 1}}};
  for (const auto& g : good) EXPECT_EQ(g.date, text::StrToDate(g.text)) << g.text;

  const char* bad[] = {"", "abc", "29.02.2023", "31.04.2024", "00.01.2024", "05.13.2024", "05/03/2024",
                       "05.03", "05.03.2024x", "123.03.2024", "05.03.20245", "5..2024"};
  for (const char* b : bad) {
    try {
      text::StrToDate(b);
      ADD_FAILURE() << "accepted '" << b << "'";
    } catch (const text::EConvertError& e) {
      EXPECT_EQ("'" + std::string(b) + "' is not a valid date", e.what());
    }
    DateTime dt;
    EXPECT_FALSE(text::TryStrToDate(b, dt)) << b;
  }
  EXPECT_EQ((DateTime{2024, 3, 5}), text::StrToDate("05-03-2024", dash));
}

TEST(Dates, Calendar) {
  EXPECT_EQ(29, text::DaysInMonth(2024, 2));
  EXPECT_EQ(28, text::DaysInMonth(1900, 2));
  EXPECT_EQ(29, text::DaysInMonth(2000, 2));
  EXPECT_EQ(0, text::DaysInMonth(2024, 13));
  EXPECT_FALSE(text::IsValidDate(2023, 2, 29));
  EXPECT_THROW(text::EncodeDate(2023, 2, 29), text::EConvertError);
  EXPECT_THROW(text::EncodeDateTime(2023, 2, 1, 24, 0, 0, 0), text::EConvertError);

  EXPECT_EQ(3, text::DayOfWeek(kMoment));                   // Tuesday
  EXPECT_EQ(1, text::DayOfWeek(DateTime{2024, 3, 3}));      // Sunday
  EXPECT_EQ(7, text::DayOfWeek(DateTime{1899, 12, 30}));    // Saturday

  EXPECT_EQ((DateTime{2024, 3, 1, 14, 7, 9, 45}), text::IncDay(DateTime{2024, 2, 28, 14, 7, 9, 45}, 2));
  EXPECT_EQ((DateTime{2023, 12, 31}), text::IncDay(DateTime{2024, 1, 1}, -1));
  EXPECT_EQ((DateTime{2024, 2, 29}), text::IncMonth(DateTime{2024, 1, 31}));      // clamped
  EXPECT_EQ((DateTime{2023, 11, 30}), text::IncMonth(DateTime{2024, 1, 30}, -2));
  EXPECT_EQ((DateTime{2025, 1, 1, 0, 0, 0, 0}), text::IncSecond(DateTime{2024, 12, 31, 23, 59, 59, 0}, 1));
  EXPECT_EQ((DateTime{2024, 12, 31, 23, 59, 59, 999}), text::IncMilliSecond(DateTime{2025, 1, 1}, -1));

  // Whole days, the time of day counted, in either order.
  EXPECT_EQ(0, text::DaysBetween(DateTime{2024, 3, 1, 12}, DateTime{2024, 3, 2, 11}));
  EXPECT_EQ(1, text::DaysBetween(DateTime{2024, 3, 2, 12}, DateTime{2024, 3, 1, 12}));
  EXPECT_EQ(366, text::DaysBetween(DateTime{2024, 1, 1}, DateTime{2025, 1, 1}));

  EXPECT_LT((DateTime{2024, 3, 5, 14, 7, 9, 44}), kMoment);
  EXPECT_GT((DateTime{2024, 3, 6}), kMoment);
}

TEST(Dates, SerialNumbersCountDaysFrom30December1899) {
  EXPECT_DOUBLE_EQ(0.0, text::DateTimeToSerial(DateTime{1899, 12, 30}));
  EXPECT_DOUBLE_EQ(45356.5, text::DateTimeToSerial(DateTime{2024, 3, 5, 12}));
  EXPECT_EQ(kMoment, text::SerialToDateTime(text::DateTimeToSerial(kMoment)));
  EXPECT_EQ((DateTime{2024, 3, 6}), text::SerialToDateTime(45356.99999999999));  // rounds to the next midnight
}

}  // namespace
