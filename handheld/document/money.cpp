// The money of a document: moving and clearing the line slots, every line's discounts, tax base, VAT
// and net amount, the totals, the rounding of the net amount and the balance the document leaves.
#include <string>

#include "handheld/document/balance.h"
#include "handheld/document/document.h"
#include "handheld/document/numbers.h"
#include "handheld/document/terminal_format.h"
#include "platform/text/strings.h"

namespace handheld_document {

void CompleteLine(double& m, double& p, double& t) {
    if (m != 0 && p != 0)
        t = YUVARLA2(m * p);
    else if (p != 0 && t != 0)
        m = t / p;
    else if (m != 0 && t != 0 && p == 0)
        p = YUVARLA6(t / m);
}

void Complete(TBelge& f, int k) { CompleteLine(f.SMIK[k], f.SFIY[k], f.STUT[k]); }

LineMoney LineAmounts(double qty, double price, const double (&pct)[4], double amountDiscount, double vatRate) {
    LineMoney l;
    l.gross = YUVARLA2(qty * price);
    // Each percentage applies to what the earlier ones left.
    double rest = l.gross;
    for (int p = 0; p < 4; ++p) {
        if (pct[p] > 0 && rest > 0) {
            l.discount[p] = YUVARLA2(rest * pct[p] / 100);
            rest -= l.discount[p];
        }
    }
    l.discounts = l.discount[0] + l.discount[1] + l.discount[2] + l.discount[3] + amountDiscount;
    const double base = YUVARLA2(l.gross - l.discounts);
    l.vat = base != 0 && vatRate != 0 ? YUVARLA2(base * vatRate / 100) : 0;
    l.net = KURUS_DUZELT(base + l.vat);
    l.base = l.net - l.vat;
    return l;
}

}  // namespace handheld_document

using handheld_document::Complete;
using handheld_document::FF;
using handheld_document::KURUS_DUZELT;
using handheld_document::YUVARLA2;

void handheld_document::DocumentLines::DIZI_TEMIZLE() {
    for (int i = 1; i <= kMaxLines; ++i) {
        ClearLine(i);
        SKOD2[i].clear();
    }
}

void handheld_document::DocumentLines::MoveLine(int from, int to) {
    if (from == to) return;
    for (auto* a : {&SKOD, &SAD, &SBARKOD, &SBIR, &SGTIP}) (*a)[to] = (*a)[from];
    for (auto* a : {&SREF, &SINC, &SMFZUREF, &SMFZGRUP, &SMFZUADT, &SMFZCARPAN, &SMFZSATIR, &SSEKTOR})
        (*a)[to] = (*a)[from];
    for (auto* a : {&SMIK, &SFIY, &STUT, &SPISK, &SISK, &SISK3, &SISK4, &SMISK, &SKDOR, &SALKOL, &SISTU1, &SISTU2,
                    &SISTU3, &SISTU4, &SISTU5, &SISTOP, &SMAT, &SKDTUT, &SNET, &SMAT1, &SMAT2, &SKDTUT1, &SKDTUT2})
        (*a)[to] = (*a)[from];
}

void handheld_document::DocumentLines::ClearLine(int k) {
    for (auto* a : {&SKOD, &SAD, &SBARKOD, &SBIR, &SGTIP}) (*a)[k].clear();
    for (auto* a : {&SREF, &SINC, &SMFZUREF, &SMFZGRUP, &SMFZUADT, &SMFZCARPAN, &SMFZSATIR, &SSEKTOR}) (*a)[k] = 0;
    for (auto* a : {&SMIK, &SFIY, &STUT, &SPISK, &SISK, &SISK3, &SISK4, &SMISK, &SKDOR, &SALKOL, &SISTU1, &SISTU2,
                    &SISTU3, &SISTU4, &SISTU5, &SISTOP, &SMAT, &SKDTUT, &SNET, &SMAT1, &SMAT2, &SKDTUT1, &SKDTUT2})
        (*a)[k] = 0;
}

void TBelge::SATIR_TAMAMLA() {
    if (SATSAY >= 1 && SATSAY <= kMaxLines) Complete(*this, SATSAY);
}

void TBelge::BELGE_HESAPLA() {
    TTUT = TISKTOP = TMAT = TKDTUT = TNET = 0;
    ADET = 0;
    TMIKTOP = TISTU1 = TISTU2 = TISTU3 = TISTU4 = TISTU5 = TISMISK = TMAT1 = TMAT2 = 0;
    for (int k = 1; k <= SATSAY && k <= kMaxLines; ++k) {
        if (TALEPSW() == 1) {
            TMAT1 += SMIK[k];
            TMAT2 += SISK4[k];
            continue;
        }
        Complete(*this, k);
        const double pct[4] = {SPISK[k], SISK[k], SISK3[k], SISK4[k]};
        const handheld_document::LineMoney l = handheld_document::LineAmounts(SMIK[k], SFIY[k], pct, SMISK[k], SKDOR[k]);
        const double g = l.gross, td = l.discounts, base = l.base, vat = l.vat, net = l.net;
        const double(&d)[4] = l.discount;
        SISTOP[k] = td;
        SISTU1[k] = d[0];
        SISTU2[k] = d[1];
        SISTU3[k] = d[2];
        SISTU4[k] = d[3];
        SISTU5[k] = SMISK[k];
        SMAT[k] = base;
        SKDTUT[k] = vat;
        SNET[k] = net;
        TMIKTOP += SMIK[k];
        ADET += 1;
        TTUT += g;
        TISKTOP += td;
        TMAT += base;
        TKDTUT += vat;
        TNET += net;
        TISTU1 += d[0];
        TISTU2 += d[1];
        TISTU3 += d[2];
        TISTU4 += d[3];
        TISTU5 += SMISK[k];
    }
}

double handheld_document::KURUS_DUZELT(double v) {
    // The terminal writes the point, so the comma forms below never occur there and the amount stays as
    // it is, its text not made; kept for a device that writes the comma.
    if (text::TerminalSettings().DecimalSeparator != ',') return v;
    std::string s = FF("#0.00", v);
    if (int p = text::Pos(",01", s); p > 0) {
        s.erase(p - 1, 3);
        return SAYI_OKU(s);
    }
    if (int q = text::Pos(",99", s); q > 0) {
        s.erase(q - 1, 3);
        return SAYI_OKU(s) + 1;
    }
    return v;
}

double TBelge::BalanceAfterDocument() const {
    // The document in hand counts as the office will book it: a return lowers the balance, a waybill
    // leaves it alone.
    return ONCBAK + handheld_document::LedgerSign(BTUR) * TNET - TAHTUT;
}
