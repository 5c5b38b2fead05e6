// Reopening a stored document of the day from the document list, and opening the salesman's request.
// Everything is read from the master-data file, which holds the same documents as the transaction file.
#include <memory>
#include <string>

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "handheld/document/balance.h"
#include "handheld/sales/fvorka2.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"
#include "platform/ui/message.h"

using text::Trim;

namespace {

// A number column as SQLite gives it; an empty column (an item gone from HSTOK) gives 0.
double Number(TFvorka2& f, TSqliteQueryResults& q, int column) {
    f.SAYITXT = q.FieldAsText(column);
    f.SAYI_OKU();
    return f.SAYI;
}

int32_t Whole(TFvorka2& f, TSqliteQueryResults& q, int column) {
    return static_cast<int32_t>(Number(f, q, column));
}

// The stock-list mode a new document starts with.
void StockListMode(TFvorka2& f) {
    f.STOK_ARA = 1;
    if (f.EKSI == 1) {
        f.STOK_TAM = 0;
        f.STOK_ARA = 2;
    }
    f.BUT_STOKTUM->SetCaption(f.STOK_ARA == 2 ? "M" : "T");
}

}  // namespace

void TFvorka2::ESKIClick() {
    PAN_MUSDETAY1->Hide();
    e88->SetText("");
    BELGE_LISTELE("");
    OLAY_SW = 1;
    BTUR = 1;
    BUT_TUR->SetCaption("F");
    if (BELGESAY < 1) {
        ui::ShowMessage(" >>  ESKI  KAYIT  YOK . . . . ");
        return;
    }
    SIP_AC();
    PAN_MUSTERI->Hide();
    PAN_BELGE->Show();
    MUSTERI_AKTAR();
    CBX1->SetChecked(false);
    LV_BELGE->SetItemIndex(0);
    LV_BELGE->SetFocus();
    // The second row is taken first; a list of one document has no second row, and without a taken
    // document "ESKi SATIŞ" would do nothing, so that one row is taken.
    LISTSATIR = BELGESAY == 1 ? 0 : 1;
    BELGE_SEC();
    NO_BASLIGI();
}

void TFvorka2::ESKI_SATIS_AC() {
    if (ESKINO == 0) return;
    LISTSATIR = LV_BELGE->ItemIndex();
    // A total row or no row reopens nothing.
    if (LISTSATIR < 0 || text::StrToIntDef(Trim(LV_BELGE->Cell(LISTSATIR, 5)), 0) == 0) return;
    BELGE_SEC();
    if (AMKOD.empty()) return;

    PAN_BELGE->Hide();
    PAN_SATIS->Show();
    LV_SATIR->Clear();
    ONAY_KAPAT();
    DIZI_TEMIZLE();
    StockListMode(*this);
    KAYITDURUM = 2;
    DONUS = 2;
    BUT_TOPLM->Hide();
    SATIR_TEMIZLE();

    ef1->SetText(std::to_string(ESKINO));
    ef2->SetText(BTAR);
    ef3->SetText(AMKOD + " " + AMAD);
    ESKIKOD = AMKOD;
    DETAYKOD = AMKOD;
    MUSTERI_DETAY();

    std::string odeme = "S", gun = "15";
    CB_GRUP->SetText("");
    BTUR = 1;
    BUT_TUR->SetCaption("F");
    if (AYAR.KisaFis() && ESKINO < 1000) {
        BTUR = 2;
        BUT_TUR->SetCaption("P");
    }
    BTIP = 0;

    // The header of the row taken (its key): an invoice and a return of the customer may share a number.
    {
        TSqliteDatabase db(AYAR.epdb);
        std::unique_ptr<TSqliteQueryResults> q(
            db.Query(std::string("select FININC, FINOTP, FINOGN, FINMUSAD, FINEFAT, FINSVSAAT, ") +
                     handheld_document::kLedgerNet + " from FHARIN where FININC=" + SqlInt(ESKIINC)));
        for (; !q->Eof(); q->Next()) {
            // What the previous balance leaves out of the customer's: the collections (the totals take
            // them off) and this document as it was stored, which the document in hand replaces.
            HARBAK = Number(*this, *q, 6) - TAHTOP;
            static const char* const letters[] = {"N", "S", "C", "V", "A"};
            const long long otp = text::StrToIntDef(Trim(q->FieldAsText(1)), -1);
            odeme = otp >= 0 && otp <= 4 ? letters[otp] : "St";
            gun = q->FieldAsText(2);
            ESKISAAT = Trim(q->FieldAsText(5));
            const std::string efat = Trim(q->FieldAsText(4));
            ESKIEFAT = Whole(*this, *q, 4);
            if (efat == "50") {
                BUT_TUR->SetCaption("I");
                BTUR = 3;
                BTIP = 50;
            } else if (efat == "60") {
                BUT_TUR->SetCaption("A");
                BTUR = 4;
                BTIP = 60;
            }
        }
    }
    CB_ODEME->SetText(odeme);
    ef4->SetText(gun);

    int k = 0;
    {
        TSqliteDatabase db(AYAR.epdb);
        std::unique_ptr<TSqliteQueryResults> q(db.Query(
            "select FHAR.FINC, FHAR.FSIRA, FHAR.FSTKKOD, FHAR.FSTKREF, HSTOK.MHES1, HSTOK.MBARKOD, HSTOK.MSEKTOR, "
            "HSTOK.S3GTIP, HSTOK.S3ALKOLYUZ, HSTOK.S3MFZUREF, HSTOK.S3MFZUADT, HSTOK.S3MFZGRUP, HSTOK.S3MFZCARPAN, "
            "FHAR.FMIK, FHAR.FFIY, FHAR.FTUT, FHAR.FKDOR, FHAR.FBIR, FHAR.FPISK, FHAR.FISK, FHAR.FISK3, FHAR.FISK4, "
            "FHAR.FMISK from FHAR left join HSTOK on HSTOK.MREF=FHAR.FSTKREF where FHAR.FIRSNO=" +
            SqlInt(ESKINO) + " and FHAR.FMUSKOD=" + SqlQuote(ESKIKOD) + " and FHAR.FEFAT=" + SqlInt(ESKIEFAT) +
            " order by FHAR.FSIRA"));
        for (; !q->Eof() && k < kMaxLines; q->Next()) {
            ++k;
            SINC[k] = Whole(*this, *q, 0);
            SKOD[k] = Trim(q->FieldAsText(2));
            SKOD2[k] = SKOD[k];
            SREF[k] = Whole(*this, *q, 3);
            SAD[k] = Trim(q->FieldAsText(4));
            SBARKOD[k] = q->FieldAsText(5);
            SSEKTOR[k] = Whole(*this, *q, 6);
            SGTIP[k] = Trim(q->FieldAsText(7));
            SALKOL[k] = Number(*this, *q, 8);
            SMFZUREF[k] = Whole(*this, *q, 9);
            SMFZUADT[k] = Whole(*this, *q, 10);
            SMFZGRUP[k] = Whole(*this, *q, 11);
            SMFZCARPAN[k] = Whole(*this, *q, 12);
            SMIK[k] = Number(*this, *q, 13);
            SFIY[k] = Number(*this, *q, 14);
            STUT[k] = Number(*this, *q, 15);
            SKDOR[k] = Number(*this, *q, 16);
            SBIR[k] = q->FieldAsText(17);
            SPISK[k] = Number(*this, *q, 18);
            SISK[k] = Number(*this, *q, 19);
            SISK3[k] = Number(*this, *q, 20);
            SISK4[k] = Number(*this, *q, 21);
            SMISK[k] = Number(*this, *q, 22);
            UKOD = SKOD[k];
        }
    }
    SATSAY = k;
    ESKISAY = k;
    MFZ_ISARETLE();
    KAMPMOD = 0;
    BELGE_DUZENLE();
    MUSTERI_AKTAR();
    eu1->SetFocus();
    eu1->SelectAll();
    NO_BASLIGI();
}

