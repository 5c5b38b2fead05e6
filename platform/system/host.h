#pragma once
#include <optional>
#include <string>

namespace sys {

std::string HostName();
// The first IPv4 address of the host name lookup as "%d.%d.%d.%d"; none when the lookup fails.
std::optional<std::string> FirstIPv4();

}  // namespace sys
