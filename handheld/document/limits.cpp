#include "handheld/document/limits.h"

#include <cmath>

namespace handheld_document {

std::optional<Bounded> FirstTooLarge(const std::vector<Bounded>& values) {
    for (const Bounded& v : values)
        if (!(std::fabs(v.value) <= v.limit)) return v;  // a value that is no number fits nothing
    return std::nullopt;
}

namespace {

// The values of one line; a request stores only its quantity (its stock is read, not entered).
std::vector<Bounded> LineValues(bool request, double qty, double freeGoods, double price, double amount,
                                const double (&pct)[4], double amountDiscount, const LineMoney& money) {
    if (request) return {{"MIKTAR", qty, kMaxQuantity, Field::Quantity}};
    return {
        {"MIKTAR", qty, kMaxQuantity, Field::Quantity},
        {"MAL FAZLASI", freeGoods, kMaxQuantity, Field::FreeGoods},
        {"FIYAT", price, kMaxLineAmount, Field::Price},
        {"TUTAR", amount, kMaxLineAmount, Field::Amount},
        {"ISKONTO 1", pct[0], kMaxPercent, Field::Discount1},
        {"ISKONTO 2", pct[1], kMaxPercent, Field::Discount2},
        {"ISKONTO 3", pct[2], kMaxPercent, Field::Discount3},
        {"ISKONTO 4", pct[3], kMaxPercent, Field::Amount},
        {"ISKONTO TUTARI", amountDiscount, kMaxLineAmount, Field::AmountDiscount},
        {"ISKONTO", money.discounts, kMaxLineAmount, Field::Amount},
        {"NET TUTAR", money.net, kMaxLineAmount, Field::Net},
    };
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
                                      std::pair{"MATRAH", b.TMAT}, std::pair{"KDV TUTARI", b.TKDTUT},
                                      std::pair{"NET TOPLAM", b.TNET}})
        all.push_back({name, value, kMaxDocumentAmount, Field::Document});
    return all;
}

}  // namespace handheld_document
