// The clock, the host lookup and the soft input panel.
#include <gtest/gtest.h>

#include <regex>

#include "platform/system/clock.h"
#include "platform/system/host.h"
#include "platform/system/sip.h"
#include "tests/support/instant_clock.h"

TEST(Clock, AnInstalledClockTakesEveryWaitAndTheRealOneComesBack) {
    {
        testsupport::ScopedInstantClock clock;
        uint64_t before = sys::GetTickCount();
        sys::Sleep(15000);
        sys::Sleep(4000);
        EXPECT_EQ(clock->sleeps, (std::vector<uint32_t>{15000, 4000}));
        EXPECT_EQ(sys::GetTickCount() - before, 19000u);
        EXPECT_EQ(sys::Now().Year, 2016);
    }
    uint64_t before = sys::GetTickCount();
    sys::Sleep(20);
    EXPECT_GE(sys::GetTickCount() - before, 20u);
    EXPECT_GE(sys::Now().Year, 2024);
}

TEST(Host, NameAndAddress) {
    EXPECT_FALSE(sys::HostName().empty());
    if (auto ip = sys::FirstIPv4()) {
        EXPECT_TRUE(std::regex_match(*ip, std::regex(R"(\d+\.\d+\.\d+\.\d+)"))) << *ip;
    }
}

TEST(SoftInputPanel, ObserverHearsEveryChange) {
    std::vector<bool> seen;
    sys::SetSipObserver([&](bool shown) { seen.push_back(shown); });
    sys::SipShowIM(true);
    EXPECT_TRUE(sys::SipShown());
    sys::SipShowIM(false);
    sys::SetSipObserver(nullptr);
    sys::SipShowIM(true);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    sys::SipShowIM(false);
}
