// Free goods: the rule of every ordered line (and the rule of its free item) as generated lines after it.
#include <memory>
#include <string>
#include <vector>

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "handheld/document/terminal_format.h"
#include "handheld/sales/fvorka2.h"
#include "platform/text/strings.h"

using handheld_document::FF;

namespace {

const char* const kFreeColumns =
    " select m1key, mhes1, s3br, s3kor, s3kamyuz, s3fiyat1, mref, s3mfzuref, s3mfzuadt,s3mfzcarpan  from  hstok ";

// q / a with both a rule and a multiplier, else q × a, else q × c; the whole part of x taken after
// rounding to three decimals, so 2.9996 gives 3.
int FreeQuantity(double q, int a, int c) {
    double x = 0;
    if (a != 0 && c != 0)
        x = q / a;
    else if (a != 0)
        x = q * a;
    else
        x = q * c;
    const std::string s = FF("#######0.000", x);
    long long n = 0;
    if (!text::TryStrToInt(s.substr(0, s.size() >= 4 ? s.size() - 4 : 0), n)) n = 0;
    return static_cast<int>(n);
}

}  // namespace

void TFvorka2::MFZ_BUL(TSqliteDatabase& db) {
    std::string s = kFreeColumns;
    if (UMFZUREF > 0) s += " where mref=" + SqlInt(UMFZUREF);
    else if (!MFZKOD.empty()) s += " where m1key=" + SqlQuote(MFZKOD) + " ";
    MFZKOD.clear();
    MFZAD.clear();
    MFZBIR.clear();
    MFZ2KOD.clear();
    MFZ2AD.clear();
    MFZ2BIR.clear();
    MFZKDOR = MFZ2KDOR = 0;
    MFZBUL = MFZ2BUL = 0;
    UMFZUREF = MFZ2REF = MFZ2ADT = MFZ2CARPAN = 0;

    auto number = [&](TSqliteQueryResults& q, int c) {
        SAYITXT = q.FieldAsText(c);
        SAYI_OKU();
        return SAYI;
    };
    auto whole = [&](TSqliteQueryResults& q, int c) {
        long long n = 0;
        if (!text::TryStrToInt(text::Trim(FF("###0", number(q, c))), n)) n = 0;
        return static_cast<int32_t>(n);
    };
    {
        std::unique_ptr<TSqliteQueryResults> q(db.Query(s));
        for (; !q->Eof(); q->Next()) {
            MFZBUL = 1;
            MFZKOD = q->FieldAsText(0);
            MFZAD = q->FieldAsText(1);
            MFZBIR = q->FieldAsText(2);
            MFZKDOR = KDV == 0 ? 0 : number(*q, 3);
            UMFZUREF = static_cast<int32_t>(number(*q, 6));
            MFZ2REF = static_cast<int32_t>(number(*q, 7));
            MFZ2ADT = whole(*q, 8);
            MFZ2CARPAN = whole(*q, 9);
        }
    }
    if (MFZBUL == 1 && MFZ2REF > 0) {
        std::unique_ptr<TSqliteQueryResults> q(db.Query(std::string(kFreeColumns) + " where mref=" + SqlInt(MFZ2REF)));
        for (; !q->Eof(); q->Next()) {
            MFZ2BUL = 1;
            MFZ2KOD = q->FieldAsText(0);
            MFZ2AD = q->FieldAsText(1);
            MFZ2BIR = q->FieldAsText(2);
            MFZ2KDOR = KDV == 0 ? 0 : number(*q, 3);
        }
    }
}

