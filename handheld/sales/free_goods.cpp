// Free goods: the rule of the document's last line (and the rule of its free item) as generated lines.
#include <memory>

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "handheld/print/terminal_format.h"
#include "handheld/sales/fvorka2.h"
#include "handheld/shell/fvorka1.h"
#include "platform/text/strings.h"

using handheld_print::FF;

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

void TFvorka2::MFZ_BUL() {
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
    TSqliteDatabase db(Fvorka1->epdb->Text());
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

void TFvorka2::MFZ_SATIRLARI() {
    const int last = YENISAY;
    if (last < 1 || SMFZUREF[last] <= 0 || SMFZUADT[last] + SMFZCARPAN[last] <= 0) return;
    UMFZUREF = SMFZUREF[last];
    UMFZUADT = SMFZUADT[last];
    UMFZCARPAN = SMFZCARPAN[last];
    const double q = SMIK[last];
    const int a1 = UMFZUADT, c1 = UMFZCARPAN;
    MFZKOD.clear();
    MFZ2KOD.clear();
    MFZ_BUL();

    // A free line takes the next slot (SKOD2 stays); a full document takes none (the arrays hold 100).
    auto append = [&](const std::string& code, int32_t ref, const std::string& name, const std::string& unit,
                      double vat, int qty) {
        if (YENISAY >= kMaxLines) return;
        const int k = ++YENISAY;
        for (auto* a : {&SKOD, &SAD, &SBARKOD, &SBIR, &SGTIP}) (*a)[k].clear();
        for (auto* a : {&SREF, &SINC, &SMFZUREF, &SMFZGRUP, &SMFZUADT, &SMFZCARPAN, &SSEKTOR}) (*a)[k] = 0;
        for (auto* a : {&SFIY, &STUT, &SPISK, &SISK, &SISK3, &SISK4, &SMISK, &SALKOL, &SISTU1, &SISTU2,
                        &SISTU3, &SISTU4, &SISTU5, &SISTOP, &SMAT, &SKDTUT, &SNET, &SMAT1, &SMAT2, &SKDTUT1,
                        &SKDTUT2})
            (*a)[k] = 0;
        SKOD[k] = code;
        SREF[k] = ref;
        SAD[k] = name;
        SBIR[k] = unit;
        SKDOR[k] = vat;
        SMIK[k] = qty;
        SMFZSATIR[k] = 1;
        SATSAY = k;
        SATIR_TAMAMLA();
        LV_SATIR->AddRow({code, name, FF("###.##", SMIK[k])});
    };
    if (MFZBUL == 1) {
        const int free = FreeQuantity(q, a1, c1);
        if (free > 0) append(MFZKOD, UMFZUREF, MFZAD, MFZBIR, MFZKDOR, free);
    }
    UMFZUREF = UMFZUADT = UMFZGRUP = UMFZCARPAN = 0;
    if (MFZ2BUL == 1) {
        const int free = FreeQuantity(q, MFZ2ADT, MFZ2CARPAN);
        if (free > 0) append(MFZ2KOD, MFZ2REF, MFZ2AD, MFZ2BIR, MFZ2KDOR, free);
    }
    MFZ2REF = MFZ2ADT = MFZ2CARPAN = 0;
}
