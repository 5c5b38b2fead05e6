// The money of a document: moving and clearing the line slots, every line's discounts, tax base, VAT
// and net amount, the totals, the rounding of the net amount and the balance the document leaves.
#include <string>

#include "handheld/document/balance.h"
#include "handheld/document/document.h"
#include "handheld/document/numbers.h"
#include "handheld/document/terminal_format.h"
#include "platform/text/strings.h"

namespace handheld_document {

void Complete(TBelge& f, int k) {
    double& m = f.SMIK[k];
    double& p = f.SFIY[k];
    double& t = f.STUT[k];
    if (m != 0 && p != 0)
        t = YUVARLA2(m * p);
    else if (p != 0 && t != 0)
        m = t / p;
    else if (m != 0 && t != 0 && p == 0)
        p = YUVARLA6(t / m);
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
        const double g = YUVARLA2(SMIK[k] * SFIY[k]);
        // Each percentage applies to what the earlier ones left.
        double rest = g;
        double d[4] = {0, 0, 0, 0};
        const double pct[4] = {SPISK[k], SISK[k], SISK3[k], SISK4[k]};
        for (int p = 0; p < 4; ++p) {
            if (pct[p] > 0 && rest > 0) {
                d[p] = YUVARLA2(rest * pct[p] / 100);
                rest -= d[p];
            }
        }
        const double td = d[0] + d[1] + d[2] + d[3] + SMISK[k];
        double base = YUVARLA2(g - td);
        const double vat = base != 0 && SKDOR[k] != 0 ? YUVARLA2(base * SKDOR[k] / 100) : 0;
        const double net = KURUS_DUZELT(base + vat);
        base = net - vat;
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
