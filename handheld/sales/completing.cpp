// Starting a document for the chosen customer, "Kayıt" (commit the line or complete the document) and
// "Iptal" (drop or delete a line, or ask to cancel the document).
#include <vector>

#include "handheld/document/limits.h"
#include "handheld/document/numbers.h"
#include "handheld/document/terminal_format.h"
#include "handheld/sales/fvorka2.h"
#include "handheld/screen/screen.h"
#include "platform/text/strings.h"
#include "platform/ui/message.h"

using handheld_document::FF;
using handheld_document::SAYI_OKU;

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
static bool NoCustomer(const TBelge& b) {
    if (!text::Trim(b.AMKOD).empty()) return false;
    ui::ShowMessage("MUSTERI SECILMEDI");
    return true;
}

// The part of the document start that YENIClick and YENI_SATISClick share after the customer is known.
static void StartDocument(TFvorka2& f, bool fromDocumentList) {
    // The number first: a file that refuses the read leaves the customer's panel as it was, never a
    // document begun halfway (its payment and term not set) that could be stored.
    f.BELGE.NOSEC = 3;
    f.SONNO_BUL();
    (fromDocumentList ? f.PAN_BELGE : f.PAN_MUSTERI)->Hide();
    f.PAN_SATIS->Show();
    f.LV_SATIR->Clear();
    f.ONAY_KAPAT();
    f.BELGE.DIZI_TEMIZLE();
    f.BELGE.SATIR_DURUM = f.BELGE.SATIRNO = f.KAYIT.ESKINO = f.KAYIT.ESKIINC = f.TUS_EKLE = 0;
    if (!fromDocumentList) f.KAYIT.ESKISAY = f.MUS_BULUNDU = 0;
    f.BELGE.USTOK = 0;
    f.STOK_ARA = 1;
    f.KAYIT.KAYITDURUM = 1;
    f.DONUS = fromDocumentList ? 2 : 1;
    f.BELGE.HSAAT.clear();
    f.KAYIT.ESKISAAT.clear();
    if (f.BELGE.EKSI() == 1) {
        f.STOK_TAM = 0;
        f.STOK_ARA = 2;
    }
    f.BUT_STOKTUM->SetCaption(f.STOK_ARA == 2 ? "M" : "T");
    f.BUT_TOPLM->Hide();
    // No line, no totals: the panel shows nothing of the document before (a cancelled one's totals, its
    // customer's balance) until the first line is worked out.
    for (ui::Edit* e : {f.et1, f.et2, f.etp1, f.etp2, f.etp3, f.etp4, f.etp5, f.EONC, f.ETAHT, f.ESON}) e->Clear();
    f.SATIR_TEMIZLE();
    f.SetNumber(std::to_string(f.BELGE.SONNO));
    f.SetDate(f.BELGE.BTAR());
    f.ef3->SetText(f.BELGE.AMKOD + " " + f.BELGE.AMAD);
    f.KAYIT.ESKIKOD = f.BELGE.AMKOD;
}

static void StartKind(TFvorka2& f) {
    f.BELGE.BTUR = f.BELGE.AYAR.PrintsShortReceipt() ? 2 : 1;
    f.ShowKind();
    f.MUSTERI_AKTAR();
}

void TFvorka2::YENIClick() {
    PAN_MUSDETAY1->Hide();
    if (MUS_BULUNDU == 0) {
        LISTSATIR = LV_MUSTERI->ItemIndex();
        MUSTERI_SEC();
    }
    if (CBX1->Checked() && !SON.KOD.empty()) {
        BELGE.TakeCustomer(SON);
        BAKIYE_OKU();  // the balance is the active customer's, not that of the row chosen before
    }
    if (NoCustomer(BELGE)) return;
    StartDocument(*this, false);
    SetPayment("S");
    SetPaymentDays("15");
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
    if (NoCustomer(BELGE)) return;
    StartDocument(*this, true);
    BELGE.DETAYKOD = BELGE.AMKOD;
    MUSTERI_DETAY();
    SetPayment("S");
    SetPaymentDays("15");
    OLAY_SW = 0;
    CB_GRUP->SetText("");
    BELGE.HSAAT.clear();
    KAYIT.ESKISAAT.clear();
    StartKind(*this);
    Focus(eu1);
    NO_BASLIGI();
}

