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
    // What the lookup finds; UMFZUREF takes the free item's reference.
    BELGE.FreeGoods() = {};
    BELGE.UMFZUREF = 0;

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
            BELGE.MFZKDOR = BELGE.KDV() == 0 ? 0 : number(*q, 3);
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
            BELGE.MFZ2KDOR = BELGE.KDV() == 0 ? 0 : number(*q, 3);
        }
    }
}

namespace {

struct Rule {
    int32_t ref, qty, mult;
};

// The free-goods lines a rule gives for quantity q: the free item for it, then the free item's own free
// item for the same quantity.
std::vector<handheld_document::DocumentLine> FreeLinesOf(TFvorka2& f, TSqliteDatabase& db, const Rule& rule,
                                                         double q) {
    std::vector<handheld_document::DocumentLine> out;
    auto line = [&](const std::string& code, const std::string& name, const std::string& unit, int32_t ref,
                    double vat, double free) {
        handheld_document::DocumentLine l;
        l.SKOD = code;
        l.SREF = ref;
        l.SAD = name;
        l.SBIR = unit;
        l.SKDOR = vat;
        l.SMIK = free;
        l.SMFZSATIR = 1;
        out.push_back(l);
    };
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
        if (free > 0) line(f.BELGE.MFZKOD, f.BELGE.MFZAD, f.BELGE.MFZBIR, f.BELGE.UMFZUREF, f.BELGE.MFZKDOR, free);
    }
    if (f.BELGE.MFZ2BUL == 1) {
        const double free = FreeQuantity(q, f.BELGE.MFZ2ADT, f.BELGE.MFZ2CARPAN);
        if (free > 0)
            line(f.BELGE.MFZ2KOD, f.BELGE.MFZ2AD, f.BELGE.MFZ2BIR, f.BELGE.MFZ2REF, f.BELGE.MFZ2KDOR, free);
    }
    return out;
}

}  // namespace

double TFvorka2::LargestFreeQuantity() {
    if (BELGE.UMFZUREF <= 0 || BELGE.UMFZUADT + BELGE.UMFZCARPAN <= 0) return 0;
    double most = 0;
    for (const handheld_document::DocumentLine& l :
         FreeLinesOf(*this, LookupDb(), {BELGE.UMFZUREF, BELGE.UMFZUADT, BELGE.UMFZCARPAN}, BELGE.UMIK))
        most = std::max(most, l.SMIK);
    return most;
}

std::vector<handheld_document::DocumentLine> TFvorka2::FreeGoodsLinesOf(const handheld_document::DocumentLine& ordered) {
    return FreeLinesOf(*this, LookupDb(), {ordered.SMFZUREF, ordered.SMFZUADT, ordered.SMFZCARPAN}, ordered.SMIK);
}

void TFvorka2::MarkGeneratedFreeGoods() {
    BELGE.MarkFreeGoods([this](const handheld_document::DocumentLine& l) { return FreeGoodsLinesOf(l); });
}
