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

// A busy wait of the real clock serves the screen every few milliseconds, and all of it takes the time asked.
TEST(Clock, ABusyWaitServesAllAlongAndLastsWhatWasAsked) {
    int served = 0;
    const uint64_t before = sys::GetTickCount();
    sys::SleepServing(90, [&] { ++served; });
    const uint64_t took = sys::GetTickCount() - before;
    EXPECT_GE(took, 90u);
    EXPECT_LT(took, 1000u);
    EXPECT_GE(served, 4) << "served in steps, not once at the end";

    testsupport::ScopedInstantClock clock;
    served = 0;
    sys::SleepServing(110, [&] { ++served; });
    EXPECT_EQ(clock->sleeps, std::vector<uint32_t>{110}) << "a test's clock sees the wait as one";
    EXPECT_EQ(served, 1);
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
