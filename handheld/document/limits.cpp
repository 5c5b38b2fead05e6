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

std::vector<Bounded> LineInHandValues(const TBelge& b, double freeGoods) {
    double qty = b.UMIK, price = b.UFIY, amount = b.UTUT;
    CompleteLine(qty, price, amount);
    const double pct[4] = {b.UPISK, b.UISK, b.UISK3, 0};
    const double vat = b.KDV == 0 ? 0 : b.UKDOR;
    return LineValues(b.TALEPSW() == 1, qty, freeGoods, price, amount, pct, b.UMISK,
                      LineAmounts(qty, price, pct, b.UMISK, vat));
}

std::vector<Bounded> DocumentValues(const TBelge& b) {
    std::vector<Bounded> all;
    const bool request = b.TALEPSW() == 1;
    for (int k = 1; k <= b.SATSAY && k <= TBelge::kMaxLines; ++k) {
        const double pct[4] = {b.SPISK[k], b.SISK[k], b.SISK3[k], b.SISK4[k]};
        LineMoney money;
        money.discounts = b.SISTOP[k];
        money.net = b.SNET[k];
        for (Bounded& v : LineValues(request, b.SMIK[k], 0, b.SFIY[k], b.STUT[k], pct, b.SMISK[k], money)) {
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
