#pragma once
// A generated firm in the business database for the benchmarks: 5,000 customers, 3,000 products and
// 50,000 customer prices times the scale, with their ledger rows, stock movements and list prices,
// five salesmen, three routes, four groups, two depots and the numbering and year settings.
#include <string>

#include "platform/mysql/mysql.h"

class TFvund1;

namespace bench {

struct FirmSize {
    int customers, products, prices;
};

FirmSize FirmOf(int scale);
std::string FirmCustomerCode(int i);   // "C00001"
std::string FirmProductCode(int i);    // "P00001"
inline int FirmProductRef(int i) { return 100000 + i; }

void GenerateFirm(mysql::Connection& c, const FirmSize& size);

// The desktop's main window with the private server's database as its active firm (Windows CE target).
void UseFirm(TFvund1& main, const std::string& database);

}  // namespace bench
