#include "desktop/settings/server_wait.h"

#include "platform/files/file_ops.h"
#include "platform/files/text_file.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"

namespace desktop {

std::optional<unsigned> ReadServerWait(std::string_view path) {
    if (!files::FileExists(path)) return std::nullopt;
    try {
        const std::vector<std::string> lines = files::ReadLines(path);
        long long seconds = 0;
        if (lines.empty() || !text::TryStrToInt(text::Trim(lines.front()), seconds)) return std::nullopt;
        if (seconds < 1 || seconds > kLongestServerWait) return std::nullopt;
        return static_cast<unsigned>(seconds);
    } catch (const files::EInOutError&) {
        return std::nullopt;
    }
}

}  // namespace desktop
