#pragma once
// What each number of a line and of a document can be: a stored number (a double) keeps 15 significant
// digits, and each must keep the decimals its printout shows, a hundred lines' totals included. One routine
// holds every value of a line or of a document against its limit, so that "Kayıt" and printing refuse what
// a column would keep wrong and name the field.
#include <optional>
#include <string>
#include <vector>

#include "handheld/document/document.h"

namespace handheld_document {

// A quantity (a longer one is a code scanned into the quantity edit), an amount or price of a line (two
// decimals, a hundred of them totalled), a discount percentage (printed "##0.00" in a column of six), and
// a document's total (a hundred lines' amounts).
inline constexpr double kMaxQuantity = 999999999;
inline constexpr double kMaxLineAmount = 99999999999.99;
inline constexpr double kMaxPercent = 999.99;
inline constexpr double kMaxDocumentAmount = 9999999999999.99;

// Where a value is entered, for the screen to take the salesman back to it.
enum class Field { Quantity, FreeGoods, Price, Amount, Discount1, Discount2, Discount3, AmountDiscount, Net, Document };

struct Bounded {
    std::string name;  // as the message names it: "MIKTAR", "ISKONTO TUTARI" ...
    double value = 0;
    double limit = 0;
    Field field = Field::Document;
    std::optional<double> least = std::nullopt;  // a value that may not be smaller (a document's net: 0)
    bool TooSmall() const { return least && value < *least; }
};

// The first value whose size is beyond its limit, or that is below its least; none when every value fits.
std::optional<Bounded> FirstTooLarge(const std::vector<Bounded>& values);

// The line in hand as it would be stored (SATIR_HESAPLA has read it), with the most free goods it brings;
// `vat` when its VAT counts (KDV), a request's only its quantity.
std::vector<Bounded> LineInHandValues(const LineInHand& u, bool request, bool vat, double freeGoods);
// Neither a line nor a document is worth less than nothing: a percentage discount may take at most what
// the ones before it left (100 %), the amount discount at most what the percentages left of the line's
// gross, and a document's net is 0 or more. A line whose quantity is turned below zero (goods taken back)
// has a gross below zero and keeps it.
//
// Every line of the document as its totals were last worked out (BELGE_HESAPLA), and the totals; a
// request's lines only their quantities, without totals.
std::vector<Bounded> DocumentValues(const DocumentLines& lines, const LineTotals& totals, bool request);

}  // namespace handheld_document
