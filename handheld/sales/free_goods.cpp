// Free goods: the rule of every ordered line (and the rule of its free item) as generated lines after it.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "handheld/document/numbers.h"
#include "handheld/document/terminal_format.h"
#include "handheld/sales/fvorka2.h"
#include "platform/text/strings.h"

using handheld_document::FF;
using handheld_document::SAYI_OKU;

namespace {

const char* const kFreeColumns =
    " select m1key, mhes1, s3br, s3kor, s3kamyuz, s3fiyat1, mref, s3mfzuref, s3mfzuadt,s3mfzcarpan  from  hstok ";

// q / a with both a rule and a multiplier, else q × a, else q × c; the whole part of x taken after
// rounding to three decimals, so 2.9996 gives 3. Counted in a double as the quantity itself: a large
// quantity times a large multiplier wrapped in 32 bits.
double FreeQuantity(double q, int a, int c) {
    double x = 0;
    if (a != 0 && c != 0)
        x = q / a;
    else if (a != 0)
        x = q * a;
    else
        x = q * c;
    const std::string s = FF("#######0.000", x);
    double n = 0;
    if (!text::TryStrToFloat(s.substr(0, s.size() >= 4 ? s.size() - 4 : 0), n, text::TerminalSettings())) n = 0;
    return n;
}

}  // namespace

void TFvorka2::MFZ_BUL(TSqliteDatabase& db) {
    std::string s = kFreeColumns;
    if (BELGE.UMFZUREF > 0) s += " where mref=" + SqlInt(BELGE.UMFZUREF);
    else if (!BELGE.MFZKOD.empty()) s += " where m1key=" + SqlQuote(BELGE.MFZKOD) + " ";
    BELGE.MFZKOD.clear();
    BELGE.MFZAD.clear();
    BELGE.MFZBIR.clear();
    BELGE.MFZ2KOD.clear();
    BELGE.MFZ2AD.clear();
    BELGE.MFZ2BIR.clear();
    BELGE.MFZKDOR = BELGE.MFZ2KDOR = 0;
    BELGE.MFZBUL = BELGE.MFZ2BUL = 0;
    BELGE.UMFZUREF = BELGE.MFZ2REF = BELGE.MFZ2ADT = BELGE.MFZ2CARPAN = 0;

    auto number = [](TSqliteQueryResults& q, int c) { return SAYI_OKU(q.FieldAsText(c)); };
    auto whole = [&](TSqliteQueryResults& q, int c) {
        long long n = 0;
        if (!text::TryStrToInt(text::Trim(FF("###0", number(q, c))), n)) n = 0;
        return static_cast<int32_t>(n);
    };
    {
        std::unique_ptr<TSqliteQueryResults> q(db.Query(s));
        for (; !q->Eof(); q->Next()) {
            BELGE.MFZBUL = 1;
            BELGE.MFZKOD = q->FieldAsText(0);
            BELGE.MFZAD = q->FieldAsText(1);
            BELGE.MFZBIR = q->FieldAsText(2);
            BELGE.MFZKDOR = BELGE.KDV == 0 ? 0 : number(*q, 3);
            BELGE.UMFZUREF = static_cast<int32_t>(number(*q, 6));
            BELGE.MFZ2REF = static_cast<int32_t>(number(*q, 7));
            BELGE.MFZ2ADT = whole(*q, 8);
            BELGE.MFZ2CARPAN = whole(*q, 9);
        }
    }
    if (BELGE.MFZBUL == 1 && BELGE.MFZ2REF > 0) {
        std::unique_ptr<TSqliteQueryResults> q(
            db.Query(std::string(kFreeColumns) + " where mref=" + SqlInt(BELGE.MFZ2REF)));
        for (; !q->Eof(); q->Next()) {
            BELGE.MFZ2BUL = 1;
            BELGE.MFZ2KOD = q->FieldAsText(0);
            BELGE.MFZ2AD = q->FieldAsText(1);
            BELGE.MFZ2BIR = q->FieldAsText(2);
            BELGE.MFZ2KDOR = BELGE.KDV == 0 ? 0 : number(*q, 3);
        }
    }
}

