#pragma once
// What every form of the terminal shares on the screen: the soft input panel, the screen the print room
// shows its messages on, and the message when the files did not take a write.
#include <exception>

#include "handheld/day/day_settings.h"

namespace handheld_screen {

// The soft input panel ends hidden (SIP_AC) or shown (SIP_KAPAT).
void SIP_AC();
void SIP_KAPAT();
// Gives the print room this screen: its messages as information boxes, its pause drawn on the screen,
// the busy sign while the port prints (every form that prints calls it when it is made).
void InstallPrintScreen();
// "KAYIT YAPILAMADI" and the cause: a document, collection or customer the day's files did not take.
void StoreFailed(const std::exception& cause, const TGunAyarlari& ayar);

}  // namespace handheld_screen
