// Reopening a stored document of the day from the document list, and opening the salesman's request.
// Everything is read from the master-data file, which holds the same documents as the transaction file.
#include <iterator>
#include <memory>
#include <string>

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "common/terminal/payment_kinds.h"
#include "handheld/document/balance.h"
#include "handheld/document/numbers.h"
#include "handheld/sales/fvorka2.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"
#include "platform/ui/message.h"

using text::Trim;

namespace {

// A number column as SQLite gives it; an empty column (an item gone from HSTOK) gives 0.
double Number(TSqliteQueryResults& q, int column) { return handheld_document::SAYI_OKU(q.FieldAsText(column)); }

int32_t Whole(TSqliteQueryResults& q, int column) { return static_cast<int32_t>(Number(q, column)); }

// The columns a stored line is read back with: the line table's (FHAR for the documents, TFHAR for the
// request) and, by the line's product reference, the product's from HSTOK. One list for both readers, so
// that they number the columns alike.
namespace col {
enum StoredLineColumn {
    FINC, FSIRA, FSTKKOD, FSTKREF, MHES1, MBARKOD, MSEKTOR, S3GTIP, S3ALKOLYUZ, S3MFZUREF, S3MFZUADT, S3MFZGRUP,
    S3MFZCARPAN, FMIK, FFIY, FTUT, FKDOR, FBIR, FPISK, FISK, FISK3, FISK4, FMISK, kCount
};
}  // namespace col
// The select of the stored lines of `lines`, in col:: order (a product column marked "*");
// the caller adds the where clause.
std::string StoredLinesQuery(const std::string& lines) {
    static const char* const kColumns[] = {
        "FINC", "FSIRA", "FSTKKOD", "FSTKREF", "*MHES1", "*MBARKOD", "*MSEKTOR", "*S3GTIP", "*S3ALKOLYUZ",
        "*S3MFZUREF", "*S3MFZUADT", "*S3MFZGRUP", "*S3MFZCARPAN", "FMIK", "FFIY", "FTUT", "FKDOR", "FBIR",
        "FPISK", "FISK", "FISK3", "FISK4", "FMISK"};
    static_assert(std::size(kColumns) == col::kCount);
    std::string sql;
    for (const char* c : kColumns)
        sql += (sql.empty() ? "select " : ", ") + (*c == '*' ? "HSTOK." + std::string(c + 1) : lines + "." + c);
    return sql + " from " + lines + " left join HSTOK on HSTOK.MREF=" + lines + ".FSTKREF";
}

// The stock-list mode a new document starts with.
void StockListMode(TFvorka2& f) {
    f.STOK_ARA = 1;
    if (f.BELGE.EKSI() == 1) {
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
    BELGE.BTUR = 1;
    ShowKind();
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
    if (KAYIT.ESKINO == 0) return;
    LISTSATIR = LV_BELGE->ItemIndex();
    // A total row or no row reopens nothing.
    if (LISTSATIR < 0 || text::StrToIntDef(Trim(LV_BELGE->Cell(LISTSATIR, 5)), 0) == 0) return;
    BELGE_SEC();
    if (BELGE.AMKOD.empty()) return;

    PAN_BELGE->Hide();
    PAN_SATIS->Show();
    LV_SATIR->Clear();
    ONAY_KAPAT();
    BELGE.DIZI_TEMIZLE();
    StockListMode(*this);
    KAYIT.KAYITDURUM = 2;
    DONUS = 2;
    BUT_TOPLM->Hide();
    SATIR_TEMIZLE();

    SetNumber(std::to_string(KAYIT.ESKINO));
    SetDate(BELGE.BTAR());
    ef3->SetText(BELGE.AMKOD + " " + BELGE.AMAD);
    KAYIT.ESKIKOD = BELGE.AMKOD;
    BELGE.DETAYKOD = BELGE.AMKOD;
    MUSTERI_DETAY();

    std::string odeme = "S", gun = "15";
    CB_GRUP->SetText("");
    BELGE.BTUR = BELGE.AYAR.PrintsShortReceipt() && KAYIT.ESKINO < 1000 ? 2 : 1;
    ShowKind();
    BELGE.BTIP = 0;

    // The header of the row taken (its key): an invoice and a return of the customer may share a number.
    {
        TSqliteDatabase db(BELGE.AYAR.epdb);
        std::unique_ptr<TSqliteQueryResults> q(
            db.Query(std::string("select FININC, FINOTP, FINOGN, FINMUSAD, FINEFAT, FINSVSAAT, ") +
                     handheld_document::kLedgerNet + " from FHARIN where FININC=" + SqlInt(KAYIT.ESKIINC)));
        for (; !q->Eof(); q->Next()) {
            // What the previous balance leaves out of the customer's: the collections (the totals take
            // them off) and this document as it was stored, which the document in hand replaces.
            BELGE.HARBAK = Number(*q, 6) - TAHTOP;
            const terminal::PaymentKind* pay = terminal::PaymentKindOf(text::StrToIntDef(Trim(q->FieldAsText(1)), -1));
            odeme = pay ? pay->letter : "St";
            gun = q->FieldAsText(2);
            KAYIT.ESKISAAT = Trim(q->FieldAsText(5));
            const std::string efat = Trim(q->FieldAsText(4));
            KAYIT.ESKIEFAT = Whole(*q, 4);
            if (efat == "50") {
                BELGE.BTUR = 3;
                BELGE.BTIP = 50;
            } else if (efat == "60") {
                BELGE.BTUR = 4;
                BELGE.BTIP = 60;
            }
        }
    }
    ShowKind();
    SetPayment(odeme);
    SetPaymentDays(gun);

    {
        TSqliteDatabase db(BELGE.AYAR.epdb);
        std::unique_ptr<TSqliteQueryResults> q(db.Query(
            StoredLinesQuery("FHAR") + " where FHAR.FIRSNO=" + SqlInt(KAYIT.ESKINO) + " and FHAR.FMUSKOD=" +
            SqlQuote(KAYIT.ESKIKOD) + " and FHAR.FEFAT=" + SqlInt(KAYIT.ESKIEFAT) + " order by FHAR.FSIRA"));
        for (; !q->Eof() && BELGE.SATSAY() < TBelge::kMaxLines; q->Next()) {
            handheld_document::DocumentLine l;
            l.SINC = Whole(*q, col::FINC);
            l.SKOD = Trim(q->FieldAsText(col::FSTKKOD));
            l.SREF = Whole(*q, col::FSTKREF);
            l.SAD = Trim(q->FieldAsText(col::MHES1));
            l.SBARKOD = q->FieldAsText(col::MBARKOD);
            l.SSEKTOR = Whole(*q, col::MSEKTOR);
            l.SGTIP = Trim(q->FieldAsText(col::S3GTIP));
            l.SALKOL = Number(*q, col::S3ALKOLYUZ);
            l.SMFZUREF = Whole(*q, col::S3MFZUREF);
            l.SMFZUADT = Whole(*q, col::S3MFZUADT);
            l.SMFZGRUP = Whole(*q, col::S3MFZGRUP);
            l.SMFZCARPAN = Whole(*q, col::S3MFZCARPAN);
            l.SMIK = Number(*q, col::FMIK);
            l.SFIY = Number(*q, col::FFIY);
            l.STUT = Number(*q, col::FTUT);
            l.SKDOR = Number(*q, col::FKDOR);
            l.SBIR = q->FieldAsText(col::FBIR);
            l.SPISK = Number(*q, col::FPISK);
            l.SISK = Number(*q, col::FISK);
            l.SISK3 = Number(*q, col::FISK3);
            l.SISK4 = Number(*q, col::FISK4);
            l.SMISK = Number(*q, col::FMISK);
            BELGE.Load(l);
            BELGE.UKOD = l.SKOD;
        }
    }
    KAYIT.ESKISAY = BELGE.SATSAY();
    MarkGeneratedFreeGoods();
    KAMPMOD = 0;
    BELGE_DUZENLE();
    MUSTERI_AKTAR();
    eu1->SetFocus();
    eu1->SelectAll();
    NO_BASLIGI();
}

void TFvorka2::TALEP_AC() {
    const long long plasiyer = text::StrToIntDef(Trim(BELGE.PLASKOD()), 0);
    KAYIT.ESKINO = static_cast<int32_t>(plasiyer);
    // The request's own customer, the salesman, with nothing of a customer of the list.
    const std::string kod = std::to_string(plasiyer);
    BELGE.TakeCustomer({kod, "TALEP iSLEMi", "99887" + kod, "0", "", "", "0", "1"});
    KAYIT.ESKIKOD = BELGE.AMKOD;
    BELGE.DETAYKOD = BELGE.AMKOD;
    PAN_TALEP->Show();
    LV_TALEP->Clear();
    ONAY_KAPAT();
    BELGE.DIZI_TEMIZLE();
    KAYIT.KAYITDURUM = 2;
    DONUS = 2;
    BUT_TTOPLAM->Hide();
    SATIR_TEMIZLE();
    CB_GRUP->SetText("");
    for (ui::Edit* e : {et51, et52, et53}) e->SetText("");

    TALEPVAR = 0;
    std::string gun;
    const std::string which = " where FINIRS=" + SqlInt(KAYIT.ESKINO) + " and FINMUSKOD=" + SqlQuote(KAYIT.ESKIKOD);
    {
        TSqliteDatabase db(BELGE.AYAR.epdb);
        std::unique_ptr<TSqliteQueryResults> q(db.Query("select FININC, FINOTP, FINOGN from TFHARIN" + which));
        for (; !q->Eof(); q->Next()) {
            TALEPVAR = 1;
            KAYIT.ESKIINC = Whole(*q, 0);
            gun = q->FieldAsText(2);
        }
    }
    SetPayment("");
    SetPaymentDays(gun);

    if (TALEPVAR == 1) {
        TSqliteDatabase db(BELGE.AYAR.epdb);
        std::unique_ptr<TSqliteQueryResults> q(db.Query(StoredLinesQuery("TFHAR") + " where TFHAR.FIRSNO=" +
                                                        SqlInt(KAYIT.ESKINO) + " and TFHAR.FMUSKOD=" +
                                                        SqlQuote(KAYIT.ESKIKOD) + " order by TFHAR.FSIRA"));
        for (; !q->Eof() && BELGE.SATSAY() < TBelge::kMaxLines; q->Next()) {
            handheld_document::DocumentLine l;
            l.SINC = Whole(*q, col::FINC);
            l.SKOD = q->FieldAsText(col::FSTKKOD);
            l.SREF = Whole(*q, col::FSTKREF);
            l.SAD = Trim(q->FieldAsText(col::MHES1));
            l.SMIK = Number(*q, col::FMIK);
            l.SISK4 = Number(*q, col::FISK4);
            BELGE.Load(l);
        }
        q.reset();
        KAMPMOD = 0;
        BELGE_DUZENLE();
    } else {
        KAYIT.KAYITDURUM = 1;
        DONUS = 1;
    }
    NO_BASLIGI();
}
