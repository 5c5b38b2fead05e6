#pragma once
// Dates the operator types on the import window in short forms (1512, 15/12, 15 12 26, 5), completed to
// dd.mm.yyyy against a reference date, and numeric text read as a number.
#include <string>

// The completed date, or "" for an empty text or a lone day of 0. A part that does not read as a number
// (letters, an empty day as in "/12") throws text::EConvertError, and the caller's edit keeps its text.
std::string GUN_TAMAMLA(const std::string& typed, const std::string& reference);
// A day beyond the end of its month becomes the month's last day; the date is dd.mm.yyyy.
std::string AY_SONU_DUZELT(const std::string& date);
// Digits, "," and "." kept, the grouping "." dropped, read with the decimal comma; never negative.
// What is left and no number (a lone comma) throws text::EConvertError.
double SAYI_CEVIR(const std::string& value);
