#pragma once
// Whether a typed server address can name a host at all, before anything is dialled.
#include <string>

namespace net {

// A dotted IPv4 address (four numbers 0-255), an IPv6 address, or a host name of letters, digits and
// hyphens in dot-separated labels (not all of them numbers). "", ".", "1.2.3" and "300.1.1.1" are not.
bool IsUsableHost(const std::string& host);

}  // namespace net
