// Starting a document for the chosen customer, "Kayıt" (commit the line or complete the document) and
// "Iptal" (drop or delete a line, or ask to cancel the document).
#include "handheld/document/terminal_format.h"
#include "handheld/sales/fvorka2.h"
#include "platform/text/strings.h"
#include "platform/ui/message.h"

using handheld_document::FF;

namespace {

constexpr ui::Color kNavy = ui::Rgb(0, 0, 128);
constexpr ui::Color kRed = ui::Rgb(255, 0, 0);

void Focus(ui::Edit* e) {
    e->SetFocus();
    e->SelectAll();
}

void Ask(ui::Label* first, ui::Label* second, ui::Color color, const std::string& a, const std::string& b) {
    first->SetFontColor(color);
    second->SetFontColor(color);
    first->SetCaption(a);
    second->SetCaption(b);
}

// The salesman number as a whole number; a code that is no number counts as 0.
long long SalesmanNumber(const std::string& plaskod) {
    long long n = 0;
    if (!text::TryStrToInt(text::Trim(plaskod), n)) n = 0;
    return n;
}

}  // namespace

// No row (or a total row) chosen leaves the document without a customer: nothing starts, the salesman
// is told, and the screen stays where it is.
static bool NoCustomer(TFvorka2& f) {
    if (!text::Trim(f.AMKOD).empty()) return false;
    ui::ShowMessage("MUSTERI SECILMEDI");
    return true;
}

// The part of the document start that YENIClick and YENI_SATISClick share after the customer is known.
static void StartDocument(TFvorka2& f, bool fromDocumentList) {
    (fromDocumentList ? f.PAN_BELGE : f.PAN_MUSTERI)->Hide();
    f.PAN_SATIS->Show();
    f.LV_SATIR->Clear();
    f.ONAY_KAPAT();
    f.DIZI_TEMIZLE();
    f.SATIR_DURUM = f.SATSAY = f.SATIRNO = f.ESKINO = f.ESKIINC = f.TUS_EKLE = 0;
    if (!fromDocumentList) f.ESKISAY = f.MUS_BULUNDU = 0;
    f.USTOK = 0;
    f.STOK_ARA = 1;
    f.KAYITDURUM = 1;
    f.DONUS = fromDocumentList ? 2 : 1;
    f.HSAAT.clear();
    f.ESKISAAT.clear();
    if (f.EKSI == 1) {
        f.STOK_TAM = 0;
        f.STOK_ARA = 2;
    }
    f.BUT_STOKTUM->SetCaption(f.STOK_ARA == 2 ? "M" : "T");
    f.BUT_TOPLM->Hide();
    f.SATIR_TEMIZLE();
    f.NOSEC = 3;
    f.SONNO_BUL();
    f.ef1->SetText(std::to_string(f.SONNO));
    f.ef2->SetText(f.BTAR);
    f.ef3->SetText(f.AMKOD + " " + f.AMAD);
    f.ESKIKOD = f.AMKOD;
}

static void StartKind(TFvorka2& f) {
    f.BTUR = 1;
    f.BUT_TUR->SetCaption("F");
    if (f.AYAR.KisaFis()) {
        f.BTUR = 2;
        f.BUT_TUR->SetCaption("P");
    }
    f.MUSTERI_AKTAR();
}

void TFvorka2::YENIClick() {
    PAN_MUSDETAY1->Hide();
    if (MUS_BULUNDU == 0) {
        LISTSATIR = LV_MUSTERI->ItemIndex();
        MUSTERI_SEC();
    }
    if (CBX1->Checked() && !SON.KOD.empty()) {
        AMKOD = SON.KOD;
        AMAD = SON.AD;
        AMREF = SON.REF;
        AEFAT = SON.EFAT;
        AFIYSW = SON.FIYSW;
        AMYENES = SON.YENES;
        AMTEL = SON.TEL;
        AKTUTTXT = SON.BAKIYE;
        BAKIYE_OKU();  // the balance is the active customer's, not that of the row chosen before
    }
    if (NoCustomer(*this)) return;
    StartDocument(*this, false);
    CB_ODEME->SetText("S");
    ef4->SetText("15");
    CB_YUZDE->SetText("0");
    OLAY_SW = 0;
    CB_GRUP->SetText("");
    StartKind(*this);
    CBX1->SetChecked(false);
    Focus(eu1);
    NO_BASLIGI();
}

void TFvorka2::YENI_SATISClick() {
    LISTSATIR = LV_BELGE->ItemIndex();
    BELGE_SEC();
    if (NoCustomer(*this)) return;
    StartDocument(*this, true);
    DETAYKOD = AMKOD;
    MUSTERI_DETAY();
    CB_ODEME->SetText("S");
    ef4->SetText("15");
    OLAY_SW = 0;
    CB_GRUP->SetText("");
    HSAAT.clear();
    ESKISAAT.clear();
    StartKind(*this);
    Focus(eu1);
    NO_BASLIGI();
}

void TFvorka2::MUSTERI_AKTAR() {
    SON = {AMKOD, AMAD, AMREF, AMYENES, AMTEL, AKTUTTXT, AEFAT, AFIYSW};
}

