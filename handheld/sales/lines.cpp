// Item lookup into the line being entered (price, VAT and default discounts for the document's
// customer), the line commit into the slots, the stock list and the stock figure of a request line.
#include <memory>

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "handheld/document/terminal_format.h"
#include "handheld/sales/fvorka2.h"
#include "handheld/storage/lookup_file.h"
#include "platform/text/strings.h"

using handheld_document::FF;

namespace {

const std::string kItemColumns =
    "select m1key, mhes1, mbarkod, s3br, s3kor, s3kamyuz, s3fiyat1, s3fiyat2,s3fiyat3, mref, s3mfzuref, "
    "s3mfzuadt, msektor, s3gtip, s3alkolyuz, s3mfzgrup, s3mfzcarpan from hstok ";
const std::string kItemByBarcode = kItemColumns + "where mbarkod=?";
const std::string kItemByCode = kItemColumns + "where m1key=?";

// A scanned text of 10 or more characters is a scale barcode when the plate setting says so, or when it
// begins with 240 to 290. A shorter text never is: it has no weight digits to read.
bool ScaleBarcode(const std::string& t, int tartisw) {
    if (t.size() < 10) return false;
    if (tartisw == 1) return true;
    const std::string head = t.substr(0, 3);
    return head >= "240" && head <= "290";
}

}  // namespace

void TFvorka2::STOK_BUL() {
    STOK_BULUNDU = 0;
    UKDOR = 0;
    UREF = 0;
    VISK1 = VISK2 = VISK3 = 0;
    UFIY = 0;
    BARKODSW = 0;
    VMIK = 0;
    UMFZUREF = UMFZUADT = UMFZGRUP = UMFZCARPAN = 0;
    MFZ2REF = MFZ2ADT = MFZ2CARPAN = 0;
    USEKTOR = 0;
    UALKOL = 0;
    UKOD.clear();
    UAD.clear();
    UBIR.clear();
    UGTIP.clear();
    UBARKOD.clear();
    TARTIKOD.clear();

    const std::string t = text::UpperCase((TALEPSW == 1 ? eu51 : eu1)->Text());
    const bool scale = ScaleBarcode(t, TARTISW);
    const bool noVat = KDV == 0 || BUT_TUR->Caption() == "P" || AYAR.KisaFis();
    double p[3] = {0, 0, 0};
    auto number = [&](TSqliteStatement& q, int c) {
        SAYITXT = q.FieldAsText(c);
        SAYI_OKU();
        return SAYI;
    };
    LookupDb();
    // The line's lookups and its customer price read the file in one read transaction.
    const handheld_storage::LookupFile::Reading reading(handheld_storage::KeptLookupFile());
    {
        // By barcode, by code, by the code with a leading 0: the first that finds the item.
        const std::string keys[3] = {scale ? t.substr(0, 7) : t, t, "0" + t};
        for (int pass = 0; pass < 3 && STOK_BULUNDU == 0; ++pass) {
            TSqliteStatement& q = LookupStatement(pass == 0 ? kItemByBarcode.c_str() : kItemByCode.c_str());
            q.BindText(1, SqlQuotedValue(keys[pass]));
            q.RunChecked();
            // The statement is kept for the next line: it holds no lock on the file meanwhile.
            struct Done {
                TSqliteStatement& s;
                ~Done() { s.Reset(); }
            } done{q};
            for (; !q.Eof(); q.Next()) {
                STOK_BULUNDU = 1;
                UKOD = q.FieldAsText(0);
                UAD = q.FieldAsText(1);
                UBARKOD = q.FieldAsText(2);
                UBIR = q.FieldAsText(3);
                UKDOR = number(q, 4);
                VISK1 = number(q, 5);
                for (int k = 0; k < 3; ++k) p[k] = number(q, 6 + k);
                UREF = static_cast<int32_t>(number(q, 9));
                UMFZUREF = static_cast<int32_t>(number(q, 10));
                UMFZUADT = static_cast<int32_t>(number(q, 11));
                USEKTOR = static_cast<int32_t>(number(q, 12));
                UGTIP = text::Trim(q.FieldAsText(13));
                UALKOL = number(q, 14);
                UMFZGRUP = static_cast<int32_t>(number(q, 15));
                UMFZCARPAN = static_cast<int32_t>(number(q, 16));
                if (noVat) UKDOR = 0;
                // Stored prices include VAT; an invoice shows them without.
                if (KDV != 0 && UKDOR != 0)
                    for (double& price : p)
                        if (price != 0) {
                            YUVSAYI = price / (UKDOR / 100 + 1);
                            YUVARLA6();
                            price = YUVSAYI;
                        }
                if (pass == 0) {
                    BARKODSW = 1;
                    VMIK = 1;
                    if (scale) {
                        TARTIKOD = UKOD;
                        SAYITXT = text::Copy(t, 8, 2) + "." + text::Copy(t, 10, 4);
                        SAYI_OKU();
                        VMIK = SAYI;
                    }
                }
            }
        }
    }
    if (STOK_BULUNDU == 1) {
        UFIY = p[0];
        if ((AFIYSW == "2" || AFIYSW == "7") && p[1] != 0) UFIY = p[1];
        if ((AFIYSW == "3" || AFIYSW == "8") && p[2] != 0) UFIY = p[2];
        const std::string pfiy = AYAR.PFIY;
        if (pfiy == "2" && p[1] != 0) UFIY = p[1];
        if (pfiy == "3" && p[2] != 0) UFIY = p[2];
        if (TALEPSW == 0) OZEL_FIYAT_OKU();
    } else {
        UFIY = 0;
    }
    VISK_SIFIRLA();
}

