// Starting the handheld program: the terminal's side, formats and library rules, then the main form.
#include "handheld/shell/program.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "handheld/shell/fvorka1.h"
#include "platform/files/file_ops.h"
#include "platform/files/paths.h"
#include "platform/system/single_instance.h"
#include "platform/text/format.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/message.h"

namespace {

std::string UnreadableText(const std::string& folder) { return "KLASOR OKUNAMIYOR  >>  " + folder; }

}  // namespace

void PreparePvorka() {
    files::SetSide(files::Side::Terminal);
    text::Settings() = text::TerminalSettings();
    // The terminal's library fires a combo's change when code sets it (AYAR_HAZIR guards against it).
    ui::Application::UseTerminalRules();
    ui::Application::SetTitle("pvorka");
}

int StartPvorka() {
    PreparePvorka();
    // One program per day file: two on the same files would each store beside the other. The root, the
    // folder that holds them and each file in it are locked by their device and inode, so that another root
    // whose Vorka is a link to it, has it bind-mounted or holds its files as hard links, this root renamed
    // with the folder moved back, or a Vorka swapped in with the files moved into it, is the same terminal;
    // a file made or replaced during the day (the new day's transaction file, the office's master-data file
    // taken over) is locked before it takes its name, and no lock file is left for a crash or another user.
    // A root the program cannot read starts nothing: no name in it could be found whatever its case, and a
    // second Vorka made beside the first would be a second day file. The second program takes over nothing
    // and ends before its window.
    const std::string root = files::DeviceRoot();
    std::error_code missing;
    if (std::filesystem::exists(root, missing) && !sys::FolderReadable(root)) {
        ui::ShowMessage(UnreadableText(root));
        return 0;
    }
    files::ForceDirectories("\\Vorka");
    const std::string vorka = files::MapPath("\\Vorka");
    switch (sys::LockDayFiles(root, vorka)) {
        case sys::FolderLock::Taken: break;
        case sys::FolderLock::Running: ui::ShowMessage("PROGRAM SU AN CALISMAKTA"); return 0;
        case sys::FolderLock::Unreadable: ui::ShowMessage(UnreadableText(vorka)); return 0;
    }
    NewFvorka1(Fvorka1, nullptr);
    ui::Application::Run(*Fvorka1->Form);
    delete Fvorka1;
    Fvorka1 = nullptr;
    return 0;
}
