#pragma once
// What a printout shows and how it waits between lines: the screens give it (SetPrintScreen), the print
// room itself shows nothing. Without a screen given, messages go nowhere and the pause is the clock's.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace handheld_print {

struct PrintScreen {
    std::function<void(const std::string&)> info;  // an information box (print failures, "OLUSTURULDU")
    std::function<void(std::uint32_t ms)> wait;    // the pause after a line, the screen drawn meanwhile
    // The busy sign with the text until the returned handle is freed.
    std::function<std::shared_ptr<void>(const std::string&)> sign;
};

void SetPrintScreen(PrintScreen screen);

// Information box of the screen given (print messages and confirmations).
void PrintInfo(const std::string& message);
// The pause after a printed line on the port.
void PrintPause(std::uint32_t ms);

}  // namespace handheld_print
