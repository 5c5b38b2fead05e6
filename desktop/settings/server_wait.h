#pragma once
// How long the desktop waits for the business server. It is a setting: the file Rbekleme.txt in the start
// folder (optional, never written by the program), line 1 the seconds a statement may wait for the server
// to take it and to answer, a whole number from 1 to 3600. Without it, or for another value, the
// connection's default holds.
#include <optional>
#include <string_view>

namespace desktop {

inline constexpr const char* kServerWaitFile = "Rbekleme.txt";
inline constexpr unsigned kLongestServerWait = 3600;

// The seconds of the file; none when it is missing, unreadable or its first line is no such number.
std::optional<unsigned> ReadServerWait(std::string_view path);

}  // namespace desktop
