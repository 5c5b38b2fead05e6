#pragma once
// The number and amount routines of the terminal: each takes its value and returns its result, so that every
// form and routine that reads an amount, rounds one, writes one into SQL or prints one in words does it by the
// same rules.
#include <string>
#include <string_view>

namespace handheld_document {

// A typed or stored amount; only digits, "." and "-" count, anything unreadable is 0.
double SAYI_OKU(std::string_view text);
// To two decimals, halves up (a value from 0.99 up to 1 is 0.99).
double YUVARLA2(double v);
// To six decimals.
double YUVARLA6(double v);
// The two roundings through the formatted text, as the terminal has always done them: YUVARLA2 and
// YUVARLA6 give the same double for every value, and fall back on these where binary is not exact.
namespace by_text {
double YUVARLA2(double v);
double YUVARLA6(double v);
}  // namespace by_text
// The amount as SQL number text with a point ("0" for 0, "12.50", "1234").
std::string SQL_SAYI(double value);
// A text of digits in words ("" for anything else).
std::string UC_HANE_YAZI(std::string_view digits);
// The amount in words: YAZI with "YALNIZ= " in front and YAZI2 without; both empty for 0.
struct InWords {
    std::string YAZI, YAZI2;
};
InWords YAZIYLA(double amount);
// HSAAT and THACIK2 from the device's time text: "9:05:33" -> "09:05", "14:30:00" -> "14:30".
std::string ClockText(std::string_view timeText);

}  // namespace handheld_document
