// Starting the handheld program: the terminal's side, formats and library rules, then the main form.
#include "handheld/shell/program.h"

#include "handheld/shell/fvorka1.h"
#include "platform/files/paths.h"
#include "platform/text/format.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"

void PreparePvorka() {
    files::SetSide(files::Side::Terminal);
    text::Settings() = text::TerminalSettings();
    // The terminal's library fires a combo's change when code sets it (AYAR_HAZIR guards against it).
    ui::Application::UseTerminalRules();
    ui::Application::SetTitle("pvorka");
}

int StartPvorka() {
    PreparePvorka();
    NewFvorka1(Fvorka1, nullptr);
    ui::Application::Run(*Fvorka1->Form);
    delete Fvorka1;
    return 0;
}