void TFvorka2::OZEL_FIYAT_OKU() {
    // AMREF holds digits only; anything else must not reach the statement.
    long long mref = 0;
    if (!text::TryStrToInt(text::Trim(AMREF), mref)) mref = 0;
    TSqliteDatabase& db = LookupDb();
    const long long version = LookupDataVersion();
    if (!prices_.read || prices_.customer != mref || prices_.dataVersion != version) {
        prices_.byItem.clear();
        // The rows " ... where mhref5=<customer> and muref5=<item>" finds, for every item at once: an item
        // reference stored as text never equals a number.
        std::unique_ptr<TSqliteQueryResults> q(
            db.Query("select muref5, misfiy1, misky1, misky2, misky3 from HPISKAN  where mhref5=" + SqlInt(mref) +
                     " and typeof(muref5) in ('integer', 'real')"));
        for (; !q->Eof(); q->Next())
            prices_.byItem[q->FieldAsFloat(0)].push_back(
                {q->FieldAsText(1), q->FieldAsText(2), q->FieldAsText(3), q->FieldAsText(4)});
        prices_.read = true;
        prices_.customer = mref;
        prices_.dataVersion = version;
    }
    const auto item = prices_.byItem.find(UREF);
    if (item != prices_.byItem.end()) {
        for (const auto& row : item->second) {  // the last row wins
            SAYITXT = row[0];
            SAYI_OKU();
            double s = SAYI;
            if (KDV != 0 && s != 0) {
                YUVSAYI = s / (1 + UKDOR / 100);
                YUVARLA2();
                s = YUVSAYI;
            }
            if (s != 0) UFIY = s;
            double* v[3] = {&VISK1, &VISK2, &VISK3};
            for (int k = 0; k < 3; ++k) {
                SAYITXT = row[1 + k];
                SAYI_OKU();
                if (SAYI != 0) *v[k] = SAYI;
            }
        }
    }
    VISK_SIFIRLA();
}

void TFvorka2::VISK_SIFIRLA() {
    if (TALEPSW == 0 && AYAR.PFIY != "1" && FISTIP == 10) VISK1 = VISK2 = VISK3 = 0;
}

void TFvorka2::URUN_GETIR() {
    STOK_BUL();
    for (ui::Edit* e : {eu1, eu2, eu3, eu4, euref, eu51, eu52, eu53, euy1, euy2, euy3, euy4}) e->Clear();
    if (STOK_BULUNDU == 0) return;
    if (TALEPSW == 1) {
        eu51->SetText(UKOD);
        eu52->SetText(UAD);
        eu53->SetText(UBIR);
        euref->SetText(std::to_string(UREF));
        STOK_MIKTAR_OKU();
        if (USTOK != 0) eu56->SetText(FF("###,###.##", USTOK));
        if (BARKODSW == 1 && eu55->Text().empty()) {
            eu55->SetText(FF("#####.#####", VMIK));
            if (!TARTIKOD.empty()) eu51->SetText(TARTIKOD);
        }
        return;
    }
    eu1->SetText(UKOD);
    eu2->SetText(UAD);
    eu3->SetText(UBIR);
    eu4->SetText(FF("##", UKDOR));
    euref->SetText(std::to_string(UREF));
    if (BARKODSW == 1 && eu5->Text().empty()) {
        eu5->SetText(FF("#####.#####", VMIK));
        if (!TARTIKOD.empty()) eu1->SetText(TARTIKOD);
    }
    VISK_SIFIRLA();
    ui::Edit* disc[3] = {euy1, euy2, euy3};
    const double v[3] = {VISK1, VISK2, VISK3};
    for (int k = 0; k < 3; ++k)
        if (disc[k]->Text().empty() && v[k] != 0) disc[k]->SetText(FF("##.##", v[k]));
    if (eu6->Text().empty() && UFIY != 0) eu6->SetText(FF(FISTIP == 42 ? "####0.000" : "####0.00", UFIY));
}

