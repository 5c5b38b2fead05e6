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
    double satis = 0, tah = 0;  // the day's documents (their ledger effect) and collections
};

// A customer's balance as the terminal reckons it, in one place for the sales screen, the collections form
// and the customer lists: the office's part as the export brought it, and the day's documents and
// collections. Every amount is read by ReadSum.
struct CustomerBalance {
    double MBORC = 0, MALCK = 0;  // the office's debit and credit
    double MBAK = 0;              // the office's balance
    CustomerSums day;
    double Debit() const { return MBORC + day.satis; }
    double Credit() const { return MALCK + day.tah; }
    // The balance edits' (the sales screen, the collections form): debit less credit.
    double Balance() const { return Debit() - Credit(); }
    // The customer lists': the office's balance with the day's documents less its collections.
    double ListBalance() const { return MBAK + day.satis - day.tah; }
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
// The day's documents and collections of one customer code, on the master-data file.
CustomerSums ReadCustomerSums(TSqliteDatabase& master, const std::string& kod);
double ReadCollectionSum(TSqliteDatabase& master, const std::string& kod);
// The customer's balance; a code the file does not hold has the office's part 0.
CustomerBalance ReadCustomerBalance(TSqliteDatabase& master, const std::string& kod);
// The phone, e-invoice flag and price switch of customer m.KOD in the master-data file (its last row),
// for a row that names the customer without them; a code the file does not hold gets no phone and no
// flags ("0" and "1", as the customer header reads them).
void ReadCustomerFlags(const std::string& masterPath, LastCustomer& m);
// A sum as SQLite gives it ("", ".00", "1.0e-05", "1,250.50"): TUTAR_OKU.
double ReadSum(const std::string& s);

}  // namespace handheld_lists
