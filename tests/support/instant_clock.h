#pragma once
#include <cstdint>
#include <vector>

#include "platform/system/clock.h"

namespace testsupport {

// A clock whose Sleep returns at once: ticks advance by what was asked and every wait is recorded.
class InstantClock : public sys::Clock {
public:
    uint64_t Ticks() override { return ticks; }
    void Sleep(uint32_t ms) override {
        sleeps.push_back(ms);
        ticks += ms;
    }
    text::DateTime Now() override { return now; }

    uint64_t TotalSlept() const {
        uint64_t t = 0;
        for (uint32_t s : sleeps) t += s;
        return t;
    }

    uint64_t ticks = 1000;
    std::vector<uint32_t> sleeps;
    text::DateTime now{2016, 5, 4, 10, 30, 0, 0};
};

// Installs an InstantClock for the scope and puts the real clock back afterwards.
class ScopedInstantClock {
public:
    ScopedInstantClock() { sys::SetClock(&clock); }
    ~ScopedInstantClock() { sys::SetClock(nullptr); }
    ScopedInstantClock(const ScopedInstantClock&) = delete;
    ScopedInstantClock& operator=(const ScopedInstantClock&) = delete;
    InstantClock* operator->() { return &clock; }
    InstantClock clock;
};

}  // namespace testsupport
