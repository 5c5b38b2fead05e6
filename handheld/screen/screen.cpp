#include "handheld/screen/screen.h"

#include "handheld/day/day_messages.h"
#include "handheld/print/print_screen.h"
#include "platform/system/sip.h"
#include "platform/ui/application.h"
#include "platform/ui/message.h"

namespace handheld_screen {

void SIP_AC() {
    // Switched on and, when that succeeded, off again: the panel ends hidden.
    sys::SipShowIM(true);
    sys::SipShowIM(false);
}

void SIP_KAPAT() {
    sys::SipShowIM(false);
    sys::SipShowIM(true);
}

void InstallPrintScreen() {
    handheld_print::SetPrintScreen({
        .info = [](const std::string& message) { ui::ShowInformation(message); },
        .wait = [](std::uint32_t ms) { ui::Application::WaitWithoutInput(ms); },
        .sign = [](const std::string& text) -> std::shared_ptr<void> { return std::make_shared<ui::BusySign>(text); },
    });
}

void StoreFailed(const std::exception& cause, const TGunAyarlari& ayar) {
    ui::ShowMessage(StoreFailedText(cause, ayar));
}

}  // namespace handheld_screen
