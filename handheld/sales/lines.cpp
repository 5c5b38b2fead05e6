// Item lookup into the line being entered (price, VAT and default discounts for the document's
// customer), the line commit into the slots, the stock list and the stock figure of a request line.
#include <memory>

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "handheld/document/numbers.h"
#include "handheld/document/terminal_format.h"
#include "handheld/lists/stock_rows.h"
#include "handheld/sales/fvorka2.h"
#include "handheld/storage/lookup_file.h"
#include "platform/text/strings.h"
#include "platform/ui/message.h"

using handheld_document::FF;
using handheld_document::SAYI_OKU;
using handheld_document::YUVARLA2;
using handheld_document::YUVARLA6;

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
    // Nothing of the item before survives the lookup (the free goods' second level is cleared after each
    // of their lookups).
    BELGE.Item() = {};

    const std::string t = text::UpperCase((BELGE.TALEPSW() == 1 ? eu51 : eu1)->Text());
    const bool scale = ScaleBarcode(t, BELGE.TARTISW());
    const bool noVat = BELGE.KDV() == 0 || BELGE.BTUR == 2 || BELGE.AYAR.PrintsShortReceipt();
    double p[3] = {0, 0, 0};
    auto number = [](TSqliteStatement& q, int c) { return SAYI_OKU(q.FieldAsText(c)); };
    LookupDb();
    // The line's lookups and its customer price read the file in one read transaction.
    const handheld_storage::LookupFile::Reading reading(handheld_storage::KeptLookupFile());
    {
        // By barcode, by code, by the code with a leading 0: the first that finds the item.
        const std::string keys[3] = {scale ? t.substr(0, 7) : t, t, "0" + t};
        for (int pass = 0; pass < 3 && BELGE.STOK_BULUNDU == 0; ++pass) {
            TSqliteStatement& q = LookupStatement(pass == 0 ? kItemByBarcode.c_str() : kItemByCode.c_str());
            q.BindText(1, SqlQuotedValue(keys[pass]));
            // The statement is kept for the next line: it holds no lock on the file meanwhile.
            const handheld_storage::ResetAfter done(q);
            q.RunChecked();
            for (; !q.Eof(); q.Next()) {
                BELGE.STOK_BULUNDU = 1;
                BELGE.UKOD = q.FieldAsText(0);
                BELGE.UAD = q.FieldAsText(1);
                BELGE.UBARKOD = q.FieldAsText(2);
                BELGE.UBIR = q.FieldAsText(3);
                BELGE.UKDOR = number(q, 4);
                BELGE.VISK1 = number(q, 5);
                for (int k = 0; k < 3; ++k) p[k] = number(q, 6 + k);
                BELGE.UREF = static_cast<int32_t>(number(q, 9));
                BELGE.UMFZUREF = static_cast<int32_t>(number(q, 10));
                BELGE.UMFZUADT = static_cast<int32_t>(number(q, 11));
                BELGE.USEKTOR = static_cast<int32_t>(number(q, 12));
                BELGE.UGTIP = text::Trim(q.FieldAsText(13));
                BELGE.UALKOL = number(q, 14);
                BELGE.UMFZGRUP = static_cast<int32_t>(number(q, 15));
                BELGE.UMFZCARPAN = static_cast<int32_t>(number(q, 16));
                if (noVat) BELGE.UKDOR = 0;
                if (pass == 0) {
                    BELGE.BARKODSW = 1;
                    BELGE.VMIK = 1;
                    if (scale) {
                        BELGE.TARTIKOD = BELGE.UKOD;
                        BELGE.VMIK = SAYI_OKU(text::Copy(t, 8, 2) + "." + text::Copy(t, 10, 4));
                    }
                }
            }
        }
    }
    if (BELGE.STOK_BULUNDU == 1) {
        // Stored prices include VAT; an invoice shows them without. Of the last row's prices only those
        // the choice below looks at are worked out.
        bool net[3] = {false, false, false};
        auto price = [&](int k) {
            if (!net[k] && BELGE.KDV() != 0 && BELGE.UKDOR != 0 && p[k] != 0) {
                p[k] = YUVARLA6(p[k] / (BELGE.UKDOR / 100 + 1));
            }
            net[k] = true;
            return p[k];
        };
        BELGE.UFIY = price(0);
        if ((BELGE.AFIYSW == "2" || BELGE.AFIYSW == "7") && price(1) != 0) BELGE.UFIY = p[1];
        if ((BELGE.AFIYSW == "3" || BELGE.AFIYSW == "8") && price(2) != 0) BELGE.UFIY = p[2];
        const std::string pfiy = BELGE.AYAR.PFIY;
        if (pfiy == "2" && price(1) != 0) BELGE.UFIY = p[1];
        if (pfiy == "3" && price(2) != 0) BELGE.UFIY = p[2];
        if (BELGE.TALEPSW() == 0) OZEL_FIYAT_OKU();
    } else {
        BELGE.UFIY = 0;
    }
    VISK_SIFIRLA();
}

