#pragma once
// What every form of the terminal shares on the screen: the soft input panel, the screen the print room
// shows its messages on, and the message when the files did not take a write.
#include <exception>
#include <string>

#include "handheld/day/day_settings.h"

namespace ui {
class Edit;
}

namespace handheld_screen {

// The soft input panel ends hidden (SIP_AC) or shown (SIP_KAPAT).
void SIP_AC();
void SIP_KAPAT();
// Gives the print room this screen: its messages as information boxes, its pause drawn on the screen,
// the busy sign while the port prints (every form that prints calls it when it is made).
void InstallPrintScreen();
// "KAYIT YAPILAMADI" and the cause: a document, collection or customer the day's files did not take.
void StoreFailed(const std::exception& cause, const DaySettings& ayar);

// The number edits of the forms, each taking no more characters than its value can hold and keep.
enum class NumberKind {
    Whole,     // a 32-bit column: a document number, due days, a bank number
    Quantity,  // long enough for a code scanned into it, which the line entry clears
    Price,
    Amount,
    Percent,
};
// The field's number rule and length; a whole number typed above 2147483647 is refused as it is typed,
// with "SAYI COK BUYUK" and the limit.
void NumberField(ui::Edit& e, NumberKind kind, bool negative = false);
// "<what> COK BUYUK  >>  EN FAZLA  <limit>", as text and shown.
std::string TooLargeText(const std::string& what, double limit);
void TooLarge(const std::string& what, double limit);
// "<what> COK KUCUK  >>  EN AZ  <least>", shown.
void TooSmall(const std::string& what, double least);

}  // namespace handheld_screen
