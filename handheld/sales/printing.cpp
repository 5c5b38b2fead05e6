// The sales form's printing: what the screen shows of the document's number, date, kind and payment
// goes into the record, and the print room prints the record.
#include "handheld/print/layouts.h"
#include "handheld/sales/fvorka2.h"
#include "platform/ui/form.h"

void TFvorka2::BELGE_BASLIGI_AL() {
    BELGENO = ef1->Text();
    BELGETAR = ef2->Text();
    TURHARF = BUT_TUR->Caption();
    ODEME = CB_ODEME->Text();
}

void TFvorka2::BELGE_YAZ() {
    BELGE_BASLIGI_AL();
    handheld_print::BELGE_YAZ(*this);
}

void TFvorka2::BASLIK_HAZIRLA() {
    BELGE_BASLIGI_AL();
    handheld_print::BASLIK_HAZIRLA(*this);
}

void TFvorka2::YAZ_BEKLE() { handheld_print::YAZ_BEKLE(*this); }

void TFvorka2::MUSTERI_DETAY() { handheld_print::MUSTERI_DETAY(*this); }
