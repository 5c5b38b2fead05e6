#pragma once
// The access codes that reset the import window's saved choices. They are a setting: the file
// Ryetki.txt in the start folder, one code per line, replaces the built-in defaults QTZ, QT918, QTW.
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

inline constexpr const char* kAccessCodeFile = "Ryetki.txt";

std::vector<std::string> DefaultAccessCodes();
// The codes of the file, trimmed and in upper case, blank lines skipped; the defaults when the file
// is missing, unreadable or holds no code.
std::vector<std::string> ReadAccessCodes(std::string_view path);
// The typed text, trimmed and in upper case, is one of the codes.
bool AccessCodeAccepted(std::string_view typed, const std::vector<std::string>& codes);

}  // namespace desktop
