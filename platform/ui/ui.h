#pragma once
// The ui model: forms and controls as plain C++ objects (see control.h for the code/person entry
// points and the host, application.h for the loop and the library rules, list_view.h for the meaning
// of negative column widths). Texts are Windows-1254 std::string.
//
// A form built in code:
//
//     class TFvorkaX : public ui::Form {
//     public:
//         TFvorkaX() : ui::Form("FvorkaX") {
//             SetCaption("Deneme");
//             SetBounds(0, 0, 240, 294);
//             auto& pan = Add<ui::Panel>("PAN1");
//             pan.SetBounds(0, 0, 240, 100);
//             pan.SetColor(ui::Rgb(234, 253, 217));
//             EDUR = &Add<ui::Edit>(pan, "EDUR");
//             EDUR->SetBounds(2, 2, 100, 20);
//             EDUR->OnKeyDown = [this](ui::Control&, int& key, ui::ShiftState) {
//                 if (key == ui::VK_RETURN) { key = 0; ARA(); }  // swallowed: the edit does nothing
//             };
//             auto& but = Add<ui::Button>(pan, "BUT_ISLEM");
//             but.SetCaption("ISLEM");
//             but.OnClick = [this](ui::Control&) { BUT_ISLEMClick(); };
//             OnShow = [this](ui::Form&) { EDUR->SetFocus(); };
//         }
//         void BUT_ISLEMClick() {
//             TFvorkaY child;                       // built and freed by the form that shows it
//             if (child.ShowModal() == ui::mrOk) ...
//             if (ui::MessageBox("SİLİNSİN Mİ?", "SOR", ui::Buttons::YesNo) == ui::Answer::Yes) ...
//             ui::ShowMessage("TAMAM");
//         }
//         ui::Edit* EDUR = nullptr;
//     };
//
// Elsewhere: Find<ui::Edit>("EDUR") finds a control by name. Handlers may throw: the exception's
// text is shown as an error message and the program goes on (ui::Dispatch).
// main(): ui::Application::UseTerminalRules() (or UseDesktopRules()); TFvorkaX f;
// ui::Application::Run(f);
//
// Rules worth knowing:
// - Edit::SetText fires OnChange (when the text changes); combo boxes in code only under the terminal
//   rules; Checked in code fires OnClick only under the desktop rules. A person's acts always fire.
// - Focus moves (SetFocus or a person) fire OnExit of the old control, then OnEnter of the new one.
// - OnKeyDown gets Windows virtual-key codes (ui::VK_*) before the control's own handling; key = 0
//   swallows the key. A list view moves its selection on arrow keys before OnKeyDown runs.
// - Visible is the control's own flag; IsShowing() also needs every parent and the form shown.
// - A control takes its parent's font when it is added (later font changes of the parent do not
//   reach it).
// - The soft input panel is platform/system's (sys::SipShowIM); the screen host observes it there.
#include "platform/ui/application.h"
#include "platform/ui/control.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/list_view.h"
#include "platform/ui/message.h"
#include "platform/ui/string_grid.h"
#include "platform/ui/types.h"
