#include "desktop/settings/access_codes.h"

#include <algorithm>

#include "platform/files/file_ops.h"
#include "platform/files/text_file.h"
#include "platform/text/strings.h"

namespace desktop {

std::vector<std::string> DefaultAccessCodes() { return {"QTZ", "QT918", "QTW"}; }

std::vector<std::string> ReadAccessCodes(std::string_view path) {
    std::vector<std::string> codes;
    if (files::FileExists(path)) {
        try {
            for (const std::string& line : files::ReadLines(path)) {
                std::string code = text::UpperCase(text::Trim(line));
                if (!code.empty()) codes.push_back(code);
            }
        } catch (const files::EInOutError&) {
            codes.clear();
        }
    }
    return codes.empty() ? DefaultAccessCodes() : codes;
}

bool AccessCodeAccepted(std::string_view typed, const std::vector<std::string>& codes) {
    std::string t = text::UpperCase(text::Trim(typed));
    return !t.empty() && std::find(codes.begin(), codes.end(), t) != codes.end();
}

}  // namespace desktop
