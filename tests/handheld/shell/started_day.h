#pragma once
// The day's settings the main form holds once a day is started, for the tests that open a form without
// going through the start panel: 07.03.2026, salesman 05, VAT on, the printer on COM6:, the invoice print
// and the first price, printing to the port.
#include <string>

#include "handheld/day/day_settings.h"

namespace shell_test {

inline void StartedDay(DaySettings& a, const std::string& layout = "1") {
    a.TARIH = "07.03.2026";
    a.PLASKOD = "05";
    a.FISTIP = layout;
    a.KDVSW = "1";
    a.KSBF = "0";
    a.EKSI = "0";
    a.ATLA = "0";
    a.YAZPORT = "COM6:";
    a.IRSNO = a.EFATNO = a.TAPDK = a.PLAKA = "";
    a.PFAT = "1";
    a.PFIY = "1";
    a.DOSYAYA = 0;
}

}  // namespace shell_test
