// Customer choice and balance of the collections form: the customer list by range and name, the
// customer details, the balance and its sums, and the list of stored collections the form opens them from.
#include <memory>
#include <string>

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "handheld/collections/fvorka4.h"
#include "handheld/storage/collection_record.h"
#include "handheld/lists/customer_rows.h"
#include "handheld/reports/collection_lists.h"
#include "handheld/document/balance.h"
#include "platform/text/text.h"
#include "platform/ui/message.h"

namespace {

std::string Like(const std::string& s) { return SqlQuote("%" + s + "%"); }

std::string General(double v) { return text::FloatToStr(v, text::TerminalSettings()); }

}  // namespace

void TFvorka4::MUSTERI_LISTESI(const std::string& ara) {
    if (ARALIK == LISTARALIK) return;
    if (!ara.empty()) TAMLISTE = 0;
    if (TAMLISTE == 1) return;
    std::string sql = " select m1key, mhes1, mref, myenes,mservis  from  hplan ";
    if (ARALIK == 2) sql += " where MSERVIS>=500 ";
    else if (ARALIK == 3) sql += " where MSERVIS<1000 ";
    else sql += " where MSERVIS<500 ";
    if (!ara.empty()) sql += " and mhes1 like " + Like(ara);
    sql += " order by mhes1 ";

    TSqliteDatabase db(AYAR.epdb);
    std::unique_ptr<TSqliteQueryResults> q(db.Query(sql));
    LV_MUSTERI->Hide();
    LV_MUSTERI->Clear();
    int n = 0;
    for (; !q->Eof(); q->Next(), ++n)
        LV_MUSTERI->AddRow({q->FieldAsText(0), q->FieldAsText(1), q->FieldAsText(2), q->FieldAsText(3)});
    if (ara.empty() && n > 0) TAMLISTE = 1;
    LISTARALIK = ARALIK;
    LV_MUSTERI->Show();
    // The chosen customer stays chosen, and in view, while the list shows it; a name typed down to one
    // customer chooses that one, whom Enter then takes; any other list leaves no customer chosen, so
    // that no entry starts for one the salesman no longer sees.
    int row = -1;
    for (int r = 0; r < n && !AM.KOD.empty(); ++r)
        if (LV_MUSTERI->Cell(r, 0) == AM.KOD) {
            row = r;
            break;
        }
    if (row < 0 && n == 1 && !ara.empty()) {
        SECSATIR = 0;
        MUSTERI_SEC();
        row = 0;
    }
    if (row >= 0) {
        LV_MUSTERI->SetItemIndex(row);
        LV_MUSTERI->MakeVisible(row);
        return;
    }
    SECSATIR = -1;
    MUSTERI_SEC();
}

void TFvorka4::MDETAY_DOLDUR(const std::string& kod) {
    MDETAYKOD = kod;
    std::array<std::string, 11> v;
    {
        TSqliteDatabase db(AYAR.epdb);
        std::unique_ptr<TSqliteQueryResults> q(
            db.Query(" select m1key, mhes1, madr1,madr2,milce,mil,mtel1,mvda,mvno,mtckm,mtekel   from Hplan"
                     " where m1key=" + SqlQuote(kod)));
        for (; !q->Eof(); q->Next())
            for (int i = 0; i < 11; ++i) v[i] = text::Trim(q->FieldAsText(i));
    }
    const std::string& vda = v[7];
    const std::string vno = v[8].empty() ? v[9] : v[8];
    std::string vergi = vda.empty() ? vno : vno.empty() ? vda : vda + " - " + vno;
    const std::string tekel = v[10].empty() ? "" : "Tekel No : " + v[10];
    for (int p = 1; p <= 2; ++p) {
        MusteriDetay& d = MDETAY[p];
        d.kod->SetText(v[0].empty() ? "" : kod);
        d.ad->SetText(v[1]);
        d.adr1->SetText(v[2]);
        d.adr2->SetText(v[3]);
        d.ilce->SetText(v[4]);
        d.il->SetText(v[5]);
        d.vdn->SetText(vergi);
        d.tel->SetText(v[6]);
        d.tek->SetText(tekel);
    }
}

// The balance as the sales screen and the lists reckon it (handheld_lists::CustomerBalance).
void TFvorka4::BAKIYE_HESAPLA() {
    handheld_lists::CustomerBalance b;
    {
        TSqliteDatabase db(AYAR.epdb);
        b = handheld_lists::ReadCustomerBalance(db, AM.KOD);
    }
    if (AM.KOD == "01.008") ui::ShowMessage("01.008  >>  TB : " + General(b.MBORC) + "    TA : " + General(b.MALCK));
    SATTUT = b.day.satis;
    TAHTUT = b.day.tah;
    if (AM.KOD == "01.008")
        ui::ShowMessage("01.008 GENEL  >>  TGB : " + General(SATTUT) + "    TGA : " + General(TAHTUT));
    BAKIYE = b.Balance();
    TAH.TEyBak->SetText(handheld_document::BalanceText(BAKIYE));
}

void TFvorka4::TAHSILAT_ARA(const std::string& ara) {
    // The same rows, read the same way, as the report form's collection list.
    handheld_reports::FillCollectionList(*LV_TAHLISTE, AYAR, {false, 0}, ara);
    // The chosen collection stays chosen, and in view, while the list shows it; a name typed down to one
    // collection chooses that one, which Enter then opens; else none is chosen.
    const std::string key = std::to_string(TAH.TAHINC);
    for (int r = 0; r < LV_TAHLISTE->ItemCount() && TAH.TAHINC > 0; ++r)
        if (LV_TAHLISTE->Cell(r, 5) == key) {
            LV_TAHLISTE->SetItemIndex(r);
            LV_TAHLISTE->MakeVisible(r);
            return;
        }
    TAH.TAHINC = 0;
    if (!ara.empty() && LV_TAHLISTE->ItemCount() == 1) {
        LV_TAHLISTE->SetItemIndex(0);
        SECSATIR = 0;
        TAHSILAT_SEC();
    }
}

void TFvorka4::TAHNO_BUL() {
    // NOSEC 1: the next THNO; 2: the next THINC.
    SONNO = NOSEC == 1 ? collections::NextCollectionNumber(AYAR) : collections::NextRecordNumber(AYAR);
}