void TFvorka2::KAYITClick() {
    if (SATIR_DURUM == 1 || SATIR_DURUM == 3) {
        SATIR_HESAPLA();
        if (SATIR_TAMAM == 0) SATIR_DURUM = 0;
    }
    if (SATIR_DURUM != 0) {
        if (EKSI == 1) {
            SATIR_STOK_KONTROL();
            if (EKSIVAR > 0) {
                ui::ShowMessage("EKSI  MIKTAR >>  \r\n\r\nKOD  = " + EKSIKOD + "   " + EKSIAD + "\r\n\r\n" +
                                "MEVCUT  =  " + FF("###,##0.0", EKSIMIK));
                TUS_EKLE = 0;
                Focus(eu1);
                return;
            }
        }
        SATIR_EKLE();
        SATIR_DURUM = 0;
        SATIR_TEMIZLE();
        if (TUS_EKLE == 0) Focus(eu1);
        return;
    }
    if (EKSI == 1) {
        BELGE_STOK_KONTROL();
        if (EKSIVAR > 0) {
            ui::ShowMessage("EKSI  CIKIS  YAPILAMAZ    >>  \r\n\r\nKOD  = " + EKSIKOD + "   " + EKSIAD + "\r\n\r\n" +
                            "MEVCUT  =  " + FF("###,##0.0", EKSIMIK));
            Focus(eu1);
            return;
        }
    }
    // A number of 0, or below 200 for a salesman above 1, becomes the salesman's first number.
    const long long plas = SalesmanNumber(PLASKOD);
    auto readNumber = [&] {
        SAYITXT = text::Trim(ef1->Text());
        SAYI_OKU();
        return SAYI;
    };
    double no = readNumber();
    if (no == 0) {
        ef1->SetText(plas == 1 ? "1" : PLASKOD + "01");
        no = readNumber();
    }
    if (plas > 1 && no < 200) ef1->SetText(PLASKOD + "01");
    Ask(LONAY1, LONAY2, kNavy, "SATIS KOMPLE", "KAYIT ..?");
    BTIP = 0;
    if (BUT_TUR->Caption() == "I" && SATSAY > 0) {
        BTIP = 50;
        BTUR = 3;
        LONAY1->SetCaption("iRSALiYE KOMPLE");
    }
    if (BUT_TUR->Caption() == "A" && SATSAY > 0) {
        BTIP = 60;
        BTUR = 4;
        LONAY1->SetCaption("iADE KOMPLE");
    }
    TAHMOD = 1;
    ONAY_AC();
    TOPLAM_AC();
}

void TFvorka2::TALEP_KAYITClick() {
    if (SATIR_DURUM == 1 || SATIR_DURUM == 3) {
        SATIR_HESAPLA();
        if (SATIR_TAMAM == 0) SATIR_DURUM = 0;
    }
    if (SATIR_DURUM != 0) {
        SATIR_EKLE();
        SATIR_DURUM = 0;
        SATIR_TEMIZLE();
        Focus(eu51);
        return;
    }
    SAYITXT = text::Trim(ef51->Text());
    SAYI_OKU();
    if (SAYI == 0) {
        ui::ShowMessage("U Y A R I \r\n\r\nKAYIT NO >>  SIFIR ");
        Focus(eu51);
        return;
    }
    Ask(LTONAY1, LTONAY2, kNavy, "TALEP KOMPLE", "KAYIT .. ?");
    TAHMOD = 1;
    ONAY_AC();
    TOPLAM_AC();
}

// Iptal of both panels: drop a new line, delete a picked one, or ask to cancel the document.
static void Cancel(TFvorka2& f, bool request) {
    ui::Panel* covering = request ? f.PAN_TALEP_ONAY : f.PAN_TOPLAM;
    ui::Edit* entry = request ? f.eu51 : f.eu1;
    if (covering->Visible()) {
        f.PANEL_KAPAT();
        return;
    }
    if (f.SATIR_DURUM == 1 || f.SATIR_DURUM == 3) {
        f.SATIR_HESAPLA();
        if (f.SATIR_TAMAM == 0) f.SATIR_DURUM = 0;
    }
    if (f.SATIR_DURUM == 1) {
        f.SATIR_DURUM = 0;
        f.SATIR_TEMIZLE();
        entry->SetFocus();
        return;
    }
    if (f.SATIR_DURUM == 3 || f.SATIR_DURUM == 33) {
        if (f.SATIRNO >= 1 && f.SATIRNO <= TFvorka2::kMaxLines) {
            f.SMIK[f.SATIRNO] = 0;
            if (request) f.SISK4[f.SATIRNO] = 0;
        }
        f.KAMPMOD = 0;
        f.BELGE_DUZENLE();
        f.SATIRNO = 0;
        for (int k = 1; k <= TFvorka2::kMaxLines; ++k)
            if (f.SKOD[k].empty() || f.SMIK[k] == 0) {
                f.SATIRNO = k;
                break;
            }
        f.SATIR_DURUM = 0;
        f.SATIR_TEMIZLE();
        entry->SetFocus();
        return;
    }
    if (request) {
        Ask(f.LTONAY1, f.LTONAY2, kRed, "TALEP KOMPLE", "I P T A L  ?");
    } else {
        Ask(f.LONAY1, f.LONAY2, kRed, "SATIS KOMPLE", "i P T A L  ?");
        f.BTIP = 0;
        if (f.BUT_TUR->Caption() == "I" && f.SATSAY > 0) {
            f.BTIP = 50;
            f.LONAY1->SetCaption("iRSALiYE KOMPLE");
        }
        if (f.BUT_TUR->Caption() == "A" && f.SATSAY > 0) {
            f.BTIP = 60;
            f.LONAY1->SetCaption("iADE KOMPLE");
        }
    }
    f.TAHMOD = 9;
    f.ONAY_AC();
}

void TFvorka2::IPTALClick() { Cancel(*this, false); }

void TFvorka2::TALEP_IPTALClick() { Cancel(*this, true); }