void TFvorka2::OZEL_FIYAT_OKU() {
    // AMREF holds digits only; anything else must not reach the statement.
    long long mref = 0;
    if (!text::TryStrToInt(text::Trim(BELGE.AMREF), mref)) mref = 0;
    const long long version = LookupDataVersion();
    if (!prices_.read || prices_.customer != mref || prices_.dataVersion != version) {
        prices_.byItem.clear();
        // The rows " ... where mhref5=<customer> and muref5=<item>" finds, for every item at once: an item
        // reference stored as text never equals a number. Prepared once for the lookup file, as the
        // item's statements are.
        TSqliteStatement& q = LookupStatement(
            "select muref5, misfiy1, misky1, misky2, misky3 from HPISKAN  where mhref5=? and "
            "typeof(muref5) in ('integer', 'real')");
        q.BindInteger(1, mref);
        const handheld_storage::ResetAfter done(q);
        q.RunChecked();
        for (; !q.Eof(); q.Next())
            prices_.byItem[q.FieldAsFloat(0)].push_back(
                {q.FieldAsText(1), q.FieldAsText(2), q.FieldAsText(3), q.FieldAsText(4)});
        prices_.read = true;
        prices_.customer = mref;
        prices_.dataVersion = version;
    }
    const auto item = prices_.byItem.find(BELGE.UREF);
    if (item != prices_.byItem.end()) {
        for (const auto& row : item->second) {  // the last row wins
            double s = SAYI_OKU(row[0]);
            if (BELGE.KDV() != 0 && s != 0) s = YUVARLA2(s / (1 + BELGE.UKDOR / 100));
            if (s != 0) BELGE.UFIY = s;
            double* v[3] = {&BELGE.VISK1, &BELGE.VISK2, &BELGE.VISK3};
            for (int k = 0; k < 3; ++k) {
                const double d = SAYI_OKU(row[1 + k]);
                if (d != 0) *v[k] = d;
            }
        }
    }
    VISK_SIFIRLA();
}

void TFvorka2::VISK_SIFIRLA() {
    if (BELGE.TALEPSW() == 0 && BELGE.AYAR.PFIY != "1" && BELGE.FISTIP() == 10) BELGE.VISK1 = BELGE.VISK2 = BELGE.VISK3 = 0;
}

void TFvorka2::URUN_GETIR() {
    const auto clear = [this] {
        for (ui::Edit* e : {eu1, eu2, eu3, eu4, euref, eu51, eu52, eu53, euy1, euy2, euy3, euy4}) e->Clear();
    };
    try {
        STOK_BUL();
    } catch (...) {
        // A lookup the file refused leaves the line as one of an item not found, never the code typed
        // without its item's reference and prices.
        clear();
        throw;
    }
    ui::Edit* const code = BELGE.TALEPSW() == 1 ? eu51 : eu1;
    const std::string typed = text::Trim(code->Text());
    clear();
    if (BELGE.STOK_BULUNDU == 0) {
        // Said, not erased in silence; the row stays empty, so no line of an unknown item is committed,
        // and the code edit takes the next code.
        if (!typed.empty()) {
            ui::ShowMessage("URUN BULUNAMADI  >>  " + typed);
            code->SetFocus();
        }
        return;
    }
    if (BELGE.TALEPSW() == 1) {
        eu51->SetText(BELGE.UKOD);
        eu52->SetText(BELGE.UAD);
        eu53->SetText(BELGE.UBIR);
        euref->SetText(std::to_string(BELGE.UREF));
        STOK_MIKTAR_OKU();
        if (BELGE.USTOK != 0) eu56->SetText(FF("###,###.##", BELGE.USTOK));
        if (BELGE.BARKODSW == 1 && eu55->Text().empty()) {
            eu55->SetText(FF("#####.#####", BELGE.VMIK));
            if (!BELGE.TARTIKOD.empty()) eu51->SetText(BELGE.TARTIKOD);
        }
        return;
    }
    eu1->SetText(BELGE.UKOD);
    eu2->SetText(BELGE.UAD);
    eu3->SetText(BELGE.UBIR);
    eu4->SetText(FF("##", BELGE.UKDOR));
    euref->SetText(std::to_string(BELGE.UREF));
    if (BELGE.BARKODSW == 1 && eu5->Text().empty()) {
        eu5->SetText(FF("#####.#####", BELGE.VMIK));
        if (!BELGE.TARTIKOD.empty()) eu1->SetText(BELGE.TARTIKOD);
    }
    VISK_SIFIRLA();
    ui::Edit* disc[3] = {euy1, euy2, euy3};
    const double v[3] = {BELGE.VISK1, BELGE.VISK2, BELGE.VISK3};
    for (int k = 0; k < 3; ++k)
        if (disc[k]->Text().empty() && v[k] != 0) disc[k]->SetText(FF("##.##", v[k]));
    if (eu6->Text().empty() && BELGE.UFIY != 0)
        eu6->SetText(FF(BELGE.FISTIP() == 42 ? "####0.000" : "####0.00", BELGE.UFIY));
}

