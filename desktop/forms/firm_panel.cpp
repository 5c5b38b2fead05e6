// The firm table, the active firm and the firm list of the main window.
#include "desktop/forms/firm_grid.h"
#include "desktop/forms/fvund1.h"
#include "desktop/forms/fvund8.h"
#include "desktop/settings/active_firm.h"
#include "desktop/settings/firm_table.h"
#include "platform/text/encoding.h"
#include "platform/text/strings.h"
#include "platform/ui/builder.h"

using text::W;

void TFvund1::BuildFirmPanel() {
    ui::Builder b(*this);
    Panfir = b.Pan(*this, "Panfir", 250, 80, 560, 440);
    DgF = b.Make<ui::DBGrid>(*Panfir, "DgF", 8, 8, 544, 370);
    DgF->SetDataSource(&Tfir);
    DgF->AddColumn("TNO", "No", 40);
    DgF->AddColumn("TAD", W("FİRMA  ADI"), 400);
    DgF->AddColumn("TYIL", W("Yıl"), 60);
    DgF->SetReadOnly(true);
    DgF->OnDblClick = [this](ui::Control&) { BUTFIR_SECClick(); };
    BUTFIR_SEC = b.Btn(*Panfir, "BUTFIR_SEC", W("Firma seç"), 8, 390, 120, 36);
    BUTFIR_SEC->OnClick = [this](ui::Control&) { BUTFIR_SECClick(); };
    BUTFIR_DUZENLE = b.Btn(*Panfir, "BUTFIR_DUZENLE", W("Düzenle"), 216, 390, 120, 36);
    BUTFIR_DUZENLE->OnClick = [this](ui::Control&) { BUTFIR_DUZENLEClick(); };
    BUTFIR_CIK = b.Btn(*Panfir, "BUTFIR_CIK", "Kapat", 432, 390, 120, 36);
    BUTFIR_CIK->OnClick = [this](ui::Control&) { BUTFIR_CIKClick(); };
}

void TFvund1::FIRMA_TABLO_KONTROL() { desktop::EnsureFirmTable(desktop::kFirmTableFile, YIL); }

void TFvund1::FIRMA_TABLO_OKU() {
    LoadFirmTable(Tfir, desktop::ReadFirmTable(desktop::kFirmTableFile));
}

void TFvund1::AKTIF_OKU() {
    if (auto active = desktop::ReadActiveFirm(desktop::kActiveFirmFile)) {
        AKTIF_FIRMA_NO = active->no;
        AKTIF_FIRMA_ADI = active->name;
        AKTIF_DB = active->db;
        AKTIF_SERVER = active->server;
        AKTIF_USER = active->user;
        AKTIF_PASSWORD = active->password;
    } else {
        Tfir.First();
        AKTIF_FIRMA_NO = static_cast<int>(Tfir.FieldByName("TNO").AsInteger());
        AKTIF_FIRMA_ADI = Tfir.FieldByName("TAD").AsString();
        AKTIF_YAZ();
    }
    if (AKTIF_SERVER.empty()) AKTIF_SERVER = desktop::kLoopback;
    if (AKTIF_USER.empty()) AKTIF_USER = "root";
    LFIR->SetCaption(desktop::FirmLabel(AKTIF_FIRMA_NO, AKTIF_FIRMA_ADI));
    BIRIM_OKU();
    PanBIRIM->Hide();
}

void TFvund1::AKTIF_YAZ() {
    desktop::ActiveFirm f;
    f.no = AKTIF_FIRMA_NO;
    // A firm number missing from the table (a damaged file) keeps no values from another row.
    if (Tfir.Locate("TNO", text::IntToStr(AKTIF_FIRMA_NO))) {
        f.name = text::Trim(Tfir.FieldByName("TAD").AsString());
        f.db = text::Trim(Tfir.FieldByName("TDBADX").AsString());
        f.server = text::Trim(Tfir.FieldByName("TIPX").AsString());
        f.user = text::Trim(Tfir.FieldByName("TUSRX").AsString());
        f.password = text::Trim(Tfir.FieldByName("TPASX").AsString());
    } else {
        f.name = text::Trim(AKTIF_FIRMA_ADI);
    }
    desktop::ApplyConnectionDefaults(f);
    AKTIF_FIRMA_ADI = f.name;
    AKTIF_DB = f.db;
    AKTIF_SERVER = f.server;
    AKTIF_USER = f.user;
    AKTIF_PASSWORD = f.password;
    LFIR->SetCaption(desktop::FirmLabel(f.no, f.name));
    desktop::WriteActiveFirm(desktop::kActiveFirmFile, f);
    BIRIM_OKU();
    PanBIRIM->Hide();
}

void TFvund1::LFIRDblClick() {
    PENKAPAT();
    Panfir->Show();
    Tfir.First();
    DgF->SetFocus();
}

void TFvund1::BUTFIR_SECClick() {
    PENKAPAT();
    if (Tfir.IsEmpty()) return;
    AKTIF_FIRMA_NO = static_cast<int>(Tfir.FieldByName("TNO").AsInteger());
    AKTIF_FIRMA_ADI = Tfir.FieldByName("TAD").AsString();
    AKTIF_YAZ();
    EDUR->SetFocus();
}

void TFvund1::BUTFIR_CIKClick() {
    PENKAPAT();
    EDUR->SetFocus();
}

void TFvund1::BUTFIR_DUZENLEClick() {
    PENKAPAT();
    {
        TFvund8 f(this);
        f.ShowModal();
    }
    FIRMA_TABLO_OKU();
    AKTIF_OKU();
    EDUR->SetFocus();
}

void TFvund1::PENKAPAT() {
    Panfir->Hide();
    PanBIRIM->Hide();
}
