#include "platform/system/sip.h"

namespace sys {

namespace {
bool g_shown = false;
std::function<void(bool)>& Observer() {
    static std::function<void(bool)> o;
    return o;
}
}  // namespace

void SipShowIM(bool show) {
    g_shown = show;
    if (Observer()) Observer()(show);
}

bool SipShown() { return g_shown; }

void SetSipObserver(std::function<void(bool)> observer) { Observer() = std::move(observer); }

}  // namespace sys
