#include "desktop/settings/device_settings.h"

#include "platform/files/file_ops.h"
#include "platform/files/text_file.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"

namespace desktop {

const std::vector<std::string>& DeviceDrives() {
    static const std::vector<std::string> drives{"MOBIL", "T", "U", "V", "Y", "Z"};
    return drives;
}

void EnsureDeviceFile(std::string_view path) {
    if (!files::FileExists(path)) files::WriteLines(path, {"1", "MOBIL", "\\VORKA\\", "Z", "\\DCIM\\"});
}

DeviceSettings ReadDeviceSettings(std::string_view path) {
    std::vector<std::string> lines = files::ReadLines(path);
    lines.resize(5);
    DeviceSettings s;
    std::string first = text::Trim(lines[0]);
    s.digit = first.empty() ? "1" : first.substr(0, 1);
    s.margin = text::Trim(text::Copy(first, 3, 5));
    if (s.margin.empty()) s.margin = "0";
    s.ceDrive = text::Trim(lines[1]);
    s.ceFolder = text::Trim(lines[2]);
    s.androidDrive = text::Trim(lines[3]);
    s.androidFolder = text::Trim(lines[4]);
    if (s.androidDrive == "MOBIL") s.androidDrive = "Z";
    if (s.androidFolder == "\\VORKA\\") s.androidFolder = "\\DCIM\\";
    return s;
}

void WriteDeviceSettings(std::string_view path, const DeviceSettings& s) {
    files::WriteLines(path, {s.digit + " " + s.margin, s.ceDrive, s.ceFolder, s.androidDrive, s.androidFolder});
}

bool MarginValue(std::string_view margin, int& value) { return text::TryStrToInt(text::Trim(margin), value); }

}  // namespace desktop
