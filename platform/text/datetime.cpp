#include "platform/text/datetime.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "platform/text/encoding.h"
#include "platform/text/strings.h"

namespace text {
namespace {

constexpr long long kMsPerDay = 86400000;

// Days since 01.01.1970 of a proleptic Gregorian date (H. Hinnant's algorithm).
long long DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

long long FloorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

long long TotalMs(const DateTime& dt) {
  return DaysFromCivil(dt.Year, dt.Month, dt.Day) * kMsPerDay +
         ((dt.Hour * 60LL + dt.Minute) * 60 + dt.Second) * 1000 + dt.MSec;
}

DateTime FromTotalMs(long long ms) {
  DateTime dt;
  const long long days = FloorDiv(ms, kMsPerDay);
  long long rest = ms - days * kMsPerDay;
  CivilFromDays(days, dt.Year, dt.Month, dt.Day);
  dt.MSec = static_cast<int>(rest % 1000);
  rest /= 1000;
  dt.Second = static_cast<int>(rest % 60);
  rest /= 60;
  dt.Minute = static_cast<int>(rest % 60);
  dt.Hour = static_cast<int>(rest / 60);
  return dt;
}

const long long kSerialZero = DaysFromCivil(1899, 12, 30);

// The names of a Turkish Windows, as 1254 text.
const std::array<std::string, 7>& DayNames(bool longer) {
  static const std::array<std::string, 7> shorter = {W("Paz"), W("Pzt"), W("Sal"), W("Çar"), W("Per"), W("Cum"), W("Cmt")};
  static const std::array<std::string, 7> full = {W("Pazar"),    W("Pazartesi"), W("Salı"),     W("Çarşamba"),
                                                  W("Perşembe"), W("Cuma"),      W("Cumartesi")};
  return longer ? full : shorter;
}

const std::array<std::string, 12>& MonthNames(bool longer) {
  static const std::array<std::string, 12> shorter = {W("Oca"), W("Şub"), W("Mar"), W("Nis"), W("May"), W("Haz"),
                                                      W("Tem"), W("Ağu"), W("Eyl"), W("Eki"), W("Kas"), W("Ara")};
  static const std::array<std::string, 12> full = {W("Ocak"),   W("Şubat"),   W("Mart"),  W("Nisan"),
                                                   W("Mayıs"),  W("Haziran"), W("Temmuz"), W("Ağustos"),
                                                   W("Eylül"),  W("Ekim"),    W("Kasım"), W("Aralık")};
  return longer ? full : shorter;
}

std::string Num(int v, int digits) { return PadLeft(std::to_string(v), digits, '0'); }

bool StartsWithNoCase(std::string_view s, size_t i, std::string_view word) {
  if (s.size() - i < word.size()) return false;
  for (size_t k = 0; k < word.size(); ++k)
    if (LoCase(s[i + k]) != word[k]) return false;
  return true;
}

// h/hh are the 12-hour clock when the pattern holds an am/pm token.
bool HasAmPm(std::string_view p) {
  char quote = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    if (quote) {
      if (p[i] == quote) quote = 0;
    } else if (p[i] == '"' || p[i] == '\'') {
      quote = p[i];
    } else if (StartsWithNoCase(p, i, "am/pm") || StartsWithNoCase(p, i, "a/p") || StartsWithNoCase(p, i, "ampm")) {
      return true;
    }
  }
  return false;
}

void Append(std::string& out, std::string_view pattern, const DateTime& dt, const FormatSettings& fs, int depth);

void AppendDate(std::string& out, const DateTime& dt, const FormatSettings& fs) {
  out += Num(dt.Day, 2) + fs.DateSeparator + Num(dt.Month, 2) + fs.DateSeparator + Num(dt.Year, 4);
}

void Append(std::string& out, std::string_view p, const DateTime& dt, const FormatSettings& fs, int depth) {
  const bool twelve = HasAmPm(p);
  char last = 0;  // the last letter token, for "mm" after "h"
  for (size_t i = 0; i < p.size();) {
    const char c = p[i];
    if (c == '"' || c == '\'') {
      size_t end = p.find(c, i + 1);
      if (end == std::string_view::npos) end = p.size();
      out += p.substr(i + 1, end - i - 1);
      i = end + 1;
      continue;
    }
    char t = UpCase(c);
    size_t count = 1;
    while (i + count < p.size() && UpCase(p[i + count]) == t) ++count;
    if (t == 'A') {
      if (StartsWithNoCase(p, i, "am/pm")) {
        out += dt.Hour < 12 ? p.substr(i, 2) : p.substr(i + 3, 2);
        i += 5;
      } else if (StartsWithNoCase(p, i, "a/p")) {
        out += dt.Hour < 12 ? p[i] : p[i + 2];
        i += 3;
      } else if (StartsWithNoCase(p, i, "ampm")) {
        out += dt.Hour < 12 ? "AM" : "PM";
        i += 4;
      } else {
        out += c;
        ++i;
      }
      continue;
    }
    if (t >= 'A' && t <= 'Z') {
      if (t == 'M' && last == 'H' && count <= 2) t = 'N';
      last = t;
    }
    const int n = static_cast<int>(count);
    switch (t) {
      case 'D':
        if (n <= 2) out += Num(dt.Day, n);
        else if (n <= 4) out += DayNames(n == 4)[static_cast<size_t>(DayOfWeek(dt) - 1)];
        else if (n == 5) AppendDate(out, dt, fs);
        else if (depth == 0) Append(out, "dd mmmm yyyy dddd", dt, fs, 1);
        break;
      case 'M':
        if (n <= 2) out += Num(dt.Month, n);
        else if (dt.Month >= 1 && dt.Month <= 12) out += MonthNames(n >= 4)[static_cast<size_t>(dt.Month - 1)];
        break;
      case 'Y':
        out += n <= 2 ? Num(dt.Year % 100, 2) : Num(dt.Year, 4);
        break;
      case 'H': {
        int h = dt.Hour;
        if (twelve) h = h % 12 == 0 ? 12 : h % 12;
        out += Num(h, std::min(n, 2));
        break;
      }
      case 'N':
        out += Num(dt.Minute, std::min(n, 2));
        break;
      case 'S':
        out += Num(dt.Second, std::min(n, 2));
        break;
      case 'Z':
        out += Num(dt.MSec, n >= 3 ? 3 : 1);
        break;
      case 'T':
        if (depth == 0) Append(out, n >= 2 ? "hh:nn:ss" : "hh:nn", dt, fs, 1);
        break;
      case 'C':
        AppendDate(out, dt, fs);
        if (dt.Hour || dt.Minute || dt.Second || dt.MSec) out += " " + Num(dt.Hour, 2) + ":" + Num(dt.Minute, 2) + ":" + Num(dt.Second, 2);
        break;
      case '/':
        out.append(count, fs.DateSeparator);
        break;
      default:
        out.append(count, c);
        break;
    }
    i += count;
  }
}

}  // namespace