namespace {

struct FreeLine {
    std::string code, name, unit;
    int32_t ref = 0;
    double vat = 0;
    int qty = 0;
};

bool HasRule(const TFvorka2& f, int k) { return f.SMFZUREF[k] > 0 && f.SMFZUADT[k] + f.SMFZCARPAN[k] > 0; }

// The free-goods lines the rule of line k gives (none without a rule): the free item for the ordered
// quantity, then the free item's own free item for the same quantity.

std::vector<FreeLine> FreeLinesOf(TFvorka2& f, TSqliteDatabase& db, int k) {
    std::vector<FreeLine> out;
    if (!HasRule(f, k)) return out;
    // The rule fields are the lookup's work fields; a line being typed keeps its own rule.
    const int32_t ref = f.UMFZUREF, qty = f.UMFZUADT, group = f.UMFZGRUP, mult = f.UMFZCARPAN;
    f.UMFZUREF = f.SMFZUREF[k];
    f.UMFZUADT = f.SMFZUADT[k];
    f.UMFZCARPAN = f.SMFZCARPAN[k];
    const double q = f.SMIK[k];
    const int a1 = f.UMFZUADT, c1 = f.UMFZCARPAN;
    f.MFZKOD.clear();
    f.MFZ2KOD.clear();
    f.MFZ_BUL(db);
    if (f.MFZBUL == 1) {
        const int free = FreeQuantity(q, a1, c1);
        if (free > 0) out.push_back({f.MFZKOD, f.MFZAD, f.MFZBIR, f.UMFZUREF, f.MFZKDOR, free});
    }
    if (f.MFZ2BUL == 1) {
        const int free = FreeQuantity(q, f.MFZ2ADT, f.MFZ2CARPAN);
        if (free > 0) out.push_back({f.MFZ2KOD, f.MFZ2AD, f.MFZ2BIR, f.MFZ2REF, f.MFZ2KDOR, free});
    }
    f.MFZ2REF = f.MFZ2ADT = f.MFZ2CARPAN = 0;
    f.UMFZUREF = ref;
    f.UMFZUADT = qty;
    f.UMFZGRUP = group;
    f.UMFZCARPAN = mult;
    return out;
}

// Slot k as a generated line: the free item with its quantity, nothing to pay (SKOD2 stays).
void PutFreeLine(TFvorka2& f, int k, const FreeLine& l) {
    f.ClearLine(k);
    f.SKOD[k] = l.code;
    f.SREF[k] = l.ref;
    f.SAD[k] = l.name;
    f.SBIR[k] = l.unit;
    f.SKDOR[k] = l.vat;
    f.SMIK[k] = l.qty;
    f.SMFZSATIR[k] = 1;
    f.SATSAY = k;
    f.SATIR_TAMAMLA();
}

}  // namespace

void TFvorka2::MFZ_SATIRLARI() {
    // Every ordered line's free goods, not only the last line's: a compaction (a commit, printing, the
    // totals, the collections panel, an edit of an earlier line) drops the generated lines, and making
    // only the last line's again left the others' off the stored and printed document.
    const int ordered = YENISAY;
    std::vector<std::vector<FreeLine>> free(ordered + 1);
    int room = kMaxLines - ordered;  // a full document takes no free line (the arrays hold 100)
    int added = 0;
    for (int k = 1; k <= ordered && room > 0; ++k) {
        if (!HasRule(*this, k)) continue;
        free[k] = FreeLinesOf(*this, LookupDb(), k);
        if (static_cast<int>(free[k].size()) > room) free[k].resize(room);
        room -= static_cast<int>(free[k].size());
        added += static_cast<int>(free[k].size());
    }
    if (added == 0) return;
    // From the end, each ordered line moves down past the free lines of the lines before it and is
    // followed by its own.
    int pos = ordered + added;
    for (int k = ordered; k >= 1; --k) {
        for (auto l = free[k].rbegin(); l != free[k].rend(); ++l) PutFreeLine(*this, pos--, *l);
        MoveLine(k, pos--);
    }
    YENISAY = SATSAY = ordered + added;
}

void TFvorka2::MFZ_ISARETLE() {
    // A reopened document brings its free-goods lines back as ordinary lines. Those that are exactly what
    // the rule of the line before them makes (the free item, its quantity, no price, no amount) are marked
    // as generated, so that the compaction makes them anew instead of adding them a second time.
    for (int k = 1; k <= SATSAY && k <= kMaxLines; ++k) {
        if (SMFZSATIR[k] == 1) continue;
        int next = k + 1;
        if (!HasRule(*this, k)) continue;
        for (const FreeLine& l : FreeLinesOf(*this, LookupDb(), k)) {
            if (next > SATSAY || text::Trim(SKOD[next]) != text::Trim(l.code) || SREF[next] != l.ref ||
                SMIK[next] != l.qty || SFIY[next] != 0 || STUT[next] != 0)
                break;
            SMFZSATIR[next++] = 1;
        }
        k = next - 1;
    }
}
