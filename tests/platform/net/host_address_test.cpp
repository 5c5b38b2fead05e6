// Which typed server addresses name a host at all.
#include "platform/net/host_address.h"

#include <gtest/gtest.h>

namespace {

TEST(HostAddress, AddressesAndNamesAreUsableDotsAndBrokenNumbersAreNot) {
    for (const char* usable : {"127.0.0.1", "192.168.1.100", "::1", "fe80::1", "localhost", "ofis-pc",
                               "office.example.", "host1.lan", "0.0.0.0"})
        EXPECT_TRUE(net::IsUsableHost(usable)) << usable;
    for (const char* unusable : {"", ".", "..", "1.2.3", "300.1.1.1", "127.0.0.1.", "-ofis", "ofis-", "a..b",
                                 "ofis pc", "::g", "127.0.0.1:3308", "1.2.3.4.5"})
        EXPECT_FALSE(net::IsUsableHost(unusable)) << unusable;
}

}  // namespace
