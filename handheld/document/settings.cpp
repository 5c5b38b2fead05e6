// What the document makes of the day's settings: the plate and the scale switch, the waybill number, the
// e-invoice range, the decimals, the VAT and the stock check.
#include <climits>

#include "handheld/document/document.h"
#include "handheld/document/numbers.h"
#include "handheld/document/terminal_format.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"

namespace {

bool ScalePlate(const std::string& plate) { return !plate.empty() && (plate[0] == '*' || plate[0] == '='); }

}  // namespace

std::string TBelge::PLAKA() const { return ScalePlate(AYAR.PLAKA) ? AYAR.PLAKA.substr(1) : AYAR.PLAKA; }

int32_t TBelge::TARTISW() const { return ScalePlate(AYAR.PLAKA) ? 1 : 0; }

std::string TBelge::IRSNO() const {
    if (TALEPSW() == 1) return std::to_string(text::StrToIntDef(text::Trim(PLASKOD()), 0));
    const double irsno = handheld_document::SAYI_OKU(AYAR.IRSNO);
    if (irsno == 0) return "0";
    return handheld_document::FF("#######0", static_cast<double>(static_cast<long long>(irsno)));
}

int32_t TBelge::NOBAS() const {
    const std::string& efatn = AYAR.EFATNO;
    if (efatn.empty()) return static_cast<int32_t>(text::StrToIntDef(PLASKOD(), 0) * 100 + 1001);
    const long long n = text::StrToIntDef(efatn, 0);
    return n >= INT32_MIN && n <= INT32_MAX - 99 ? static_cast<int32_t>(n) : 0;
}

int32_t TBelge::MIKHANE() const { return FISTIP() == 28 || AYAR.TAPDK == "4" ? 4 : 0; }

std::string TBelge::RUHSATNO() const {
    const std::string licence = text::Trim(AYAR.TAPDK);
    return licence == "4" ? "." : licence;
}

int32_t TBelge::KDV() const {
    const int32_t t = FISTIP();
    if (t == 30 || t == 31 || t == 42 || t == 35 || t == 38) return 1;
    return static_cast<int32_t>(text::StrToIntDef(AYAR.KDVSW, 0));
}

int32_t TBelge::EKSI() const { return static_cast<int32_t>(text::StrToIntDef(AYAR.EKSI, 0)); }
