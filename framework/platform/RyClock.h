#pragma once

#include <cstdint>

// Millisecond time and sleeping, behind an interface so that the frame pacing can be driven
// by a fake clock in tests. Times are uint32 milliseconds that wrap after about 49.7 days;
// keep every difference in uint32 arithmetic so that the wrap is harmless.
class RyClock {
public:
    virtual ~RyClock() = default;
    virtual uint32_t NowMs() = 0;
    virtual void SleepMs(uint32_t ms) = 0;
};