namespace {

struct FreeLine {
    std::string code, name, unit;
    int32_t ref = 0;
    double vat = 0;
    double qty = 0;
};

bool HasRule(const TBelge& b, int k) { return b.SMFZUREF[k] > 0 && b.SMFZUADT[k] + b.SMFZCARPAN[k] > 0; }

struct Rule {
    int32_t ref, qty, mult;
};

// The free-goods lines a rule gives for quantity q: the free item for it, then the free item's own free
// item for the same quantity.
std::vector<FreeLine> FreeLinesOf(TFvorka2& f, TSqliteDatabase& db, const Rule& rule, double q) {
    std::vector<FreeLine> out;
    // The rule fields are the lookup's work fields; a line being typed keeps its own rule, also when the
    // file refuses the lookup's read.
    struct Kept {
        TBelge& b;
        const int32_t ref = b.UMFZUREF, qty = b.UMFZUADT, group = b.UMFZGRUP, mult = b.UMFZCARPAN;
        ~Kept() {
            b.MFZ2REF = b.MFZ2ADT = b.MFZ2CARPAN = 0;
            b.UMFZUREF = ref;
            b.UMFZUADT = qty;
            b.UMFZGRUP = group;
            b.UMFZCARPAN = mult;
        }
    } kept{f.BELGE};
    f.BELGE.UMFZUREF = rule.ref;
    f.BELGE.UMFZUADT = rule.qty;
    f.BELGE.UMFZCARPAN = rule.mult;
    f.BELGE.MFZKOD.clear();
    f.BELGE.MFZ2KOD.clear();
    f.MFZ_BUL(db);
    if (f.BELGE.MFZBUL == 1) {
        const double free = FreeQuantity(q, rule.qty, rule.mult);
        if (free > 0)
            out.push_back({f.BELGE.MFZKOD, f.BELGE.MFZAD, f.BELGE.MFZBIR, f.BELGE.UMFZUREF, f.BELGE.MFZKDOR, free});
    }
    if (f.BELGE.MFZ2BUL == 1) {
        const double free = FreeQuantity(q, f.BELGE.MFZ2ADT, f.BELGE.MFZ2CARPAN);
        if (free > 0)
            out.push_back({f.BELGE.MFZ2KOD, f.BELGE.MFZ2AD, f.BELGE.MFZ2BIR, f.BELGE.MFZ2REF, f.BELGE.MFZ2KDOR, free});
    }
    return out;
}

// The free-goods lines the rule of line k gives (none without a rule).
std::vector<FreeLine> FreeLinesOf(TFvorka2& f, TSqliteDatabase& db, int k) {
    if (!HasRule(f.BELGE, k)) return {};
    return FreeLinesOf(f, db, {f.BELGE.SMFZUREF[k], f.BELGE.SMFZUADT[k], f.BELGE.SMFZCARPAN[k]}, f.BELGE.SMIK[k]);
}

// Slot k as a generated line: the free item with its quantity, nothing to pay (SKOD2 stays).
void PutFreeLine(TBelge& b, int k, const FreeLine& l) {
    b.ClearLine(k);
    b.SKOD[k] = l.code;
    b.SREF[k] = l.ref;
    b.SAD[k] = l.name;
    b.SBIR[k] = l.unit;
    b.SKDOR[k] = l.vat;
    b.SMIK[k] = l.qty;
    b.SMFZSATIR[k] = 1;
    b.SATSAY = k;
    b.SATIR_TAMAMLA();
}

}  // namespace

double TFvorka2::MFZ_EN_COK() {
    if (BELGE.UMFZUREF <= 0 || BELGE.UMFZUADT + BELGE.UMFZCARPAN <= 0) return 0;
    double most = 0;
    for (const FreeLine& l : FreeLinesOf(*this, LookupDb(), {BELGE.UMFZUREF, BELGE.UMFZUADT, BELGE.UMFZCARPAN},
                                         BELGE.UMIK))
        most = std::max(most, l.qty);
    return most;
}

void TFvorka2::MFZ_SATIRLARI() {
    // Every ordered line's free goods, not only the last line's: a compaction (a commit, printing, the
    // totals, the collections panel, an edit of an earlier line) drops the generated lines, and making
    // only the last line's again left the others' off the stored and printed document.
    const int ordered = BELGE.YENISAY;
    std::vector<std::vector<FreeLine>> free(ordered + 1);
    int room = TBelge::kMaxLines - ordered;  // a full document takes no free line (the arrays hold 100)
    int added = 0;
    for (int k = 1; k <= ordered && room > 0; ++k) {
        if (!HasRule(BELGE, k)) continue;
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
        for (auto l = free[k].rbegin(); l != free[k].rend(); ++l) PutFreeLine(BELGE, pos--, *l);
        BELGE.MoveLine(k, pos--);
    }
    BELGE.YENISAY = BELGE.SATSAY = ordered + added;
}

void TFvorka2::MFZ_ISARETLE() {
    // A reopened document brings its free-goods lines back as ordinary lines. Those that are exactly what
    // the rule of the line before them makes (the free item, its quantity, no price, no amount) are marked
    // as generated, so that the compaction makes them anew instead of adding them a second time.
    for (int k = 1; k <= BELGE.SATSAY && k <= TBelge::kMaxLines; ++k) {
        if (BELGE.SMFZSATIR[k] == 1) continue;
        int next = k + 1;
        if (!HasRule(BELGE, k)) continue;
        for (const FreeLine& l : FreeLinesOf(*this, LookupDb(), k)) {
            if (next > BELGE.SATSAY || text::Trim(BELGE.SKOD[next]) != text::Trim(l.code) ||
                BELGE.SREF[next] != l.ref || BELGE.SMIK[next] != l.qty || BELGE.SFIY[next] != 0 ||
                BELGE.STUT[next] != 0)
                break;
            BELGE.SMFZSATIR[next++] = 1;
        }
        k = next - 1;
    }
}
