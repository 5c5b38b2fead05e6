// MUSTERI_DETAY: the customer's HPLAN row into the header fields the printouts use; GTIP_OKU: the
// tariff code and alcohol percentage of the item UKOD from the master data.
#include <memory>

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "handheld/document/numbers.h"
#include "handheld/document/terminal_format.h"
#include "handheld/print/layouts.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"

namespace {

std::string WithoutCodePrefix(const std::string& code) {
    if (code.starts_with("00.")) return code.substr(3);
    if (code.starts_with("000.")) return code.substr(4);
    return code;
}

}  // namespace

void handheld_print::MUSTERI_DETAY(TBelge& f) {
    f.DETAYKOD2 = f.DETAYKOD;
    for (auto* s : {&f.HTEKEL, &f.HSTAR1, &f.HSTAR2, &f.HSTAR3, &f.HSTIP1, &f.HSTIP2, &f.HSTIP3, &f.HSTUT1, &f.HSTUT2, &f.HSTUT3,
                    &f.HTEL, &f.HADR1, &f.HADR2, &f.HILCE, &f.HIL, &f.HVDA, &f.HVNO, &f.HTCKM, &f.HILCEIL})
        s->clear();
    f.HTAPDK.clear();
    f.HEFAT = "0";
    f.HFIYSW = "1";

    {
        TSqliteDatabase db(f.AYAR.epdb);
        std::unique_ptr<TSqliteQueryResults> q(db.Query(
            "select M1KEY, MHES1, MADR1, MADR2, MILCE, MIL, MTEL1, MVDA, MVNO, MTCKM, MTEKEL, "
            "MSTAR1, MSTAR2, MSTAR3, MSTIP1, MSTIP2, MSTIP3, MSTUT1, MSTUT2, MSTUT3, MEFAT, MFIYSW "
            "from HPLAN where M1KEY = " + SqlQuote(f.DETAYKOD)));
        auto field = [&](int c) { return text::Trim(q->FieldAsText(c)); };
        auto number = [&](int c) { return handheld_document::SAYI_OKU(q->FieldAsText(c)); };
        for (; !q->Eof(); q->Next()) {
            f.HKOD = field(0);
            f.HAD = field(1);
            f.HADR1 = field(2);
            f.HADR2 = field(3);
            f.HILCE = field(4);
            f.HIL = field(5);
            f.HTEL = field(6);
            f.HVDA = field(7);
            f.HVNO = field(8);
            f.HTCKM = field(9);
            f.HTAPDK = field(10);
            std::string* stars[] = {&f.HSTAR1, &f.HSTAR2, &f.HSTAR3};
            std::string* stips[] = {&f.HSTIP1, &f.HSTIP2, &f.HSTIP3};
            std::string* stuts[] = {&f.HSTUT1, &f.HSTUT2, &f.HSTUT3};
            for (int k = 0; k < 3; ++k) {
                *stars[k] = field(11 + k);
                *stips[k] = field(14 + k);
                const double t = number(17 + k);
                *stuts[k] = t == 0 ? "" : handheld_document::FF("###.00", t);
            }
            const double efat = number(20);
            f.HEFAT = efat == 0 ? "0" : handheld_document::FF("0", efat);
            const double fiysw = number(21);
            f.HFIYSW = fiysw == 0 ? "1" : handheld_document::FF("0", fiysw);
        }
    }

    f.HTEKEL = f.HTAPDK.empty() ? "" : "TAPDK NO : " + f.HTAPDK;
    if (!f.HILCE.empty() && !f.HIL.empty()) f.HILCEIL = f.HILCE + " / " + f.HIL;
    else f.HILCEIL = f.HILCE.empty() ? f.HIL : f.HILCE;
    const int dash = text::Pos(" - ", f.HAD);
    if (dash > 0) {
        f.HAD1 = text::Trim(text::Copy(f.HAD, 1, dash - 1));
        f.HAD2 = text::Trim(text::Copy(f.HAD, dash + 3, f.HAD.size()));
    } else {
        f.HAD1 = f.HAD;
        f.HAD2.clear();
    }
    f.AEFAT = f.HEFAT;
    f.AFIYSW = f.HFIYSW;
    // Kept before the prefix goes: the screen's detail panels show the code whole.
    f.KeepAsRead();
    f.HKOD = WithoutCodePrefix(f.HKOD);
}

void handheld_print::GTIP_OKU(TBelge& f, TSqliteDatabase& db) {
    f.UALKOL = 0;
    f.UGTIP.clear();
    std::unique_ptr<TSqliteQueryResults> q(
        db.Query(" select mref,m1key,S3gtip,S3alkolyuz from hstok  where m1key=" + SqlQuote(f.UKOD)));
    // Several rows of one code: the last one wins.
    for (; !q->Eof(); q->Next()) {
        f.UGTIP = text::Trim(q->FieldAsText(2));
        double v = 0;
        if (!text::TryStrToFloat(text::Trim(q->FieldAsText(3)), v, text::TerminalSettings())) v = 0;
        f.UALKOL = v;
    }
}