std::string FormatDateTime(std::string_view pattern, const DateTime& dt) { return FormatDateTime(pattern, dt, Settings()); }

std::string FormatDateTime(std::string_view pattern, const DateTime& dt, const FormatSettings& fs) {
  std::string out;
  Append(out, pattern, dt, fs, 0);
  return out;
}

std::string DateToStr(const DateTime& dt) { return DateToStr(dt, Settings()); }
std::string DateToStr(const DateTime& dt, const FormatSettings& fs) {
  std::string out;
  AppendDate(out, dt, fs);
  return out;
}
std::string TimeToStr(const DateTime& dt) { return Num(dt.Hour, 2) + ":" + Num(dt.Minute, 2) + ":" + Num(dt.Second, 2); }

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}
int DaysInMonth(const DateTime& dt) { return DaysInMonth(dt.Year, dt.Month); }

bool IsValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && day >= 1 && day <= DaysInMonth(year, month);
}

DateTime EncodeDate(int year, int month, int day) {
  if (!IsValidDate(year, month, day)) throw EConvertError("Invalid argument to date encode");
  DateTime dt;
  dt.Year = year;
  dt.Month = month;
  dt.Day = day;
  return dt;
}

DateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec) {
  DateTime dt = EncodeDate(year, month, day);
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
    throw EConvertError("Invalid argument to time encode");
  dt.Hour = hour;
  dt.Minute = minute;
  dt.Second = second;
  dt.MSec = msec;
  return dt;
}