void TFvorka2::SATIR_EKLE() {
    SATIR_HESAPLA();
    int n = 0;
    if (SATIR_DURUM == 1) {
        int m = 0;
        for (int bound : {25, 50, 75, 100})
            if (SKOD[bound].empty()) {
                m = bound;
                break;
            }
        for (int k = 1; k <= m; ++k)
            if (SKOD[k].empty()) {
                n = k;
                break;
            }
        // A full document keeps its count: SATSAY 0 would make the compaction drop every line.
        if (n > 0) SATSAY = n;
    } else if (SATIR_DURUM == 3) {
        n = SATIRNO;
    }
    if (n >= 1 && n <= kMaxLines) {
        if (KDV == 0) UKDOR = 0;
        long long ref = 0;
        if (!text::TryStrToInt(text::Trim(euref->Text()), ref)) ref = 0;
        SKOD[n] = UKOD;
        SBARKOD[n] = UBARKOD;
        SREF[n] = static_cast<int32_t>(ref);
        SAD[n] = UAD;
        SBIR[n] = UBIR;
        SKDOR[n] = UKDOR;
        SSEKTOR[n] = USEKTOR;
        SGTIP[n] = UGTIP;
        SALKOL[n] = UALKOL;
        SMIK[n] = UMIK;
        SFIY[n] = UFIY;
        STUT[n] = UTUT;
        SPISK[n] = UPISK;
        SISK[n] = UISK;
        SISK3[n] = UISK3;
        SMISK[n] = UMISK;
        SMFZUADT[n] = UMFZUADT;
        SMFZUREF[n] = UMFZUREF;
        SMFZGRUP[n] = UMFZGRUP;
        SMFZCARPAN[n] = UMFZCARPAN;
        SMFZSATIR[n] = 0;
        if (TALEPSW == 1) {
            STOK_MIKTAR_OKU();
            SISK4[n] = USTOK;
        }
    }
    KAMPMOD = 0;
    BELGE_DUZENLE();
}

void TFvorka2::STOK_LISTELE(const std::string& s) {
    const std::string grup = text::Trim(CB_GRUP->Text());
    if (!s.empty() || !grup.empty()) STOK_TAM = 0;
    if (STOK_TAM == 1) return;
    std::string sql =
        " select m1key, mhes1, s3br, s3kor,mref,s3sugrup1,s3mevcut,s3mevcut4 from  hstok  where mref<>0 ";
    if (!grup.empty()) {
        long long g = 0;
        if (!text::TryStrToInt(grup, g)) g = 0;
        sql += " and s3sugrup1=" + SqlInt(g);
    }
    if (TALEPSW == 0 && STOK_ARA == 2 && BTUR != 4) sql += " and (S3MEVCUT-S3MEVCUT4) > 0 ";
    if (!s.empty()) {
        if (HARFSW == 0)
            sql += " and (mhes1 Like (" + SqlQuote("%" + s + "%") + "))  ";
        else
            sql += " and mhes1>=" + SqlQuote(s) + "   ";
    }
    sql += " order by m1key ";

    LV_STOK->SetVisible(false);
    LV_STOK62->SetVisible(false);
    LV_STOK->Clear();
    LV_STOK62->Clear();
    int rows = 0;
    {
        std::unique_ptr<TSqliteQueryResults> q(LookupDb().Query(sql));
        for (; !q->Eof(); q->Next()) {
            ++rows;
            LV_STOK->AddRow({q->FieldAsText(0), q->FieldAsText(1), q->FieldAsText(2), q->FieldAsText(3),
                             q->FieldAsText(4)});
            if (FISTIP == 62) {
                SAYITXT = q->FieldAsText(6);
                SAYI_OKU();
                const double stock = SAYI;
                SAYITXT = q->FieldAsText(7);
                SAYI_OKU();
                LV_STOK62->AddRow({q->FieldAsText(1), FF("###,##0", stock - SAYI)});
            }
        }
    }
    HARFSW = 0;
    // The two lists share one place: show the one the layout uses, not both on top of each other.
    LV_STOK->SetVisible(FISTIP != 62);
    LV_STOK62->SetVisible(FISTIP == 62);
    if (s.empty() && rows > 0) STOK_TAM = 1;
}

void TFvorka2::STOK_MIKTAR_OKU() {
    USTOK = 0;
    std::unique_ptr<TSqliteQueryResults> q(LookupDb().Query(
        " select m1key, mhes1, s3br, s3kor, mref, s3mevcut, SUM(f.fmik) as TFMIK from hstok  left join fhar f on "
        "mref=f.fstkref  where m1key=" +
        SqlQuote(UKOD) + " group by mref order by m1key "));
    for (; !q->Eof(); q->Next()) {
        SAYITXT = q->FieldAsText(5);
        SAYI_OKU();
        USTOK += SAYI;
        SAYITXT = q->FieldAsText(6);
        SAYI_OKU();
        USTOK += SAYI;
    }
}