void TFvorka2::TALEP_AC() {
    const long long plasiyer = text::StrToIntDef(Trim(PLASKOD), 0);
    ESKINO = static_cast<int32_t>(plasiyer);
    AMKOD = std::to_string(plasiyer);
    AMAD = "TALEP iSLEMi";
    AMREF = "99887" + AMKOD;
    AMYENES = "0";
    AEFAT = "0";
    IRSNO = AMKOD;
    ESKIKOD = AMKOD;
    DETAYKOD = AMKOD;
    PAN_TALEP->Show();
    LV_TALEP->Clear();
    ONAY_KAPAT();
    DIZI_TEMIZLE();
    KAYITDURUM = 2;
    DONUS = 2;
    BUT_TTOPLAM->Hide();
    SATIR_TEMIZLE();
    CB_GRUP->SetText("");
    for (ui::Edit* e : {et51, et52, et53}) e->SetText("");

    TALEPVAR = 0;
    std::string gun;
    const std::string which = " where FINIRS=" + SqlInt(ESKINO) + " and FINMUSKOD=" + SqlQuote(ESKIKOD);
    {
        TSqliteDatabase db(AYAR.epdb);
        std::unique_ptr<TSqliteQueryResults> q(db.Query("select FININC, FINOTP, FINOGN from TFHARIN" + which));
        for (; !q->Eof(); q->Next()) {
            TALEPVAR = 1;
            ESKIINC = Whole(*this, *q, 0);
            gun = q->FieldAsText(2);
        }
    }
    CB_ODEME->SetText("");
    ef4->SetText(gun);

    if (TALEPVAR == 1) {
        int k = 0;
        TSqliteDatabase db(AYAR.epdb);
        std::unique_ptr<TSqliteQueryResults> q(db.Query(
            "select TFHAR.FINC, TFHAR.FSIRA, TFHAR.FSTKKOD, TFHAR.FSTKREF, HSTOK.MHES1, HSTOK.MBARKOD, "
            "HSTOK.MSEKTOR, HSTOK.S3GTIP, HSTOK.S3ALKOLYUZ, TFHAR.FMIK, TFHAR.FFIY, TFHAR.FTUT, TFHAR.FKDOR, "
            "TFHAR.FBIR, TFHAR.FPISK, TFHAR.FISK, TFHAR.FISK3, TFHAR.FISK4, TFHAR.FMISK from TFHAR left join HSTOK "
            "on HSTOK.MREF=TFHAR.FSTKREF where TFHAR.FIRSNO=" +
            SqlInt(ESKINO) + " and TFHAR.FMUSKOD=" + SqlQuote(ESKIKOD) + " order by TFHAR.FSIRA"));
        for (; !q->Eof() && k < kMaxLines; q->Next()) {
            ++k;
            SINC[k] = Whole(*this, *q, 0);
            SKOD[k] = q->FieldAsText(2);
            SREF[k] = Whole(*this, *q, 3);
            SAD[k] = Trim(q->FieldAsText(4));
            SMIK[k] = Number(*this, *q, 9);
            SISK4[k] = Number(*this, *q, 17);
        }
        q.reset();
        SATSAY = k;
        KAMPMOD = 0;
        BELGE_DUZENLE();
    } else {
        KAYITDURUM = 1;
        DONUS = 1;
    }
    NO_BASLIGI();
}
