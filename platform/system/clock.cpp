#include "platform/system/clock.h"

#include <sys/time.h>
#include <time.h>

#include <algorithm>
#include <cerrno>

namespace sys {

Clock::~Clock() = default;

void Clock::SleepServing(uint32_t ms, const std::function<void()>& serve) {
    Sleep(ms);
    if (serve) serve();
}

namespace {

class RealClock : public Clock {
public:
    uint64_t Ticks() override {
        timespec ts;
        clock_gettime(CLOCK_MONOTONIC, &ts);
        return uint64_t(ts.tv_sec) * 1000 + uint64_t(ts.tv_nsec) / 1000000;
    }
    void Sleep(uint32_t ms) override {
        timespec ts{time_t(ms / 1000), long(ms % 1000) * 1000000L};
        while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
        }
    }
    void SleepServing(uint32_t ms, const std::function<void()>& serve) override {
        // The time serve takes counts towards the wait.
        constexpr uint64_t kStep = 15;
        const uint64_t end = Ticks() + ms;
        for (uint64_t now = Ticks(); now < end; now = Ticks()) {
            Sleep(static_cast<uint32_t>(std::min(kStep, end - now)));
            if (serve) serve();
        }
    }
    text::DateTime Now() override {
        timeval tv;
        gettimeofday(&tv, nullptr);
        time_t secs = tv.tv_sec;
        tm local;
        localtime_r(&secs, &local);
        text::DateTime dt;
        dt.Year = local.tm_year + 1900;
        dt.Month = local.tm_mon + 1;
        dt.Day = local.tm_mday;
        dt.Hour = local.tm_hour;
        dt.Minute = local.tm_min;
        dt.Second = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second is no valid TDateTime
        dt.MSec = int(tv.tv_usec / 1000);
        return dt;
    }
};

RealClock g_real;
Clock* g_clock = &g_real;

}  // namespace

Clock& GetClock() { return *g_clock; }
void SetClock(Clock* clock) { g_clock = clock ? clock : &g_real; }
void Sleep(uint32_t ms) { g_clock->Sleep(ms); }
void SleepServing(uint32_t ms, const std::function<void()>& serve) { g_clock->SleepServing(ms, serve); }
uint64_t GetTickCount() { return g_clock->Ticks(); }
text::DateTime Now() { return g_clock->Now(); }

}  // namespace sys
