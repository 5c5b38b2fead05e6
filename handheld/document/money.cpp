// The money of a document: the lines and their slots (adding, replacing, removing, the compaction with
// the free goods), every line's discounts, tax base, VAT and net amount, the totals, the rounding of the
// net amount and the balance the document leaves.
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

void DocumentLine::SATIR_TAMAMLA() { CompleteLine(SMIK, SFIY, STUT); }

void DocumentLines::Clear(int k) { lines_[k] = {}; }

void DocumentLines::DIZI_TEMIZLE() {
    lines_.fill({});
    skod2_.fill({});
    satsay_ = 0;
}

int DocumentLines::FreeSlot() const {
    int m = 0;
    for (int bound : {25, 50, 75, 100})
        if (lines_[bound].SKOD.empty()) {
            m = bound;
            break;
        }
    for (int k = 1; k <= m; ++k)
        if (lines_[k].SKOD.empty()) return k;
    return 0;
}

void DocumentLines::Add(const DocumentLine& line) {
    const int n = FreeSlot();
    if (n == 0) return;  // SATSAY 0 would make the compaction drop every line
    satsay_ = n;
    lines_[n] = line;
}

void DocumentLines::Replace(int k, const DocumentLine& line) { lines_.at(k) = line; }

void DocumentLines::Remove(int k) {
    DocumentLine& l = lines_.at(k);
    l.SMIK = 0;
    l.SISK4 = 0;  // a request's stock goes with it
}

void DocumentLines::Load(const DocumentLine& line) {
    if (satsay_ >= kMaxLines) return;
    ++satsay_;
    lines_[satsay_] = line;
    skod2_[satsay_] = line.SKOD;
}

void DocumentLines::Compact(bool complete, const FreeGoodsOf& freeGoods) {
    int count = 0;
    const int n = satsay_;
    for (int i = 1; i <= n && i <= kMaxLines; ++i) {
        // Generated free-goods lines always go; the rules of the lines that stay make them anew.
        if (lines_[i].SMIK == 0 || lines_[i].SKOD.empty() || lines_[i].SMFZSATIR == 1) continue;
        const int j = ++count;
        if (i != j) lines_[j] = lines_[i];
        lines_[j].SMFZSATIR = 0;
        satsay_ = j;
        if (complete) lines_[j].SATIR_TAMAMLA();
    }
    if (freeGoods) {
        // Every ordered line's free goods, not only the last line's: a compaction (a commit, printing, the
        // totals, the collections panel, an edit of an earlier line) drops the generated lines, and making
        // only the last line's again left the others' off the stored and printed document.
        const int ordered = count;
        std::vector<std::vector<DocumentLine>> free(ordered + 1);
        int room = kMaxLines - ordered;  // a full document takes no free line
        int added = 0;
        for (int k = 1; k <= ordered && room > 0; ++k) {
            if (!lines_[k].HasFreeGoodsRule()) continue;
            free[k] = freeGoods(lines_[k]);
            if (static_cast<int>(free[k].size()) > room) free[k].resize(room);
            room -= static_cast<int>(free[k].size());
            added += static_cast<int>(free[k].size());
        }
        if (added > 0) {
            // From the end, each ordered line moves down past the free lines of the lines before it and is
            // followed by its own.
            int pos = ordered + added;
            for (int k = ordered; k >= 1; --k) {
                for (auto l = free[k].rbegin(); l != free[k].rend(); ++l) {
                    lines_[pos] = *l;
                    lines_[pos].SMFZSATIR = 1;
                    lines_[pos--].SATIR_TAMAMLA();
                }
                if (k != pos) lines_[pos] = lines_[k];
                --pos;
            }
            count = ordered + added;
        }
    }
    for (int k = count + 1; k <= count + 10 && k <= kMaxLines; ++k) Clear(k);
    satsay_ = count;
}

void DocumentLines::MarkFreeGoods(const FreeGoodsOf& freeGoods) {
    for (int k = 1; k <= satsay_ && k <= kMaxLines; ++k) {
        if (lines_[k].SMFZSATIR == 1 || !lines_[k].HasFreeGoodsRule()) continue;
        int next = k + 1;
        for (const DocumentLine& l : freeGoods(lines_[k])) {
            if (next > satsay_) break;
            const DocumentLine& n = lines_[next];
            if (text::Trim(n.SKOD) != text::Trim(l.SKOD) || n.SREF != l.SREF || n.SMIK != l.SMIK || n.SFIY != 0 ||
                n.STUT != 0)
                break;
            lines_[next++].SMFZSATIR = 1;
        }
        k = next - 1;
    }
}

LineTotals DocumentLines::WorkOut(bool request) {
    LineTotals t;
    for (int k = 1; k <= satsay_ && k <= kMaxLines; ++k) {
        DocumentLine& line = lines_[k];
        if (request) {
            t.TMAT1 += line.SMIK;
            t.TMAT2 += line.SISK4;
            continue;
        }
        line.SATIR_TAMAMLA();
        const double pct[4] = {line.SPISK, line.SISK, line.SISK3, line.SISK4};
        const LineMoney l = LineAmounts(line.SMIK, line.SFIY, pct, line.SMISK, line.SKDOR);
        const double(&d)[4] = l.discount;
        line.SISTOP = l.discounts;
        line.SISTU1 = d[0];
        line.SISTU2 = d[1];
        line.SISTU3 = d[2];
        line.SISTU4 = d[3];
        line.SISTU5 = line.SMISK;
        line.SMAT = l.base;
        line.SKDTUT = l.vat;
        line.SNET = l.net;
        t.TMIKTOP += line.SMIK;
        t.ADET += 1;
        t.TTUT += l.gross;
        t.TISKTOP += l.discounts;
        t.TMAT += l.base;
        t.TKDTUT += l.vat;
        t.TNET += l.net;
        t.TISTU1 += d[0];
        t.TISTU2 += d[1];
        t.TISTU3 += d[2];
        t.TISTU4 += d[3];
        t.TISTU5 += line.SMISK;
    }
    return t;
}

}  // namespace handheld_document

using handheld_document::FF;
using handheld_document::KURUS_DUZELT;
using handheld_document::YUVARLA2;

void TBelge::BELGE_HESAPLA() {
    handheld_document::LineTotals& totals = *this;
    totals = WorkOut(TALEPSW() == 1);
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
