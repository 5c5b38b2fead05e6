// Starting the handheld program: the terminal's side, formats and library rules, then the main form.
#include "handheld/shell/program.h"

#include "handheld/shell/fvorka1.h"
#include "platform/files/paths.h"
#include "platform/system/single_instance.h"
#include "platform/text/format.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/message.h"

void PreparePvorka() {
    files::SetSide(files::Side::Terminal);
    text::Settings() = text::TerminalSettings();
    // The terminal's library fires a combo's change when code sets it (AYAR_HAZIR guards against it).
    ui::Application::UseTerminalRules();
    ui::Application::SetTitle("pvorka");
}

int StartPvorka() {
    PreparePvorka();
    // Two programs on one terminal folder would each store beside the other; the second takes over
    // nothing and ends before its window. The folder itself is locked, by its device and inode: a link
    // or a bind mount to it is the same terminal, and no lock file is left for a crash or another user.
    if (!sys::LockFolder(files::DeviceRoot())) {
        ui::ShowMessage("PROGRAM SU AN CALISMAKTA");
        return 0;
    }
    NewFvorka1(Fvorka1, nullptr);
    ui::Application::Run(*Fvorka1->Form);
    delete Fvorka1;
    Fvorka1 = nullptr;
    return 0;
}
