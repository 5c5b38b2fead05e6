#pragma once
// Calendar dates, written by patterns and read from text. The current time comes from platform/system.
#include <compare>
#include <string>
#include <string_view>

#include "platform/text/format.h"

namespace text {

struct DateTime {
  int Year = 1899, Month = 12, Day = 30, Hour = 0, Minute = 0, Second = 0, MSec = 0;
  auto operator<=>(const DateTime&) const = default;
  bool operator==(const DateTime&) const = default;
};

// The date and time by a pattern of tokens: d dd ddd dddd (Turkish day names), m mm mmm mmmm (Turkish month
// names; m/mm right after h/hh mean minutes), yy yyyy, h hh, n nn, s ss, z zzz, am/pm, ampm,
// '/' the DateSeparator, ':' , "..." / '...' literal text, c (date and time), ddddd (date),
// t (hh:nn), tt (hh:nn:ss). Letters are case-insensitive.
std::string FormatDateTime(std::string_view pattern, const DateTime& dt);
std::string FormatDateTime(std::string_view pattern, const DateTime& dt, const FormatSettings& fs);

std::string DateToStr(const DateTime& dt);  // "dd.mm.yyyy" with the current DateSeparator
std::string DateToStr(const DateTime& dt, const FormatSettings& fs);
std::string TimeToStr(const DateTime& dt);  // "hh:nn:ss"

bool IsLeapYear(int year);
bool IsValidDate(int year, int month, int day);
int DaysInMonth(int year, int month);  // 0 for a month outside 1..12
int DaysInMonth(const DateTime& dt);
// Throws EConvertError "Invalid argument to date encode" for an invalid date.
DateTime EncodeDate(int year, int month, int day);
// Throws EConvertError "Invalid argument to time encode" outside 0..23/59/59/999.
DateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec);
DateTime DateOf(const DateTime& dt);  // midnight of the same day

// A date and time as one number: days since 30.12.1899, the time as the fraction.
double DateTimeToSerial(const DateTime& dt);
DateTime SerialToDateTime(double serial);

DateTime IncDay(const DateTime& dt, int days);
DateTime IncMonth(const DateTime& dt, int months = 1);  // the day is clamped to the month's length
DateTime IncSecond(const DateTime& dt, long long seconds);
DateTime IncMilliSecond(const DateTime& dt, long long msec);
int DayOfWeek(const DateTime& dt);  // 1 = Sunday ... 7 = Saturday
// Whole days between the two moments, times counted; never negative.
int DaysBetween(const DateTime& a, const DateTime& b);

// "dd.mm.yyyy" with the current DateSeparator; day and month may have one digit, the year two
// (00..49 -> 20xx, 50..99 -> 19xx: a fixed window, as no clock is read here). Blanks at both ends
// are allowed. Throws EConvertError "'x' is not a valid date".
DateTime StrToDate(std::string_view s);
DateTime StrToDate(std::string_view s, const FormatSettings& fs);
bool TryStrToDate(std::string_view s, DateTime& out);
bool TryStrToDate(std::string_view s, DateTime& out, const FormatSettings& fs);

}  // namespace text
