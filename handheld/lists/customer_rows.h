#pragma once
// The balance list and the account status as rows: the salesman's customers of the master-data file with
// the balance the desktop exported plus the day's documents minus the day's collections.
#include <string>
#include <vector>

namespace handheld_lists {

struct CustomerRow {
    std::string code, name;
    double bakiye = 0;  // devir + satis - tah
    double devir = 0;   // MBAK, as the desktop exported it
    double satis = 0;   // the day's documents
    double tah = 0;     // the day's collections
};

struct CustomerList {
    std::vector<CustomerRow> rows;  // by name
    double total = 0;               // the balances added in the rows' order
};

struct CustomerSums {
    double satis = 0, tah = 0;
};

// filtre: 1 on today's route (MSERVIS < 500), 2 off it (>= 500), 3 every customer; ad narrows to names
// containing it.
CustomerList ReadCustomers(const std::string& masterPath, int filtre, const std::string& ad);
// The day's documents and collections of one customer code.
CustomerSums ReadCustomerSums(const std::string& masterPath, const std::string& kod);
// A sum as SQLite gives it ("", ".00", "1.0e-05", "1,250.50"): TUTAR_OKU.
double ReadSum(const std::string& s);

}  // namespace handheld_lists
