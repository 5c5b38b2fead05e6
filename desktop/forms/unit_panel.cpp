// The business unit: its birim<NNN>.txt and the unit panel of the main window.
#include "desktop/forms/fvund1.h"

#include <algorithm>
#include <optional>

#include "desktop/settings/unit_file.h"
#include "platform/text/encoding.h"
#include "platform/text/strings.h"
#include "platform/ui/builder.h"

using text::W;

void TFvund1::BuildUnitPanel() {
    ui::Builder b(*this);
    PanBIRIM = b.Pan(*this, "PanBIRIM", 250, 140, 330, 270);
    b.Lbl(*PanBIRIM, "LBIRIM", W("[   BİRİM   TANITIM   ]"), 10, 6, 300, 20)->SetFontBold(true);
    const char* names[] = {"Ebr1", "Ebr2", "Ebr3", "Ebr4", "Ebr5", "Ebr6", "Ebr7"};
    const char* labels[] = {"Birim No", "Depo No", "Lot No", "Kayıt NO", "İrsaliye No", "Fatura No", "Fat.No.2"};
    ui::Edit** edits[] = {&Ebr1, &Ebr2, &Ebr3, &Ebr4, &Ebr5, &Ebr6, &Ebr7};
    for (int i = 0; i < 7; ++i) {
        b.Lbl(*PanBIRIM, std::string("L") + names[i], W(labels[i]), 10, 36 + i * 32, 120, 18);
        ui::Edit& e = *b.Ed(*PanBIRIM, names[i], 140, 32 + i * 32, 170, 24);
        e.OnKeyDown = [this, &e](ui::Control&, int& key, ui::ShiftState) { EbrKeyDown(e, key); };
        *edits[i] = &e;
    }
}

std::vector<ui::Edit*> TFvund1::UnitEdits() const { return {Ebr1, Ebr2, Ebr3, Ebr4, Ebr5, Ebr6, Ebr7}; }

std::string TFvund1::ActiveUnitFile() const { return desktop::UnitFilePath(BAS_DIZIN, AKTIF_FIRMA_NO); }

void TFvund1::ShowUnit() { Lbir->SetCaption("[  Birim : " + text::IntToStr(AKTIF_BIRIM) + "  ]"); }

void TFvund1::BIRIM_OKU() {
    PENKAPAT();
    PanBIRIM->Show();
    std::optional<desktop::UnitFields> fields = desktop::ReadUnitFile(ActiveUnitFile());
    desktop::UnitFields shown = fields.value_or(desktop::NoUnit());
    std::vector<ui::Edit*> edits = UnitEdits();
    for (size_t i = 0; i < edits.size(); ++i) edits[i]->SetText(shown[i]);
    AKTIF_BIRIM = fields ? desktop::UnitNumber(shown) : 0;
    // A firm without a unit file must not keep showing the unit of the firm chosen before.
    if (AKTIF_BIRIM != 0) ShowUnit();
    else Lbir->SetCaption("[ Birim ]");
}

void TFvund1::BIRIM_TRIM() {
    std::vector<ui::Edit*> edits = UnitEdits();
    desktop::UnitFields in;
    for (size_t i = 0; i < edits.size(); ++i) in[i] = edits[i]->Text();
    char grouping = BINLIK_AYRACI.empty() ? '\0' : BINLIK_AYRACI[0];
    desktop::UnitFields out = desktop::CleanUnitFields(in, grouping);
    for (size_t i = 0; i < edits.size(); ++i) edits[i]->SetText(out[i]);
}

void TFvund1::BIRIM_YAZ() {
    BIRIM_TRIM();
    PanBIRIM->Hide();
    AKTIF_BIRIM = 0;
    Lbir->SetCaption("[ Birim ]");
    desktop::UnitFields fields;
    std::vector<ui::Edit*> edits = UnitEdits();
    for (size_t i = 0; i < edits.size(); ++i) fields[i] = text::Trim(edits[i]->Text());
    desktop::WriteUnitFile(ActiveUnitFile(), fields);
    if (desktop::UnitNumber(fields) == 0) return;
    AKTIF_BIRIM = desktop::UnitNumber(fields);
    ShowUnit();
}

void TFvund1::LbirDblClick() {
    if (PanBIRIM->Visible()) {
        BIRIM_YAZ();
        EDUR->SetFocus();
        return;
    }
    BIRIM_OKU();
    Ebr1->SetFocus();
}

void TFvund1::EbrKeyDown(ui::Edit& edit, int& key) {
    std::vector<ui::Edit*> edits = UnitEdits();
    int i = static_cast<int>(std::find(edits.begin(), edits.end(), &edit) - edits.begin());
    int n = static_cast<int>(edits.size());
    if (key == ui::VK_ESCAPE || key == ui::VK_F5) {
        key = 0;
        BIRIM_YAZ();
        EDUR->SetFocus();
    } else if (key == ui::VK_RETURN || key == ui::VK_DOWN) {
        key = 0;
        edits[(i + 1) % n]->SetFocus();
    } else if (key == ui::VK_UP) {
        key = 0;
        edits[(i + n - 1) % n]->SetFocus();
    }
}
