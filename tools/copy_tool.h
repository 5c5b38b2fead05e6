#pragma once
// What the two copy tool stand-ins share: their paths are program paths of the desktop side, so
// "C:\Vorka\giden\..." reaches the drive root, "dev:\..." the device folder ($QESP_DEVICE) and
// "Z:\..." an Android drive ($QESP_DRIVE_Z), exactly as the desktop itself maps them.
#include <string>
#include <vector>

namespace copytool {

// Copies one file over the target, which takes the new bytes only whole (see files::CopyOver). The
// target's folder must exist: a missing folder is a device that is not there. Returns the process exit
// code (2 no source, 3 no drive or folder, 4 the copy failed) and on failure writes a line to stderr that
// ends with the system's reason.
int CopyOne(const std::string& tool, const std::string& src, const std::string& dst);

// Arguments without the switches ("/S/Y/K", "/y"): Windows tools take them anywhere on the line.
std::vector<std::string> PlainArguments(int argc, char** argv);

}  // namespace copytool
