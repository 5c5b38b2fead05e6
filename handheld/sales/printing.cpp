// The sales form's printing: the print room prints the record.
#include "handheld/print/layouts.h"
#include "handheld/sales/fvorka2.h"
#include "platform/ui/form.h"

// Each routine that may read the customer (MUSTERI_DETAY) refreshes the detail panels after, from the
// customer as it was read; a print that did not read it leaves them as they were.
void TFvorka2::BELGE_YAZ() {
    BELGE.ForgetAsRead();
    handheld_print::BELGE_YAZ(BELGE);
    FillCustomerDetails();
}

void TFvorka2::BASLIK_HAZIRLA() {
    BELGE.ForgetAsRead();
    handheld_print::BASLIK_HAZIRLA(BELGE);
    FillCustomerDetails();
}

void TFvorka2::YAZ_BEKLE() { handheld_print::YAZ_BEKLE(BELGE); }

void TFvorka2::MUSTERI_DETAY() {
    handheld_print::MUSTERI_DETAY(BELGE);
    FillCustomerDetails();
}
