#include "handheld/screen/screen.h"

#include <cstdint>

#include "handheld/day/day_messages.h"
#include "handheld/print/print_screen.h"
#include "platform/system/sip.h"
#include "platform/text/format.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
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

void StoreFailed(const std::exception& cause, const DaySettings& ayar) {
    ui::ShowMessage(StoreFailedText(cause, ayar));
}

void NumberField(ui::Edit& e, NumberKind kind, bool negative) {
    ui::NumberRule rule;
    rule.decimals = kind != NumberKind::Whole;
    rule.negative = negative;
    int length = 0;
    switch (kind) {
        case NumberKind::Whole:
            length = 10;
            rule.limit = INT32_MAX;  // the column's 32 bits
            rule.tooLarge = [](ui::Edit&) { TooLarge("SAYI", INT32_MAX); };
            break;
        case NumberKind::Quantity: length = 13; break;  // a scanned EAN-13 code, cleared by the line entry
        case NumberKind::Price: length = 13; break;     // six digits and six decimals
        case NumberKind::Amount: length = 14; break;    // the largest line amount and its cents
        case NumberKind::Percent: length = 6; break;
    }
    e.SetNumberRule(rule);
    e.SetMaxLength(length);
}

std::string TooLargeText(const std::string& what, double limit) {
    return what + " COK BUYUK  >>  EN FAZLA  " + text::FloatToStr(limit, text::TerminalSettings());
}

void TooLarge(const std::string& what, double limit) { ui::ShowMessage(TooLargeText(what, limit)); }

void TooSmall(const std::string& what, double least) {
    ui::ShowMessage(what + " COK KUCUK  >>  EN AZ  " + text::FloatToStr(least, text::TerminalSettings()));
}

}  // namespace handheld_screen
