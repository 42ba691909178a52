#include "framework/platform/RySystemClock.h"

#include <cerrno>
#include <ctime>

RySystemClock& RySystemClock::GetInstance()
{
    static RySystemClock instance;
    return instance;
}

uint32_t RySystemClock::TimeMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Unsigned 64-bit first, then the deliberate truncation to 32 bits.
    const uint64_t ms = static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
    return static_cast<uint32_t>(ms);
}

uint32_t RySystemClock::NowMs()
{
    return TimeMs();
}

void RySystemClock::SleepMs(uint32_t ms)
{
    timespec request{};
    request.tv_sec = static_cast<time_t>(ms / 1000u);
    request.tv_nsec = static_cast<long>(ms % 1000u) * 1000000L;
    timespec remaining{};
    // A signal must not cut a frame short.
    while (nanosleep(&request, &remaining) == -1 && errno == EINTR) {
        request = remaining;
    }
}
