#include "platform/files/paths.h"
#include "platform/qt/host.h"
#include "platform/text/encoding.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"

// The upload client's window; its controls and the upload come with the upload client's own work.
int main(int argc, char** argv) {
    return qt::RunApplication(argc, argv, [] {
        files::SetSide(files::Side::Terminal);
        ui::Application::UseTerminalRules();
        ui::Form f("Form1");
        f.SetCaption("vorkaterm");
        f.SetBounds(0, 0, 240, 320);
        ui::Application::Run(f);
    });
}
