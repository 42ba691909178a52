#pragma once

#include "framework/platform/RyClock.h"

// The real clock: milliseconds since boot from CLOCK_MONOTONIC, truncated to uint32 so it
// wraps exactly like the Windows multimedia timer the game's timing was written for.
class RySystemClock : public RyClock {
public:
    static RySystemClock& GetInstance();

    uint32_t NowMs() override;
    void SleepMs(uint32_t ms) override;

    // The same reading without an instance (for seeding the random generator).
    static uint32_t TimeMs();
};
