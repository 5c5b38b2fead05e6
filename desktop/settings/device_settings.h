#pragma once
// OSX.txt: the target device (digit and printer margin on line 1, then the Windows CE drive and
// folder, the Android drive letter and folder).
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

inline constexpr const char* kDeviceFile = "OSX.txt";

struct DeviceSettings {
    std::string digit = "1";   // "1" Windows CE, "2" Android
    std::string margin = "0";  // printer left margin as typed
    std::string ceDrive, ceFolder, androidDrive, androidFolder;
};

// The drives the combo boxes offer.
const std::vector<std::string>& DeviceDrives();

// Writes the default file ("1", "MOBIL", "\VORKA\", "Z", "\DCIM\") when it is missing.
void EnsureDeviceFile(std::string_view path);
// OSX_OKU's reading: line 1 trimmed, its first character the digit ("1" when empty), characters 3-7
// trimmed the margin ("0" when empty); lines 2-5 trimmed; an Android drive "MOBIL" becomes "Z" and an
// Android folder "\VORKA\" becomes "\DCIM\".
DeviceSettings ReadDeviceSettings(std::string_view path);
void WriteDeviceSettings(std::string_view path, const DeviceSettings& s);

// The margin as a whole number; false for a text that is not one.
bool MarginValue(std::string_view margin, int& value);

}  // namespace desktop
