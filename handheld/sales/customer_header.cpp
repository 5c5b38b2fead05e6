// MUSTERI_DETAY: the customer's HPLAN row into the header fields the printouts use.
#include <memory>

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "handheld/print/terminal_format.h"
#include "handheld/sales/fvorka2.h"
#include "handheld/shell/fvorka1.h"
#include "platform/text/strings.h"

namespace {

std::string WithoutCodePrefix(const std::string& code) {
    if (code.starts_with("00.")) return code.substr(3);
    if (code.starts_with("000.")) return code.substr(4);
    return code;
}

}  // namespace

void TFvorka2::MUSTERI_DETAY() {
    DETAYKOD2 = DETAYKOD;
    for (auto* s : {&HTEKEL, &HSTAR1, &HSTAR2, &HSTAR3, &HSTIP1, &HSTIP2, &HSTIP3, &HSTUT1, &HSTUT2, &HSTUT3,
                    &HTEL, &HADR1, &HADR2, &HILCE, &HIL, &HVDA, &HVNO, &HTCKM, &HILCEIL})
        s->clear();
    HTAPDK.clear();
    HEFAT = "0";
    HFIYSW = "1";

    {
        TSqliteDatabase db(AYAR.epdb);
        std::unique_ptr<TSqliteQueryResults> q(db.Query(
            "select M1KEY, MHES1, MADR1, MADR2, MILCE, MIL, MTEL1, MVDA, MVNO, MTCKM, MTEKEL, "
            "MSTAR1, MSTAR2, MSTAR3, MSTIP1, MSTIP2, MSTIP3, MSTUT1, MSTUT2, MSTUT3, MEFAT, MFIYSW "
            "from HPLAN where M1KEY = " + SqlQuote(DETAYKOD)));
        auto field = [&](int c) { return text::Trim(q->FieldAsText(c)); };
        auto number = [&](int c) {
            SAYITXT = q->FieldAsText(c);
            SAYI_OKU();
            return SAYI;
        };
        for (; !q->Eof(); q->Next()) {
            HKOD = field(0);
            HAD = field(1);
            HADR1 = field(2);
            HADR2 = field(3);
            HILCE = field(4);
            HIL = field(5);
            HTEL = field(6);
            HVDA = field(7);
            HVNO = field(8);
            HTCKM = field(9);
            HTAPDK = field(10);
            std::string* stars[] = {&HSTAR1, &HSTAR2, &HSTAR3};
            std::string* stips[] = {&HSTIP1, &HSTIP2, &HSTIP3};
            std::string* stuts[] = {&HSTUT1, &HSTUT2, &HSTUT3};
            for (int k = 0; k < 3; ++k) {
                *stars[k] = field(11 + k);
                *stips[k] = field(14 + k);
                const double t = number(17 + k);
                *stuts[k] = t == 0 ? "" : handheld_print::FF("###.00", t);
            }
            const double efat = number(20);
            HEFAT = efat == 0 ? "0" : handheld_print::FF("0", efat);
            const double fiysw = number(21);
            HFIYSW = fiysw == 0 ? "1" : handheld_print::FF("0", fiysw);
        }
    }

    HTEKEL = HTAPDK.empty() ? "" : "TAPDK NO : " + HTAPDK;
    if (!HILCE.empty() && !HIL.empty()) HILCEIL = HILCE + " / " + HIL;
    else HILCEIL = HILCE.empty() ? HIL : HILCE;
    const int dash = text::Pos(" - ", HAD);
    if (dash > 0) {
        HAD1 = text::Trim(text::Copy(HAD, 1, dash - 1));
        HAD2 = text::Trim(text::Copy(HAD, dash + 3, HAD.size()));
    } else {
        HAD1 = HAD;
        HAD2.clear();
    }
    AEFAT = HEFAT;
    AFIYSW = HFIYSW;
    // The sales screen's detail panels take HKOD here, before the prefix goes: they show the code whole.
    MUSDETAY_DOLDUR();
    HKOD = WithoutCodePrefix(HKOD);
}
