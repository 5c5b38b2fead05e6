#pragma once
// The sales list as rows: the day's sales documents and waybills (not returns), their counts and totals
// overall and per payment type; and its printout.
#include <string>
#include <vector>

#include "common/terminal/payment_kinds.h"
#include "handheld/day/day_settings.h"
#include "handheld/lists/list_rules.h"
#include "handheld/lists/report_printout.h"

class TSqliteDatabase;

namespace handheld_lists {


struct SalesRow {
    std::string name;        // finmusad
    std::string number;      // finirs as stored
    std::string amountText;  // finnet as stored
    std::string code, ref, inc;  // finmuskod, finmusref, fininc
    int type = 1;            // the payment kind's code (terminal/payment_kinds.h)
    double amount = 0;       // finnet read
};

struct SalesList {
    std::vector<SalesRow> rows;
    TypeTotals totals{static_cast<int>(terminal::PaymentKinds().size())};  // by payment kind
    std::string numbers;  // the numbered documents' numbers, "n,m,...", for the product list's condition
};

// The kind's letter before the number in the lists ("n" for cash).
std::string PaymentLetter(int type);

enum class SalesOrder { ByName, ByNumber };

// From the day's master-data file (OpenMaster); filterText narrows to names containing it.
SalesList ReadSales(TSqliteDatabase& master, const std::string& filterText, SalesOrder order);
// SATIS_YAZ: every document by number.
void PrintSales(const PrintoutTarget& target, const DaySettings& ayar);

// The day summary's five sums: sales and waybills, sales, waybills, returns, numbered collections.
struct DayTotals {
    double sums[5] = {};
};
DayTotals ReadDayTotals(const DaySettings& ayar);

}  // namespace handheld_lists
