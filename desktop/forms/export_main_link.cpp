// What the export window reads of the main window and the data module.
#include <stdexcept>

#include "desktop/forms/dm.h"
#include "desktop/forms/fvund1.h"
#include "desktop/forms/fvund2.h"

TFvund2::MainWindowState TFvund2::Ana() const {
    MainWindowState a;
    if (!Fvund1) return a;
    a.AKTIF_DB = Fvund1->AKTIF_DB;
    a.AKTIF_SERVER = Fvund1->AKTIF_SERVER;
    a.AKTIF_USER = Fvund1->AKTIF_USER;
    a.AKTIF_PASSWORD = Fvund1->AKTIF_PASSWORD;
    a.BAS_DIZIN = Fvund1->BAS_DIZIN;
    a.CIHAZ_OS = Fvund1->CIHAZ_OS;
    a.AKTIF_BIRIM = Fvund1->AKTIF_BIRIM;
    a.LFIR = Fvund1->LFIR->Caption();
    a.ECB2 = Fvund1->ECB2->Text();
    a.EYER2 = Fvund1->EYER2->Text();
    a.Ebr2 = Fvund1->Ebr2->Text();
    a.Ebr3 = Fvund1->Ebr3->Text();
    return a;
}

mysql::Connection& TFvund2::Mcn1() const {
    if (!DM) throw std::logic_error("the data module is not created");
    return DM->Mcn1;
}

mysql::Query& TFvund2::Qdepo() const {
    if (!DM) throw std::logic_error("the data module is not created");
    return DM->Qdepo;
}
