#include "handheld/day/day_settings.h"

#include "platform/text/format.h"
#include "platform/text/strings.h"

int DaySettings::LayoutNumber() const {
    std::string s = text::Trim(FISTIP);
    if (s.empty()) s = "1";
    int n = 0;
    return text::TryStrToInt(s, n) ? n : 0;
}
