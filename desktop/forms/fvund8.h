#pragma once
// TFvund8: the firm editor. It edits its own copy of the firm table in a grid and writes Rfirma.txt
// when left by "G E R İ"; the title-bar close box leaves without saving.
#include "platform/memdata/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/form.h"

class TFvund1;

class TFvund8 : public ui::Form {
public:
    explicit TFvund8(TFvund1* owner);

    ui::Panel* PANYENI = nullptr;
    ui::Button* PCIKIS = nullptr;
    ui::Label* LPJAD = nullptr;
    ui::Label* LFIR = nullptr;
    ui::DBGrid* DgF = nullptr;
    ui::DBNavigator* DBNavigator1 = nullptr;
    memdata::Table Tfir{"Tfir"};

    void FormShow();
    void FIRMA_TABLO_OKU();
    void FIRMA_TABLO_YAZ();
    void PCIKISClick();

private:
    TFvund1* owner_;
};