void TFvorka2::MUSTERI_AKTAR() { SON = BELGE.AsLastCustomer(); }

// The first value beyond what its column keeps, or below what it may be, is said with the field's name and
// limit, and the salesman taken to the field it is entered in (the line stays in its edits); false when every
// value fits.
static bool RefuseFirstTooLarge(TFvorka2& f, const std::vector<handheld_document::Bounded>& values) {
    using handheld_document::Field;
    const auto over = handheld_document::FirstTooLarge(values);
    if (!over) return false;
    if (over->TooSmall()) handheld_screen::TooSmall(over->name, *over->least);
    else handheld_screen::TooLarge(over->name, over->limit);
    const bool request = f.BELGE.TALEPSW() == 1;
    ui::Edit* to = request ? f.eu51 : f.eu1;
    switch (over->field) {
        case Field::Quantity: to = request ? f.eu55 : f.eu5; break;
        case Field::FreeGoods: to = f.eu5; break;
        case Field::Price: to = f.eu6; break;
        case Field::Amount:
        case Field::Net: to = f.eu7; break;
        case Field::Discount1: to = f.euy1; break;
        case Field::Discount2: to = f.euy2; break;
        case Field::Discount3: to = f.euy3; break;
        case Field::AmountDiscount: to = f.euy4; break;
        case Field::Document: break;
    }
    // The discounts lie on their panel, over the amount.
    if (to->Parent() == f.PAN_ISKONTO) f.ISKONTO_AC();
    else if (to == f.eu7) f.ISKONTO_KAPAT();
    Focus(to);
    return true;
}

bool TFvorka2::LineTooLarge() {
    const bool request = BELGE.TALEPSW() == 1;
    const double freeGoods = request ? 0 : LargestFreeQuantity();
    return RefuseFirstTooLarge(*this,
                               handheld_document::LineInHandValues(BELGE, request, BELGE.KDV() != 0, freeGoods));
}

bool TFvorka2::DocumentTooLarge() {
    return RefuseFirstTooLarge(*this, handheld_document::DocumentValues(BELGE, BELGE, BELGE.TALEPSW() == 1));
}

void TFvorka2::KAYITClick() {
    if (BELGE.SATIR_DURUM == 1 || BELGE.SATIR_DURUM == 3) {
        SATIR_HESAPLA();
        if (BELGE.SATIR_TAMAM == 0) BELGE.SATIR_DURUM = 0;
    }
    if (BELGE.SATIR_DURUM != 0 && LineTooLarge()) {
        TUS_EKLE = 0;
        return;
    }
    if (BELGE.SATIR_DURUM != 0) {
        if (BELGE.EKSI() == 1) {
            SATIR_STOK_KONTROL();
            if (KAYIT.EKSIVAR > 0) {
                ui::ShowMessage("EKSI  MIKTAR >>  \r\n\r\nKOD  = " + KAYIT.EKSIKOD + "   " + KAYIT.EKSIAD + "\r\n\r\n" +
                                "MEVCUT  =  " + FF("###,##0.0", KAYIT.EKSIMIK));
                TUS_EKLE = 0;
                Focus(eu1);
                return;
            }
        }
        // A file that refuses a read while the line goes in (its free goods) leaves the document as it was
        // and the line still in its edits: added once when KAYIT is pressed again, never twice.
        const TBelge before = BELGE;
        try {
            SATIR_EKLE();
        } catch (...) {
            BELGE = before;
            throw;
        }
        BELGE.SATIR_DURUM = 0;
        SATIR_TEMIZLE();
        if (TUS_EKLE == 0) Focus(eu1);
        return;
    }
    if (DocumentTooLarge()) return;
    if (BELGE.EKSI() == 1) {
        BELGE_STOK_KONTROL();
        if (KAYIT.EKSIVAR > 0) {
            ui::ShowMessage("EKSI  CIKIS  YAPILAMAZ    >>  \r\n\r\nKOD  = " + KAYIT.EKSIKOD + "   " + KAYIT.EKSIAD +
                            "\r\n\r\n" + "MEVCUT  =  " + FF("###,##0.0", KAYIT.EKSIMIK));
            Focus(eu1);
            return;
        }
    }
    // A number of 0, or below 200 for a salesman above 1, becomes the salesman's first number.
    const long long plas = SalesmanNumber(BELGE.PLASKOD());
    auto readNumber = [&] { return SAYI_OKU(text::Trim(BELGE.Number())); };
    double no = readNumber();
    if (no == 0) {
        SetNumber(plas == 1 ? "1" : BELGE.PLASKOD() + "01");
        no = readNumber();
    }
    if (plas > 1 && no < 200) SetNumber(BELGE.PLASKOD() + "01");
    Ask(LONAY1, LONAY2, kNavy, "SATIS KOMPLE", "KAYIT ..?");
    BELGE.BTIP = 0;
    if (BELGE.BTUR == 3 && BELGE.SATSAY() > 0) {
        BELGE.BTIP = 50;
        LONAY1->SetCaption("iRSALiYE KOMPLE");
    }
    if (BELGE.BTUR == 4 && BELGE.SATSAY() > 0) {
        BELGE.BTIP = 60;
        LONAY1->SetCaption("iADE KOMPLE");
    }
    TAHMOD = 1;
    ONAY_AC();
    TOPLAM_AC();
}

