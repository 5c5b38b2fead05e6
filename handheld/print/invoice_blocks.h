#pragma once
// Blocks of the invoice and waybill layouts: a row is a list of columns over one row's values, the totals
// block is a description of its labels and widths, and the paged waybills share their page breaking. A
// layout is then its LayoutFrame, these descriptions and the few lines of its own header and footer.
#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "handheld/print/print_frame.h"

struct TBelge;

namespace handheld_print {

// What one printed row shows, before the layout's columns place it.
struct RowValues {
    int no = 0;
    std::string code, barcode, name, unit;
    std::array<std::string, 3> discount;
    double qty = 0, price = 0, vat = 0, amount = 0;
};

enum class Field { No, Code, Barcode, Name, Unit, Discount1, Discount2, Discount3, Qty, Price, Vat, Amount };

// A column: a text field cut to `copy` characters (0: whole) or a number field written with `pattern`;
// then padded by the Format `width` ("%-14s"; nullptr: as it is) and followed by `after` blanks.
struct Column {
    Field field;
    int copy = 0;
    const char* pattern = nullptr;
    const char* width = nullptr;
    int after = 0;
};
constexpr Column Text(Field p, int copy, const char* width, int after = 0) { return {p, copy, nullptr, width, after}; }
constexpr Column Number(Field p, const char* pattern, const char* width, int after = 0) {
    return {p, 0, pattern, width, after};
}

std::string RowLine(std::string_view lead, std::span<const Column> columns, const RowValues& r);

enum class NameSuffix {
    None,
    Gtip,         // " " GTIP " " alcohol
    GtipAlcohol,  // "  " GTIP " A%:" alcohol
};
std::string Suffix(NameSuffix kind, const std::string& gtip, double alcohol);

std::string Discount00(double d);  // "##0.00"

struct RowRules {
    NameSuffix suffix = NameSuffix::None;
    std::string (*discount)(double) = Discount00;
    bool netPrices = true;  // SEKTORSW above 0 prints net amounts and net unit prices
};
bool NetMode(const PrintRegisters& f, const RowRules& rules);
// Row i of the document, its line l: code, name with its suffix, discount texts, and the net values in
// net mode (the net unit price rounded by YUVARLA2).
RowValues DocumentRow(const PrintRegisters& f, const DocumentLine& l, int i, const RowRules& rules);

// A label right-aligned in `width` (0: as it is).
struct Label {
    // A constructor rather than an aggregate: GCC 12 at -O3 takes the first label of a designated-initialiser
    // table for uninitialised on the path that unwinds it (a false -Wmaybe-uninitialized).
    Label(std::string text = {}, int width = 0) : text(std::move(text)), width(width) {}
    std::string text;
    int width = 0;
};

struct TotalsBlock {
    Label rule;
    std::string gap = " ";  // between a label and its amount
    int valueWidth = 13;
    Label gross, discount;
    Label subtotal{};  // after the discount: TTUT - TISK; empty text = no such line
    Label grand;
    const char* discountPattern = "###,##0.00";
    int grossWeight = 0, discountWeight = 0, subtotalWeight = 0;  // what they add to C; a VAT line adds 1
    VatLine vat;
};
// The rule, then (not in net mode) gross, discount and subtotal when there is a discount, the VAT lines
// of slots 1 and 2 that have VAT, and always the grand total; every line starts with `m`.
void Totals(TBelge& f, PrintJob& job, const std::string& m, const TotalsBlock& t, bool net,
            const std::string& grossPrefix = "");

struct BalanceLines {
    Label collection;
    std::string gap;
    int collectionWidth = 13;
    std::string previous, next;  // the balance line: previous + ONCEKI + next + the new balance
    int balanceWidth = 10;
    bool blankLines = true;  // a blank line before the collection, and before the balance when there is none
    int weight = 0;          // what each of these lines adds to C
};
// The totals most invoices print: the rule, " Ara Toplam  : ", " iskonto     : ", " Genel Toplam : " right-
// aligned in labelWidth with one blank before the amount, and the VAT lines " Matrah % " .. "   Kdv % "
// without the tax base; `upper` writes the labels in capitals (" ARA TOPLAM  : ", "   KDV % ").
TotalsBlock PlainTotals(std::string rule, int ruleWidth, int labelWidth, int vatLabelWidth, bool upper = false);

// The frame of the invoices: top skip minus one lines of `topSkipLine`, the page filled to `fillCount`.
LayoutFrame InvoiceFrame(std::string file, std::string opening, bool openingPaused, int topSkip,
                        std::string topSkipLine, int fillCount = 51);

// The collection line (TAHTUT not 0) and the balance line (ONCEKI + TAHTUT not 0).
void Balance(TBelge& f, PrintJob& job, const BalanceLines& b);

struct InvoiceLayout {
    LayoutFrame frame;
    std::string rowLead;
    std::vector<Column> columns;
    RowRules rules;
    int startCount = 4;  // C when the rows begin; the opening, top skip and header are not counted
    int afterRows = 4;
    std::string totalsMargin;
    TotalsBlock totals;
};
// The invoice frame: header, the rows (each adds 1 to C and its line to the VAT table), then C grows
// by afterRows, the totals and the footer. Footer lines count only with the weight they are given.
void PrintInvoice(TBelge& f, const InvoiceLayout& layout, const std::function<void(PrintJob&)>& header,
                  const std::function<void(PrintJob&)>& footer, const std::string& grossPrefix = "",
                  const std::function<void(PrintJob&)>& afterRows = nullptr);

// The products with stock on the vehicle, read from the master-data file in code order.
struct StockRow {
    std::string code, name, unit, gtip, alcohol, stock;
};
// `trimmed`: the texts without their blanks; the waybill of layout 11 prints them as stored.
std::vector<StockRow> VehicleStock(const std::string& master, bool trimmed = true);
// Runs `read` (what a layout takes from the database) before the output opens, so that a database fault
// leaves no half printout: the fault is shown, YAZ_HATA set, and the result is false.
bool ReadBeforePrint(TBelge& f, const std::function<void()>& read);
// The vehicle stock as waybill rows numbered from 1, the quantity read by SAYI_OKU and the name made by
// `name`; read as ReadBeforePrint does.
bool StockRows(TBelge& f, const std::function<std::string(const StockRow&)>& name, std::vector<RowValues>& rows,
               bool trimmed = true);

// A waybill of pages of 30 rows: on every page the opening line and top skip, the head (with the
// carried-forward line on a continuation page, which takes a row's place), at each break the foot and
// blank lines; after the last row C grows by 6 and the final foot follows. C is the page line counter.
struct PagedWaybill {
    std::function<void(PrintJob&, bool continuation, double total)> head;
    std::function<void(PrintJob&, bool final, double total)> foot;
    int blanksAfterFoot = 6;
    std::string rowLead;
    std::vector<Column> columns;
};
void PrintPages(PrintJob& job, const std::vector<RowValues>& rows, const PagedWaybill& w);

// The firm's own place texts that the vehicle waybills print in place of a customer.
inline constexpr const char* kWaybillDistrict = "MERKEZ";
inline constexpr const char* kWaybillProvince = "ANKARA";

// A vehicle waybill names no customer: its header holds "MUHTELIF MUSTERILER" and the firm's own place
// instead, every other field a waybill head prints empty (BASLIK_HAZIRLA loads the document's customer
// again after the close). The forms the layouts are printed on differ, and so do the texts:
enum class VehicleHeader {
    // Layout 11: the words on the second name line (HAD2), the town on the second address line (HADR2),
    // the district as the tax office and no tax number.
    SecondLines,
    // Layouts 35 and 38: the words as the name, the district and province, the province as the firm's tax
    // office and "...." where the tax number is written in by hand.
    ProvinceOffice,
    // Layout 62: the words as the name, the district and province, the district as the tax office and no
    // tax number.
    DistrictOffice,
};
void FillVehicleHeader(CustomerHeader& f, VehicleHeader kind);

// Format with a width that may be nullptr (the text as it is).
std::string Pad(const char* width, std::string_view text);
std::string Pad(const Label& l);
// FormatFloat right-aligned in `width`.
std::string NumIn(int width, std::string_view pattern, double value);
inline std::string Blanks(int n) { return std::string(n, ' '); }

}  // namespace handheld_print
