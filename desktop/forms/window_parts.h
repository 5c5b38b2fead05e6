#pragma once
// Controls that the export and the import window build alike.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "desktop/exchange/connection.h"
#include "desktop/settings/transfer_choices.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace window_parts {

// The main window's state the transfer windows read (empty when there is no main window), and the data
// module's connection (a logic error when the data module is not created).
desktop::MainWindowState ReadMainWindow();
mysql::Connection& DataModuleConnection();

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

// The texts of a transfer window's navy title bar (labels, radio buttons, group boxes and what these
// hold) drawn light, as on the main window: the firm label yellow, the rest white. Buttons keep theirs.
void LightTitles(ui::Control& bar);

// The depot lists of both windows hold "xx - Karma" (no depot) and then one entry per depot, its number
// FDPNO (two digits at least), "- " and its name. A depot is known by that number, never by the
// entry's position: a firm may number its depots from 0 or from 1, or leave gaps.
std::string DepotEntryText(long long number, const std::string& name);
// The number an entry shows; false for "xx - Karma" or a text that is no depot entry.
bool DepotOfEntry(const std::string& entry, long long& number);
// The position of the entry of depot `number`, -1 when the list has none.
int DepotEntry(const ui::ComboBox& Cdep, long long number);
// The salesman's own depot chosen: the entry of the depot numbered as the salesman (the first two
// characters of his entry in the salesman list); the choice stays when the list has no such depot.
void ChooseSalesmansDepot(ui::ComboBox& Cdep, const std::string& salesmanEntry);

// The active unit on a transfer window: the unit label, the depot entry of the unit's depot number, and
// the load code.
void ShowActiveUnit(const desktop::MainWindowState& a, ui::Label& Lbir, ui::ComboBox& Cdep, ui::Edit& Clot);

// Marks a window's run for its whole length, whatever way it ends; the controls given are off meanwhile.
class RunGuard {
public:
    RunGuard(bool& flag, std::vector<ui::Control*> controls = {});
    ~RunGuard();
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

private:
    bool& flag_;
    std::vector<ui::Control*> controls_;
};

// Rp2.txt as both windows keep it: written with its defaults first when it is missing (saved as
// WriteOrSay does); nothing when the file is there but could not be read (said), and the window closes
// rather than open halfway on choices no one made.
std::optional<desktop::Rp2> OpenRp2();
void SaveRp2(const desktop::Rp2& v);

// Writes a file of the window's own (a settings file, the salesman list): when its disk refuses it the
// window says so, naming the file ("DİSK DOLU  >>  <file>", or "YAZILAMADI  >>  <file>" and the disk's
// error), and goes on without it (the file stays as it was). Any other failure is raised as before.
void WriteOrSay(const std::string& file, const std::function<void()>& write);

}  // namespace window_parts
