#include "platform/system/host.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cstdio>

namespace sys {

std::string HostName() {
    char buf[256] = {};
    if (gethostname(buf, sizeof buf - 1) != 0) return {};
    return buf;
}

std::optional<std::string> FirstIPv4() {
    std::string host = HostName();
    if (host.empty()) return std::nullopt;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* res = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &res) != 0 || !res) return std::nullopt;
    const auto* sin = reinterpret_cast<const sockaddr_in*>(res->ai_addr);
    const auto* b = reinterpret_cast<const unsigned char*>(&sin->sin_addr.s_addr);
    char out[32];
    std::snprintf(out, sizeof out, "%d.%d.%d.%d", b[0], b[1], b[2], b[3]);
    freeaddrinfo(res);
    return std::string(out);
}

}  // namespace sys
