#pragma once
// A terminal for the printing and customer-header tests: a fresh device folder with \Vorka\, the main
// form, a master database with customers, the instant clock and the message driver; and builders for the
// fixture documents.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "handheld/sales/fvorka2.h"
#include "platform/ui/testing/driver.h"
#include "tests/support/document_lines.h"
#include "tests/support/instant_clock.h"
#include "tests/support/sides.h"

namespace print_test {

using handheld_document::DocumentLine;
using testsupport::ChangeLine;

struct Customer {
    std::string code, name, adr1, adr2, ilce, il, tel, vda, vno, tckm, tekel;
    std::string star1{}, stip1{};
    double stut1 = 0;
    int efat = 0, fiysw = 0;
};

struct Item {
    std::string code, name, unit;
    double qty, price, discount, vat;  // discount: percent
    int sector = 0;
};

struct Document {
    std::string customer;  // M1KEY
    std::vector<Item> items;
    double previousBalance = 0;  // ONCBAK
    double collections = 0;      // TAHTUT
};

// The fixture customers: A (plain, phone), B ("000." code, no phone), C (Turkish letters).
const std::vector<Customer>& Customers();
Document PlainDocument();     // customer A, 3 lines, one VAT rate, no discount, no balance
Document ManyDocument();      // customer B, 24 lines, three VAT rates, discounts, a negative line, balance
Document ReturnDocument();    // customer A, 2 lines
Document ZeroDocument();      // customer C, total 0
Document LongDocument(int n); // customer A, n lines

class Terminal {
public:
    Terminal();
    ~Terminal();
    void AddCustomer(const Customer& c);
    // The mapped path of a program path.
    std::string Mapped(const std::string& programPath) const;
    std::string ReadFile(const std::string& programPath) const;

    testsupport::Sides sides{files::Side::Terminal};
    std::filesystem::path dir;  // the device root
    testsupport::ScopedInstantClock clock;
    ui::testing::Driver driver;
};

// The fixture document in a record, as the sales screen leaves it before a print: lines computed, number
// 1234, date 04.05.2016, the kind (BTUR) of the kind letter, print to file.
void FillDocument(TBelge& f, const Document& doc, int fistip, const std::string& kind);
// A sales form with the document in its record, as the sales screen leaves it before a print: lines
// compacted and computed, number and date shown, payment "N".
std::unique_ptr<TFvorka2> MakeForm(const Document& doc, int fistip, const std::string& kind);

// Sets the main form's settings the layouts read.
void Settings(const std::string& ebakx, const std::string& eip, const std::string& pfat = "1");

// Number of CR LF line ends in printed bytes.
size_t LineCount(const std::string& bytes);

// Compares bytes with tests/fixtures/handheld/print/<name>; VORKA_UPDATE_GOLDEN=1 rewrites the file.
::testing::AssertionResult MatchesGolden(const std::string& bytes, const std::string& name);

}  // namespace print_test
