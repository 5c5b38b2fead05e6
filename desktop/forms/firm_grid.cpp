#include "desktop/forms/firm_grid.h"

#include "desktop/forms/fvund1.h"
#include "platform/text/format.h"
#include "platform/ui/builder.h"

using desktop::FirmRow;

void DefineFirmFields(memdata::Table& t) {
    t.AddField("TNO", memdata::FieldType::Integer);
    t.AddField("TAD", memdata::FieldType::String, 50);
    t.AddField("TYIL", memdata::FieldType::Integer);
    for (const char* name : {"TDBADX", "TIPX", "TUSRX", "TPASX"}) t.AddField(name, memdata::FieldType::String, 20);
}

void LoadFirmTable(memdata::Table& t, const std::vector<FirmRow>& rows) {
    t.Close();
    t.Open();
    t.DisableControls();
    for (const FirmRow& r : rows) {
        t.Append();
        t.FieldByName("TNO").SetAsInteger(r.TNO);
        t.FieldByName("TAD").SetAsString(r.TAD);
        t.FieldByName("TYIL").SetAsInteger(r.TYIL);
        t.FieldByName("TDBADX").SetAsString(r.TDBADX);
        t.FieldByName("TIPX").SetAsString(r.TIPX);
        t.FieldByName("TUSRX").SetAsString(r.TUSRX);
        t.FieldByName("TPASX").SetAsString(r.TPASX);
        t.Post();
    }
    t.EnableControls();
}

std::vector<FirmRow> FirmRowsOf(memdata::Table& t) {
    if (t.Editing()) t.Post();
    std::vector<FirmRow> rows;
    for (int i = 0; i < t.RowCount(); ++i) {
        auto num = [&](int f) {
            int v = 0;
            return text::TryStrToInt(t.RowText(i, f), v) ? v : 0;
        };
        rows.push_back(FirmRow{num(0), t.RowText(i, 1), num(2), t.RowText(i, 3), t.RowText(i, 4), t.RowText(i, 5),
                               t.RowText(i, 6)});
    }
    return rows;
}

void BuildTitleBar(ui::Form& form, const std::string& exitCaption, ui::Panel*& PANYENI, ui::Button*& PCIKIS,
                   ui::Label*& LPJAD, ui::Label*& LFIR) {
    ui::Builder b(form);
    PANYENI = b.Pan(form, "PANYENI", 0, 0, 1024, 41);
    PANYENI->SetColor(ui::clNavy);
    PCIKIS = b.Btn(*PANYENI, "PCIKIS", exitCaption, 4, 4, 120, 33);
    PCIKIS->SetFontBold(true);
    LPJAD = b.Lbl(*PANYENI, "LPJAD", TFvund1::ProgramTitle(), 140, 10, 480, 20);
    LPJAD->SetFont(ui::Font{"Tahoma", 12, true, false, false, ui::clWhite});
    LFIR = b.Make<ui::Label>(*PANYENI, "LFIR", 640, 10, 370, 20);
    LFIR->SetFont(ui::Font{"Tahoma", 11, true, false, false, ui::clYellow});
}
