#pragma once
// Numbers as the terminal writes and reads them: decimal ".", grouping ",", whatever the program-wide
// settings were changed to. The handheld routines look for "." in formatted text, so they rely on it.
#include <string>
#include <string_view>

#include "platform/text/format.h"

namespace handheld_document {

inline std::string FF(std::string_view pattern, double value) {
    return text::FormatFloat(pattern, value, text::TerminalSettings());
}

}  // namespace handheld_document
