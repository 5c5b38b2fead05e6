#pragma once
// What the main window and the firm editor share: the in-memory firm table Tfir and the title bar.
#include <string>
#include <vector>

#include "desktop/settings/firm_table.h"
#include "platform/memdata/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

// Fields TNO, TAD (50), TYIL, TDBADX, TIPX, TUSRX, TPASX (20 each); the table is left closed.
void DefineFirmFields(memdata::Table& t);
// Empties and opens the table, then appends and posts one record per row.
void LoadFirmTable(memdata::Table& t, const std::vector<desktop::FirmRow>& rows);
// Every record in table order (a pending edit posted first).
std::vector<desktop::FirmRow> FirmRowsOf(memdata::Table& t);

// The station's title bar across the top of the form: the exit button, the title and the firm label.
void BuildTitleBar(ui::Form& form, const std::string& exitCaption, ui::Panel*& PANYENI, ui::Button*& PCIKIS,
                   ui::Label*& LPJAD, ui::Label*& LFIR);
