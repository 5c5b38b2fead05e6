// The sales form's side of storing: "EVET" of the document's and the request's confirmation, and the
// storage, numbering and stock checks of handheld/storage on the form's record; the number, the payment
// days and the messages come back from what the call returns.
#include "handheld/day/day_messages.h"
#include "handheld/screen/screen.h"
#include "handheld/sales/fvorka2.h"
#include "platform/ui/form.h"
#include "platform/ui/message.h"

using handheld_storage::StoreOutcome;

namespace {

// Focus on the list the document was started from, with no row chosen: a row chosen by the screen
// (its first) would start the next document for a customer the salesman did not pick, by the second
// tap of a double tap on "EVET" (it lands on "YENi") or a second Enter.
void FocusWithoutRow(ui::ListView* lv) {
    lv->SetFocus();
    lv->SetItemIndex(-1);
}

}  // namespace

void TFvorka2::SATIS_EVETClick() {
    BELGE.BTIP = 0;
    if (BELGE.BTUR == 3 && BELGE.SATSAY() > 0) BELGE.BTIP = 50;
    if (BELGE.BTUR == 4 && BELGE.SATSAY() > 0) BELGE.BTIP = 60;
    ONAY_KAPAT();
    ef4->Hide();
    ef1->Hide();
    if (TAHMOD == 1) {
        if (BELGE.SATSAY() < 1) {
            ui::ShowMessage("<< BILGI YOK >>\r\n================\r\n\r\nKAYIT iPTAL EDiLECEK");
            TAHMOD = 9;
        } else if (!BELGE_KAYDET()) {
            // Refused as already stored, or not taken by the files: the document stays on the screen,
            // the item code ready for the next key.
            if (BELGE.NOSEC > 1000)
                ui::ShowMessage("Kayit No : " + BELGE.Number() + "\r\n================\r\n\r\nONCEDEN KAYITLI");
            ef1->Show();
            ef4->Show();
            ONAY_KAPAT();
            eu1->SetFocus();
            eu1->SelectAll();
            return;
        }
    }
    if (TAHMOD == 9 && KAYIT.KAYITDURUM == 2) BELGE_SIL();
    ef1->Show();
    ef4->Show();
    PAN_SATIS->Hide();
    if (DONUS == 1) {
        PAN_MUSTERI->Show();
        OLAY_SW = 0;
        for (ui::Edit* e : {e1, e1tel, e1bar}) e->Clear();
        MUSFILTRE = 1;
        MUSGOSTER = 0;
        MUSTERI_LISTELE(e1->Text());
        OLAY_SW = 1;
        FocusWithoutRow(LV_MUSTERI);
    }
    if (DONUS == 2) {
        OLAY_SW = 0;
        HARFSW = 0;
        BELGESAY = 0;
        e88->Clear();
        BELGE_LISTELE(e88->Text());
        OLAY_SW = 1;
        if (BELGESAY == 0) {
            PAN_MUSTERI->Show();
            FocusWithoutRow(LV_MUSTERI);
        } else {
            PAN_BELGE->Show();
            FocusWithoutRow(LV_BELGE);
        }
    }
}

void TFvorka2::TALEP_EVETClick() {
    ONAY_KAPAT();
    // A request the files did not take stays on the screen instead of closing the form, the item code
    // ready for the next key.
    if ((TAHMOD == 1 && !BELGE_KAYDET()) || (TAHMOD == 9 && KAYIT.KAYITDURUM == 2 && !BELGE_SIL())) {
        eu51->SetFocus();
        eu51->SelectAll();
        return;
    }
    MUSTUS.clear();
    SIP_AC();
    Form->Close();
}

bool TFvorka2::BELGE_KAYDET() {
    const bool request = BELGE.TALEPSW() == 1;
    const handheld_storage::StoreResult r = handheld_storage::BELGE_KAYDET(BELGE, BELGE.AYAR, KAYIT);
    if (r.outcome == StoreOutcome::NoCustomer) {
        ui::ShowMessage("MUSTERI SECILMEDI");
        return false;
    }
    // The number and the days as they were written (a request's number as it is).
    if (request) ef1->SetText(BELGE.Number());
    else SetNumber(r.number);
    SetPaymentDays(r.days);
    if (r.outcome == StoreOutcome::Refused) handheld_screen::StoreFailed(*r.cause, BELGE.AYAR);
    if (!r.Done()) return false;
    if (r.diskError) ui::ShowMessage(StoredDespiteErrorText(*r.diskError));
    SON.BAKIYE = BELGE.AKTUTTXT;
    return true;
}

bool TFvorka2::BELGE_SIL() {
    const handheld_storage::StoreResult r = handheld_storage::BELGE_SIL(BELGE, BELGE.AYAR, KAYIT);
    if (r.outcome == StoreOutcome::Refused) handheld_screen::StoreFailed(*r.cause, BELGE.AYAR);
    if (r.diskError) ui::ShowMessage(CancelledDespiteErrorText(*r.diskError));
    return r.Done();
}

void TFvorka2::SATIR_STOK_KONTROL() {
    SATIR_HESAPLA();
    TSqliteDatabase& db = LookupDb();
    handheld_storage::SATIR_STOK_KONTROL(BELGE, KAYIT, taken_, db, [this] { return LookupDataVersion(); });
}

void TFvorka2::BELGE_STOK_KONTROL() {
    handheld_storage::BELGE_STOK_KONTROL(BELGE, BELGE.AYAR, KAYIT);
}

void TFvorka2::SONNO_BUL() { handheld_storage::SONNO_BUL(BELGE, BELGE.AYAR); }
