#pragma once
// The terminal's soft input panel (on-screen keyboard). The state lives here; the screen host shows it.
#include <functional>

namespace sys {

void SipShowIM(bool show);
bool SipShown();
// Told of every change; an empty function removes the observer.
void SetSipObserver(std::function<void(bool)> observer);

}  // namespace sys
