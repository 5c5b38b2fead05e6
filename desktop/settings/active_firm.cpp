#include "desktop/settings/active_firm.h"

#include <vector>

#include "desktop/settings/firm_table.h"
#include "platform/files/file_ops.h"
#include "platform/files/text_file.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"

namespace desktop {

std::string FirmLabel(int no, std::string_view name) {
    return text::PadLeft(text::IntToStr(no), 3, '0') + " " + std::string(name);
}

void ApplyConnectionDefaults(ActiveFirm& firm) {
    if (firm.server.empty()) firm.server = kLoopback;
    if (firm.user.empty()) firm.user = "root";
}

std::optional<ActiveFirm> ReadActiveFirm(std::string_view path) {
    if (!files::FileExists(path)) return std::nullopt;
    std::vector<std::string> lines = files::ReadLines(path);
    lines.resize(5);
    ActiveFirm f;
    int no = 0;
    f.no = text::TryStrToInt(text::Trim(text::Copy(lines[0], 1, 3)), no) ? no : 1;
    f.name = text::Trim(text::Copy(lines[0], 5, 40));
    f.db = text::Trim(lines[1]);
    f.server = text::Trim(lines[2]);
    f.user = text::Trim(lines[3]);
    f.password = text::Trim(lines[4]);
    return f;
}

void WriteActiveFirm(std::string_view path, const ActiveFirm& f) {
    files::WriteLines(path, {FirmLabel(f.no, f.name), f.db, f.server, f.user, f.password},
                      files::Permissions::OwnerOnly);
}

}  // namespace desktop
