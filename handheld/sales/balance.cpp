#include "handheld/sales/balance.h"

#include <cmath>

#include "handheld/print/terminal_format.h"

namespace handheld_sales {

std::string BalanceText(double balance) {
    if (balance == 0) return "";
    return handheld_print::FF("###,##0.00", std::fabs(balance)) + (balance > 0 ? " B" : " A");
}

}  // namespace handheld_sales
