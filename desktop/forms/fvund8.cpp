#include "desktop/forms/fvund8.h"

#include "desktop/forms/firm_grid.h"
#include "desktop/forms/fvund1.h"
#include "desktop/settings/firm_table.h"
#include "platform/text/encoding.h"
#include "platform/ui/builder.h"
#include "platform/ui/message.h"

using text::W;

TFvund8::TFvund8(TFvund1* owner) : ui::Form("Fvund8"), owner_(owner) {
    SetBounds(0, 0, 1024, 720);
    SetMaximized(true);
    DefineFirmFields(Tfir);
    BuildTitleBar(*this, W("G E R İ"), PANYENI, PCIKIS, LPJAD, LFIR);
    PCIKIS->OnClick = [this](ui::Control&) { PCIKISClick(); };

    ui::Builder b(*this);
    DgF = b.Make<ui::DBGrid>(*this, "DgF", 8, 90, 1000, 600);
    DgF->SetDataSource(&Tfir);
    DgF->AddColumn("TNO", "No", 40);
    DgF->AddColumn("TAD", W("FİRMA  ADI"), 330);
    DgF->AddColumn("TYIL", W("Yıl"), 50);
    DgF->AddColumn("TDBADX", "DB ad", 140);
    DgF->AddColumn("TIPX", " I P ", 140);
    DgF->AddColumn("TUSRX", "U s e r ", 140);
    int pass = DgF->AddColumn("TPASX", "Password", 140);
    DgF->SetColumnMasked(pass, true);

    DBNavigator1 = b.Make<ui::DBNavigator>(*this, "DBNavigator1", 8, 50, 300, 32);
    DBNavigator1->SetDataSource(&Tfir);

    OnShow = [this](ui::Form&) { FormShow(); };
}

void TFvund8::FormShow() {
    if (owner_) LFIR->SetCaption(owner_->LFIR->Caption());
    FIRMA_TABLO_OKU();
    Tfir.First();
    DgF->SetFocus();
}

void TFvund8::FIRMA_TABLO_OKU() {
    // Every line of the file, also past the 30 the table holds: the save then names the extra rows
    // instead of dropping them without a word.
    LoadFirmTable(Tfir, desktop::ReadFirmTable(desktop::kFirmTableFile, 0));
}

void TFvund8::FIRMA_TABLO_YAZ() { desktop::WriteFirmTable(desktop::kFirmTableFile, FirmRowsOf(Tfir)); }

void TFvund8::PCIKISClick() {
    std::vector<desktop::FirmRow> rows = FirmRowsOf(Tfir);
    std::string problem = desktop::FirmTableProblem(rows);
    if (!problem.empty()) {
        ui::ShowWarning(problem);
        return;
    }
    FIRMA_TABLO_YAZ();
    Tfir.Close();
    Close();
}
