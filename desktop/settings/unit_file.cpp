#include "desktop/settings/unit_file.h"

#include <vector>

#include "platform/files/file_ops.h"
#include "platform/files/text_file.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"

namespace desktop {

UnitFields NoUnit() { return {"0", "0", "", "0", "0", "0", "0"}; }

std::string UnitFilePath(std::string_view basDizin, int firmNo) {
    return std::string(basDizin) + "\\birim" + text::PadLeft(text::IntToStr(firmNo), 3, '0') + ".txt";
}

std::optional<UnitFields> ReadUnitFile(std::string_view path) {
    if (!files::FileExists(path)) return std::nullopt;
    std::vector<std::string> lines = files::ReadLines(path);
    lines.resize(7);
    UnitFields f;
    for (size_t i = 0; i < f.size(); ++i) f[i] = text::Trim(lines[i]);
    return f;
}

void WriteUnitFile(std::string_view path, const UnitFields& fields) {
    files::DeleteFile(path);
    if (UnitNumber(fields) == 0) return;
    files::WriteLines(path, std::vector<std::string>(fields.begin(), fields.end()));
}

CleanNumber TutHES(std::string_view s, char grouping) {
    std::string kept;
    for (char c : text::Trim(s))
        if ((c == '.' || c == ',' || c == '-' || (c >= '0' && c <= '9')) && c != grouping) kept += c;
    CleanNumber n;
    if (kept.empty()) return n;
    n.value = text::StrToFloat(kept, text::DesktopSettings());
    n.text = kept;
    return n;
}

UnitFields CleanUnitFields(const UnitFields& in, char grouping) {
    UnitFields out = in;
    double unit = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        if (i == 2) {
            out[i] = text::Trim(in[i]);
            continue;
        }
        double v = TutHES(in[i], grouping).value;
        out[i] = text::FormatFloat(i < 2 ? "#0" : "#######0", v, text::DesktopSettings());
        if (i == 0) unit = text::StrToFloat(out[0], text::DesktopSettings());
    }
    // Compared as a number: a unit too wide for an integer must become "1" as well, not read as no unit.
    if (unit > 10) out[0] = "1";
    return out;
}

int UnitNumber(const UnitFields& fields) {
    int v = 0;
    return text::TryStrToInt(text::Trim(fields[0]), v) ? v : 0;
}

}  // namespace desktop