DateTime DateOf(const DateTime& dt) {
  DateTime out;
  out.Year = dt.Year;
  out.Month = dt.Month;
  out.Day = dt.Day;
  return out;
}

double DateTimeToSerial(const DateTime& dt) {
  const long long ms = TotalMs(dt) - kSerialZero * kMsPerDay;
  const long long days = FloorDiv(ms, kMsPerDay);
  return static_cast<double>(days) + static_cast<double>(ms - days * kMsPerDay) / kMsPerDay;
}

DateTime SerialToDateTime(double serial) {
  const double days = std::floor(serial);
  const long long ms = std::llround((serial - days) * kMsPerDay);
  return FromTotalMs((static_cast<long long>(days) + kSerialZero) * kMsPerDay + ms);
}

DateTime IncDay(const DateTime& dt, int days) { return FromTotalMs(TotalMs(dt) + days * kMsPerDay); }

DateTime IncMonth(const DateTime& dt, int months) {
  DateTime out = dt;
  const long long total = dt.Year * 12LL + (dt.Month - 1) + months;
  out.Year = static_cast<int>(FloorDiv(total, 12));
  out.Month = static_cast<int>(total - out.Year * 12LL) + 1;
  out.Day = std::min(dt.Day, DaysInMonth(out.Year, out.Month));
  return out;
}

DateTime IncSecond(const DateTime& dt, long long seconds) { return FromTotalMs(TotalMs(dt) + seconds * 1000); }
DateTime IncMilliSecond(const DateTime& dt, long long msec) { return FromTotalMs(TotalMs(dt) + msec); }

int DayOfWeek(const DateTime& dt) {
  // 01.01.1970 was a Thursday.
  return static_cast<int>((DaysFromCivil(dt.Year, dt.Month, dt.Day) + 4) % 7 + 7) % 7 + 1;
}

int DaysBetween(const DateTime& a, const DateTime& b) {
  const long long d = TotalMs(a) - TotalMs(b);
  return static_cast<int>((d < 0 ? -d : d) / kMsPerDay);
}

bool TryStrToDate(std::string_view s, DateTime& out) { return TryStrToDate(s, out, Settings()); }

bool TryStrToDate(std::string_view s, DateTime& out, const FormatSettings& fs) {
  size_t i = 0, end = s.size();
  while (i < end && s[i] == ' ') ++i;
  while (end > i && s[end - 1] == ' ') --end;
  int parts[3] = {0, 0, 0};
  size_t lengths[3] = {0, 0, 0};
  for (int k = 0; k < 3; ++k) {
    if (k > 0) {
      if (i >= end || s[i] != fs.DateSeparator) return false;
      ++i;
    }
    while (i < end && s[i] >= '0' && s[i] <= '9' && lengths[k] < 4) parts[k] = parts[k] * 10 + (s[i++] - '0'), ++lengths[k];
    if (lengths[k] == 0 || (k < 2 && lengths[k] > 2)) return false;
  }
  if (i != end) return false;
  int year = parts[2];
  // A fixed century window: no clock is read here.
  if (lengths[2] <= 2) year += year < 50 ? 2000 : 1900;
  if (!IsValidDate(year, parts[1], parts[0])) return false;
  out = EncodeDate(year, parts[1], parts[0]);
  return true;
}

DateTime StrToDate(std::string_view s) { return StrToDate(s, Settings()); }

DateTime StrToDate(std::string_view s, const FormatSettings& fs) {
  DateTime dt;
  if (!TryStrToDate(s, dt, fs)) throw EConvertError("'" + std::string(s) + "' is not a valid date");
  return dt;
}

}  // namespace text
