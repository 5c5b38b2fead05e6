#pragma once
// Windows-style program paths mapped to folders of this machine.
//
// Desktop side:
//   "C:\..." or "\..."   the drive root: $QESP_DRIVE, by default the start folder.
//   "X:\..." (X not C)   an Android drive: $QESP_DRIVE_X; unset or empty means the drive is missing.
//   "dev:\..."           the device side of the copy tool: $QESP_DEVICE, else $VORKA_DEVICE, else the current folder.
//   relative             relative to the current folder.
// Terminal side:
//   "\..."               the device root: $VORKA_DEVICE, by default the current folder.
//   "\\host\share\..."   the office share: $VORKA_SHARE, by default <device root>/share (either side).
// Both sides: a path already absolute here ("/...") is kept.
//
// The desktop's start folder text (BAS_DIZIN) is "C:" followed by the start folder's place relative to the
// drive root ("C:" alone when they are the same folder), so that the programs' own rule "the drive is the
// first two characters of the start folder" gives "C:" and BAS_DIZIN + "\birim001.txt" maps back into the
// start folder.
//
// After the root, every component that exists is found without regard to ASCII case, as Windows does;
// a component that does not exist keeps the case the program wrote. A missing drive maps to an empty
// path, on which every operation of this library fails.
#include <string>
#include <string_view>

namespace files {

enum class Side { Desktop, Terminal };

// Sets the side and captures the start folder (the current folder now).
void SetSide(Side side);
Side CurrentSide();

// The current folder when SetSide was last called, or at the first use.
std::string StartDir();
// The desktop's start folder as the program sees it (see above).
std::string StartDirText();
// The pseudo drive of the desktop's start folder: "C:".
std::string CurrentDrive();

std::string DriveRoot();
std::string DeviceRoot();
std::string DeviceCopyRoot();
// Empty when the drive is missing.
std::string AndroidDriveRoot(char letter);
std::string ShareRoot();

// The path on this machine for a program path; empty when it names a missing drive.
std::string MapPath(std::string_view programPath);

}  // namespace files