void TFvorka2::SATIR_EKLE() {
    SATIR_HESAPLA();
    int n = 0;
    if (BELGE.SATIR_DURUM == 1) n = BELGE.FreeSlot();
    else if (BELGE.SATIR_DURUM == 3) n = BELGE.SATIRNO;
    if (n >= 1 && n <= TBelge::kMaxLines) {
        if (BELGE.KDV() == 0) BELGE.UKDOR = 0;
        long long ref = 0;
        if (!text::TryStrToInt(text::Trim(euref->Text()), ref)) ref = 0;
        // The slot keeps what the entry does not give: a stored line's key and stock, its worked-out amounts.
        handheld_document::DocumentLine l = BELGE.Line(n);
        l.SKOD = BELGE.UKOD;
        l.SBARKOD = BELGE.UBARKOD;
        l.SREF = static_cast<int32_t>(ref);
        l.SAD = BELGE.UAD;
        l.SBIR = BELGE.UBIR;
        l.SKDOR = BELGE.UKDOR;
        l.SSEKTOR = BELGE.USEKTOR;
        l.SGTIP = BELGE.UGTIP;
        l.SALKOL = BELGE.UALKOL;
        l.SMIK = BELGE.UMIK;
        l.SFIY = BELGE.UFIY;
        l.STUT = BELGE.UTUT;
        l.SPISK = BELGE.UPISK;
        l.SISK = BELGE.UISK;
        l.SISK3 = BELGE.UISK3;
        l.SMISK = BELGE.UMISK;
        l.SMFZUADT = BELGE.UMFZUADT;
        l.SMFZUREF = BELGE.UMFZUREF;
        l.SMFZGRUP = BELGE.UMFZGRUP;
        l.SMFZCARPAN = BELGE.UMFZCARPAN;
        l.SMFZSATIR = 0;
        if (BELGE.TALEPSW() == 1) {
            STOK_MIKTAR_OKU();
            l.SISK4 = BELGE.USTOK;
        }
        if (BELGE.SATIR_DURUM == 1) BELGE.Add(l);
        else BELGE.Replace(n, l);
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
    if (BELGE.TALEPSW() == 0 && STOK_ARA == 2 && BELGE.BTUR != 4) sql += " and (S3MEVCUT-S3MEVCUT4) > 0 ";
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
            if (BELGE.FISTIP() == 62) {
                const double stock = SAYI_OKU(q->FieldAsText(6));
                LV_STOK62->AddRow({q->FieldAsText(1), FF("###,##0", stock - SAYI_OKU(q->FieldAsText(7)))});
            }
        }
    }
    HARFSW = 0;
    // The two lists share one place: show the one the layout uses, not both on top of each other.
    LV_STOK->SetVisible(BELGE.FISTIP() != 62);
    LV_STOK62->SetVisible(BELGE.FISTIP() == 62);
    if (s.empty() && rows > 0) STOK_TAM = 1;
}

void TFvorka2::STOK_MIKTAR_OKU() {
    // The stock now, as the stock list shows it: loaded plus sold told the salesman 234 where the list said
    // 222, and the office's review repeated it from the request line.
    BELGE.USTOK = handheld_lists::StockNow(LookupDb(), BELGE.UKOD);
}
