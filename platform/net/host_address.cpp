#include "platform/net/host_address.h"

#include <arpa/inet.h>

#include <cctype>

namespace net {

namespace {

bool IsIPv4(const std::string& s) {
    in_addr a{};
    return ::inet_pton(AF_INET, s.c_str(), &a) == 1;
}

bool IsIPv6(const std::string& s) {
    in6_addr a{};
    return ::inet_pton(AF_INET6, s.c_str(), &a) == 1;
}

// Host-name labels: 1 to 63 letters, digits or hyphens, no hyphen at either end; a final dot is allowed.
bool IsHostName(const std::string& s) {
    std::string name = s;
    if (!name.empty() && name.back() == '.') name.pop_back();
    if (name.empty() || name.size() > 253) return false;
    bool all_numeric = true;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('.', start);
        if (end == std::string::npos) end = name.size();
        const size_t len = end - start;
        if (len == 0 || len > 63) return false;
        if (name[start] == '-' || name[end - 1] == '-') return false;
        for (size_t i = start; i < end; ++i) {
            const unsigned char c = static_cast<unsigned char>(name[i]);
            if (!std::isalnum(c) && c != '-') return false;
            if (!std::isdigit(c)) all_numeric = false;
        }
        start = end + 1;
    }
    // Numbers alone are an address, and only a whole dotted IPv4 one is usable.
    return !all_numeric;
}

}  // namespace

bool IsUsableHost(const std::string& host) {
    if (host.empty()) return false;
    if (host.find(':') != std::string::npos) return IsIPv6(host);
    return IsIPv4(host) || IsHostName(host);
}

}  // namespace net
