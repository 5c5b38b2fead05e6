#include "handheld/document/limits.h"

#include <cmath>
#include <optional>
#include <utility>

#include "handheld/document/numbers.h"

namespace handheld_document {

std::optional<Bounded> FirstTooLarge(const std::vector<Bounded>& values) {
    for (const Bounded& v : values)
        if (!(std::fabs(v.value) <= v.limit) || v.TooSmall()) return v;  // a value that is no number fits nothing
    return std::nullopt;
}

namespace {

constexpr const char* kPercentNames[4] = {"ISKONTO 1", "ISKONTO 2", "ISKONTO 3", "ISKONTO 4"};
constexpr Field kPercentFields[4] = {Field::Discount1, Field::Discount2, Field::Discount3, Field::Amount};

// The discount that would take a line of a gross not below zero under zero, with the most it may be: the
// percentage that takes more than the ones before it left, or the amount discount beyond what they left.
std::optional<Bounded> DiscountBelowZero(double qty, double price, const double (&pct)[4], double amountDiscount) {
    const LineMoney m = LineAmounts(qty, price, pct, 0, 0);
    if (m.gross < 0) return std::nullopt;
    double rest = m.gross;
    for (int p = 0; p < 4; ++p) {
        rest -= m.discount[p];
        if (YUVARLA2(rest) < 0) return Bounded{kPercentNames[p], pct[p], 100, kPercentFields[p]};
    }
    if (YUVARLA2(rest - amountDiscount) < 0) return Bounded{"ISKONTO TUTARI", amountDiscount, rest, Field::AmountDiscount};
    return std::nullopt;
}

// The values of one line; a request stores only its quantity (its stock is read, not entered).
std::vector<Bounded> LineValues(bool request, double qty, double freeGoods, double price, double amount,
                                const double (&pct)[4], double amountDiscount, const LineMoney& money) {
    if (request) return {{"MIKTAR", qty, kMaxQuantity, Field::Quantity}};
    std::vector<Bounded> values = {
        {"MIKTAR", qty, kMaxQuantity, Field::Quantity},
        {"MAL FAZLASI", freeGoods, kMaxQuantity, Field::FreeGoods},
        {"FIYAT", price, kMaxLineAmount, Field::Price},
        {"TUTAR", amount, kMaxLineAmount, Field::Amount},
        {kPercentNames[0], pct[0], kMaxPercent, kPercentFields[0]},
        {kPercentNames[1], pct[1], kMaxPercent, kPercentFields[1]},
        {kPercentNames[2], pct[2], kMaxPercent, kPercentFields[2]},
        {kPercentNames[3], pct[3], kMaxPercent, kPercentFields[3]},
        {"ISKONTO TUTARI", amountDiscount, kMaxLineAmount, Field::AmountDiscount},
    };
    // The discount that goes below zero before the sums it makes too large: it is the one to mend.
    if (auto below = DiscountBelowZero(qty, price, pct, amountDiscount)) values.push_back(std::move(*below));
    values.push_back({"ISKONTO", money.discounts, kMaxLineAmount, Field::Amount});
    values.push_back({"NET TUTAR", money.net, kMaxLineAmount, Field::Net});
    return values;
}

}  // namespace

std::vector<Bounded> LineInHandValues(const LineInHand& u, bool request, bool vat, double freeGoods) {
    double qty = u.UMIK, price = u.UFIY, amount = u.UTUT;
    CompleteLine(qty, price, amount);
    const double pct[4] = {u.UPISK, u.UISK, u.UISK3, 0};
    return LineValues(request, qty, freeGoods, price, amount, pct, u.UMISK,
                      LineAmounts(qty, price, pct, u.UMISK, vat ? u.UKDOR : 0));
}

std::vector<Bounded> DocumentValues(const DocumentLines& lines, const LineTotals& b, bool request) {
    std::vector<Bounded> all;
    for (int k = 1; k <= lines.SATSAY() && k <= DocumentLines::kMaxLines; ++k) {
        const DocumentLine& l = lines.Line(k);
        const double pct[4] = {l.SPISK, l.SISK, l.SISK3, l.SISK4};
        LineMoney money;
        money.discounts = l.SISTOP;
        money.net = l.SNET;
        for (Bounded& v : LineValues(request, l.SMIK, 0, l.SFIY, l.STUT, pct, l.SMISK, money)) {
            v.field = Field::Document;
            all.push_back(std::move(v));
        }
    }
    if (request) return all;
    for (const auto& [name, value] : {std::pair{"TOPLAM", b.TTUT}, std::pair{"ISKONTO TOPLAMI", b.TISKTOP},
                                      std::pair{"MATRAH", b.TMAT}, std::pair{"KDV TUTARI", b.TKDTUT}})
        all.push_back({name, value, kMaxDocumentAmount, Field::Document});
    all.push_back({"NET TOPLAM", b.TNET, kMaxDocumentAmount, Field::Document, 0});
    return all;
}

}  // namespace handheld_document
