#pragma once
// The layouts of \Vorka\har.txt and \Vorka\Yaz.txt, in one place for every writer and reader.
//
// har.txt, nine lines: 1 "<code> <kdv> <ksbf> <layout> <date> <port>" in fixed columns (code 1-2, Kdv 4,
// Ksbf 6, layout 8-10, date 12-21, port from 23), 2 address, 3 Atla, 4 Eksi, 5 Tapdk, 6 waybill number,
// 7 e-invoice number, 8 plate, 9 balance-print flag.
// Yaz.txt: port, address, salesman code, then (long form) Atla, Eksi, Tapdk, waybill number,
// e-invoice number, plate, balance-print flag.
#include <string>
#include <string_view>
#include <vector>

#include "common/terminal/har_defaults.h"
#include "handheld/shell/fvorka1.h"

// The receiving computer's address when nothing else is set; the upload client uses the same default.
using terminal::kDefaultServerAddress;
using terminal::kDefaultPort;

// The text, or def when it is empty (the settings' defaults).
inline std::string OrDefault(std::string s, const char* def) { return s.empty() ? std::string(def) : s; }

// A one-character salesman code gets a leading "0".
std::string PadSalesmanCode(std::string_view code);
// "7" -> "007"; three characters or more stay as they are.
std::string PadLayout(std::string_view layout);

std::string HarLine1(const TGunDurumu& g);
std::vector<std::string> HarLines(const TGunDurumu& g);
std::vector<std::string> YazLines(const TGunDurumu& g);
// Start of the day: the printer port, the address and the salesman code only.
std::vector<std::string> ShortYazLines(const TGunDurumu& g);

// What a har.txt holds. Lines or fields that are missing come out at the defaults of a first start,
// so the short file the upload client writes gives sane settings; a salesman code that is not a number
// or names no item gives index 0 (the combo's first item). The date of line 1 is not taken.
struct THarDosyasi {
    int plasSira = 0;
    TGunDurumu gun;  // every field but PLASKOD and TARIH
};
THarDosyasi ReadHarLines(const std::vector<std::string>& lines, int comboItemCount);
// The values a missing har.txt is made with.
TGunDurumu DefaultHar();
