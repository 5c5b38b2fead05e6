#pragma once
// Controls that the export and the import window build alike.
#include "desktop/exchange/connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace window_parts {

struct AlSatGroup {
    ui::GroupBox* group = nullptr;
    ui::RadioButton* sale = nullptr;      // RALSAT1 "SATIŞ": alsat 1
    ui::RadioButton* purchase = nullptr;  // RALSAT2 "ALIŞ": alsat 2
    ui::RadioButton* request = nullptr;   // RALSAT3 "TALEP": alsat 3
};

// The group GALSAT at (left, top), 250 wide and `height` high, with its three buttons side by side at
// buttonTop, each `buttonHeight` high; a click sets alsat, which must outlive the form.
AlSatGroup AlSat(ui::Form& form, ui::Control& parent, int left, int top, int height, int buttonTop, int buttonHeight,
                 int& alsat);

// The active unit on a transfer window: the unit label, the depot entry whose first two digits are the
// unit's depot number, and the load code.
void ShowActiveUnit(const desktop::MainWindowState& a, ui::Label& Lbir, ui::ComboBox& Cdep, ui::Edit& Clot);

}  // namespace window_parts
