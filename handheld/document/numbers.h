#pragma once
// The number and amount routines of the terminal as plain functions, so that every form that reads an
// amount, writes one into SQL or prints one in words does it by the same rules (the sales form's
// SAYI_OKU, SQL_SAYI, YAZIYLA and UC_HANE_YAZI, and the collections form's copies, call these).
#include <array>
#include <string>
#include <string_view>

namespace handheld_document {

// What a line's quantity and amount can be for a hundred lines' totals to keep their cents in the 15
// significant digits a stored number keeps (a longer quantity is a code scanned into the quantity edit).
inline constexpr double kMaxQuantity = 999999999;
inline constexpr double kMaxLineAmount = 99999999999.99;

// SAYI_OKU: a typed or stored amount; only digits, "." and "-" count, anything unreadable is 0.
double SayiOku(std::string_view text);
// SQL_SAYI: the amount as SQL number text with a point ("0" for 0, "12.5", "1234").
std::string SqlSayi(double value);
// UC_HANE_YAZI: a text of digits in words ("" for anything else); groups receives the three-digit
// groups 1..7 when given.
std::string UcHaneYazi(std::string_view digits, std::array<std::string, 8>* groups = nullptr);
// YAZIYLA: the amount in words, yazi with "YALNIZ= " in front and yazi2 without; both empty for 0.
void Yaziyla(double amount, std::string& yazi, std::string& yazi2);
// HSAAT and THACIK2 from the device's time text: "9:05:33" -> "09:05", "14:30:00" -> "14:30".
std::string ClockText(std::string_view timeText);

}  // namespace handheld_document
