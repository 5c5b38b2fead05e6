#pragma once
// Every wait of the programs goes through this clock, so a test can install one that returns at once.
#include <cstdint>
#include <functional>

#include "platform/text/datetime.h"

namespace sys {

class Clock {
public:
    virtual ~Clock();
    virtual uint64_t Ticks() = 0;  // milliseconds since some fixed moment
    virtual void Sleep(uint32_t ms) = 0;
    virtual text::DateTime Now() = 0;  // local time
    // A busy wait that serves the caller between short steps of it (the screen's drawing): the real
    // clock sleeps ms in all, running serve every few milliseconds and at the end; this default sleeps
    // ms at once, then serves once.
    virtual void SleepServing(uint32_t ms, const std::function<void()>& serve);
};

Clock& GetClock();
// nullptr puts the real clock back. The clock is not owned.
void SetClock(Clock* clock);

void Sleep(uint32_t ms);
void SleepServing(uint32_t ms, const std::function<void()>& serve);
uint64_t GetTickCount();
text::DateTime Now();

}  // namespace sys
