// The print room's screen: its messages as information boxes, its pause drawn on the screen, and the
// busy sign while the port prints.
#include "handheld/sales/print_screen.h"

#include "handheld/print/print_screen.h"
#include "platform/ui/application.h"
#include "platform/ui/message.h"

void InstallPrintScreen() {
    handheld_print::SetPrintScreen({
        .info = [](const std::string& message) { ui::ShowInformation(message); },
        .wait = [](std::uint32_t ms) { ui::Application::WaitWithoutInput(ms); },
        .sign = [](const std::string& text) -> std::shared_ptr<void> { return std::make_shared<ui::BusySign>(text); },
    });
}
