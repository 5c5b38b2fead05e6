#pragma once
// Every wait of the programs goes through this clock, so a test can install one that returns at once.
#include <cstdint>

#include "platform/text/datetime.h"

namespace sys {

class Clock {
public:
    virtual ~Clock();
    virtual uint64_t Ticks() = 0;  // milliseconds since some fixed moment
    virtual void Sleep(uint32_t ms) = 0;
    virtual text::DateTime Now() = 0;  // local time
};

Clock& GetClock();
// nullptr puts the real clock back. The clock is not owned.
void SetClock(Clock* clock);

void Sleep(uint32_t ms);
uint64_t GetTickCount();
text::DateTime Now();

}  // namespace sys
