#pragma once
// The product list as rows: the day's sales document lines summed per product code; and its printout.
#include <string>
#include <vector>

#include "handheld/day/day_settings.h"
#include "handheld/lists/report_printout.h"

namespace handheld_lists {

// Codes beyond this many are left out of the sums.
constexpr int kMaxProducts = 2000;

struct ProductSum {
    std::string code, name, unit;  // name and unit of the code's last line
    double mik = 0, net = 0;
};

struct ProductList {
    std::vector<ProductSum> rows;  // by code
    double mik = 0, net = 0;       // the rows' sums added in their order
};

// conditions: SQL appended to the lines' where clause (the listed documents, a name filter).
ProductList SumProducts(const DaySettings& ayar, const std::string& conditions);
// URUN_YAZ: the sums of every numbered sales line.
void PrintProducts(const PrintoutTarget& target, const DaySettings& ayar);

}  // namespace handheld_lists
