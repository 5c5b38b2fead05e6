#include "handheld/document/balance.h"

#include <cmath>

#include "handheld/document/numbers.h"
#include "handheld/document/terminal_format.h"

namespace handheld_document {

std::string BalanceText(double balance) {
    if (balance == 0) return "";
    return handheld_document::FF("###,##0.00", std::fabs(balance)) + (balance > 0 ? " B" : " A");
}

double BalanceAmount(double balance) {
    if (balance == 0) return 0;
    return SAYI_OKU(handheld_document::FF("###,##0.00", std::fabs(balance)));
}

}  // namespace handheld_document
