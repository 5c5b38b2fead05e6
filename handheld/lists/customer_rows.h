#pragma once
// The balance list and the account status as rows: the salesman's customers of the master-data file with
// the balance the desktop exported plus the day's documents minus the day's collections.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "handheld/day/day_settings.h"

class TSqliteDatabase;
class TSqliteQueryResults;

namespace handheld_lists {

struct CustomerSums {
    double satis = 0, tah = 0;  // the day's documents and collections
};

// A customer's cells: KOD, AD and Bakiye (MBAK, as the desktop exported it, + satis - tah); the account
// status adds Devir (MBAK), Satis and Tah. The amounts in the screen's general number format.
enum class CustomerColumns { Balance, Account };

struct CustomerTotals {
    int count = 0;
    double total = 0;  // the balances added in the rows' order
};

// One customer's cells, by name; built once and moved on as they stand.
using CustomerCells = std::function<void(std::vector<std::string>&& cells)>;

struct CustomerList {
    std::vector<std::vector<std::string>> rows;
    CustomerTotals totals;
};

// filtre: 1 on today's route (MSERVIS < 500), 2 off it (>= 500), 3 every customer; ad narrows to names
// containing it. The file is opened and the statement started when the reader is made, so that a
// missing or damaged file is refused before the screen clears its list: clearing first lets the list's
// old rows be freed before the new ones are read.
class CustomerReader {
public:
    CustomerReader(const std::string& masterPath, int filtre, const std::string& ad);
    ~CustomerReader();
    CustomerReader(const CustomerReader&) = delete;
    CustomerReader& operator=(const CustomerReader&) = delete;
    // Once. Each row goes to `each` as it is read: a screen moves it into its list view at once, which
    // keeps thousands of rows from being held twice.
    CustomerTotals Read(CustomerColumns columns, const CustomerCells& each);

private:
    std::string path_;
    std::unique_ptr<TSqliteDatabase> db_;
    std::unique_ptr<TSqliteQueryResults> q_;
};
CustomerList ReadCustomers(const std::string& masterPath, int filtre, const std::string& ad,
                           CustomerColumns columns);
// The day's documents and collections of one customer code.
CustomerSums ReadCustomerSums(const std::string& masterPath, const std::string& kod);
// The phone, e-invoice flag and price switch of customer m.KOD in the master-data file (its last row),
// for a row that names the customer without them; a code the file does not hold gets no phone and no
// flags ("0" and "1", as the customer header reads them).
void ReadCustomerFlags(const std::string& masterPath, TSonMusteri& m);
// A sum as SQLite gives it ("", ".00", "1.0e-05", "1,250.50"): TUTAR_OKU.
double ReadSum(const std::string& s);

}  // namespace handheld_lists
