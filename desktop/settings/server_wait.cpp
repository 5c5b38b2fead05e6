#include "desktop/settings/server_wait.h"

#include "platform/files/file_ops.h"
#include "platform/files/text_file.h"
#include "platform/text/strings.h"

namespace desktop {

std::optional<unsigned> ReadServerWait(std::string_view path) {
    if (!files::FileExists(path)) return std::nullopt;
    try {
        const std::vector<std::string> lines = files::ReadLines(path);
        if (lines.empty()) return std::nullopt;
        // Decimal digits only: the number reader would take "$10" and "0x10" as sixteen.
        const std::string digits = text::Trim(lines.front());
        if (digits.empty() || digits.size() > 9) return std::nullopt;  // no overflow below
        unsigned seconds = 0;
        for (const char c : digits) {
            if (c < '0' || c > '9') return std::nullopt;
            seconds = seconds * 10 + static_cast<unsigned>(c - '0');
        }
        if (seconds < 1 || seconds > kLongestServerWait) return std::nullopt;
        return seconds;
    } catch (const files::EInOutError&) {
        return std::nullopt;
    }
}

}  // namespace desktop