void TFvorka2::TALEP_KAYITClick() {
    if (BELGE.SATIR_DURUM == 1 || BELGE.SATIR_DURUM == 3) {
        SATIR_HESAPLA();
        if (BELGE.SATIR_TAMAM == 0) BELGE.SATIR_DURUM = 0;
    }
    if (BELGE.SATIR_DURUM != 0 && LineTooLarge()) return;
    if (BELGE.SATIR_DURUM != 0) {
        SATIR_EKLE();
        BELGE.SATIR_DURUM = 0;
        SATIR_TEMIZLE();
        Focus(eu51);
        return;
    }
    if (DocumentTooLarge()) return;
    if (SAYI_OKU(text::Trim(BELGE.Number())) == 0) {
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
    if (f.BELGE.SATIR_DURUM == 1 || f.BELGE.SATIR_DURUM == 3) {
        f.SATIR_HESAPLA();
        if (f.BELGE.SATIR_TAMAM == 0) f.BELGE.SATIR_DURUM = 0;
    }
    if (f.BELGE.SATIR_DURUM == 1) {
        f.BELGE.SATIR_DURUM = 0;
        f.SATIR_TEMIZLE();
        entry->SetFocus();
        return;
    }
    if (f.BELGE.SATIR_DURUM == 3 || f.BELGE.SATIR_DURUM == 33) {
        if (f.BELGE.SATIRNO >= 1 && f.BELGE.SATIRNO <= TBelge::kMaxLines) f.BELGE.Remove(f.BELGE.SATIRNO);
        f.KAMPMOD = 0;
        f.BELGE_DUZENLE();
        f.BELGE.SATIRNO = 0;
        for (int k = 1; k <= TBelge::kMaxLines; ++k)
            if (f.BELGE.Line(k).SKOD.empty() || f.BELGE.Line(k).SMIK == 0) {
                f.BELGE.SATIRNO = k;
                break;
            }
        f.BELGE.SATIR_DURUM = 0;
        f.SATIR_TEMIZLE();
        entry->SetFocus();
        return;
    }
    if (request) {
        Ask(f.LTONAY1, f.LTONAY2, kRed, "TALEP KOMPLE", "I P T A L  ?");
    } else {
        Ask(f.LONAY1, f.LONAY2, kRed, "SATIS KOMPLE", "i P T A L  ?");
        f.BELGE.BTIP = 0;
        if (f.BELGE.BTUR == 3 && f.BELGE.SATSAY() > 0) {
            f.BELGE.BTIP = 50;
            f.LONAY1->SetCaption("iRSALiYE KOMPLE");
        }
        if (f.BELGE.BTUR == 4 && f.BELGE.SATSAY() > 0) {
            f.BELGE.BTIP = 60;
            f.LONAY1->SetCaption("iADE KOMPLE");
        }
    }
    f.TAHMOD = 9;
    f.ONAY_AC();
}

void TFvorka2::IPTALClick() { Cancel(*this, false); }

void TFvorka2::TALEP_IPTALClick() { Cancel(*this, true); }
