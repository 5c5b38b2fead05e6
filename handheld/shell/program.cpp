// Starting the handheld program: the terminal's side, formats and library rules, then the main form.
#include "handheld/shell/program.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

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

std::string TerminalLockName() {
    // The folder itself, however it is named (a link, "." or a trailing slash lead to the same lock).
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::weakly_canonical(files::DeviceRoot(), ec);
    if (ec) folder = files::DeviceRoot();
    std::string path = folder.lexically_normal().string();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // FNV-1a: the same name from every build of the program, short enough for any lock folder.
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : path) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return std::string("pvorka-") + hex;
}

int StartPvorka() {
    PreparePvorka();
    // Two programs on one terminal folder would each store beside the other; the second takes over
    // nothing and ends before its window.
    if (!sys::CreateNamedMutex(TerminalLockName())) {
        ui::ShowMessage("PROGRAM SU AN CALISMAKTA");
        return 0;
    }
    NewFvorka1(Fvorka1, nullptr);
    ui::Application::Run(*Fvorka1->Form);
    delete Fvorka1;
    Fvorka1 = nullptr;
    return 0;
}
