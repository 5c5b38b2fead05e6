#include "desktop/forms/program.h"

#include "desktop/forms/dm.h"
#include "desktop/forms/fvund1.h"
#include "platform/files/paths.h"
#include "platform/system/single_instance.h"
#include "platform/text/encoding.h"
#include "platform/text/format.h"
#include "platform/ui/application.h"
#include "platform/ui/message.h"

QespProgram::QespProgram() = default;
QespProgram::~QespProgram() {
    // The window goes before the data module, as the program ends.
    Fvund1.reset();
    DM.reset();
}

std::unique_ptr<QespProgram> StartQesp() {
    // The lock stays held for the life of the process.
    if (!sys::CreateNamedMutex("qespw")) {
        ui::ShowMessage(text::W("Program şu an çalışmakta."));
        return nullptr;
    }
    files::SetSide(files::Side::Desktop);
    ui::Application::UseDesktopRules();
    ui::Application::SetTitle("Qesp");
    text::Settings() = text::DesktopSettings();
    auto p = std::make_unique<QespProgram>();
    p->Fvund1 = std::make_unique<TFvund1>();
    p->DM = std::make_unique<TDM>();
    return p;
}

int RunQesp() {
    std::unique_ptr<QespProgram> p = StartQesp();
    if (!p) return 0;
    ui::Application::Run(*p->Fvund1);
    return 0;
}
