#include "app/FramePacer.h"

#include "framework/platform/RyClock.h"

namespace {
// The rate is recomputed when the window reaches this length.
constexpr uint32_t kMeasureIntervalMs = 500;
}  // namespace

void FramePacer::Start(RyClock& clock)
{
    baseTime = clock.NowMs();
    frameCount = 0;
    frameStart = clock.NowMs();
}

uint32_t FramePacer::SleepTime(uint32_t frameStart, uint32_t now, int fpsLimit)
{
    // A limit of 0 or less would divide by zero: it means "no limit".
    if (fpsLimit <= 0) {
        return 0;
    }
    const uint32_t budget = 1000u / static_cast<uint32_t>(fpsLimit);
    const uint32_t elapsed = now - frameStart;
    return elapsed < budget ? budget - elapsed : 0;
}

uint32_t FramePacer::EndFrame(RyClock& clock, int fpsLimit, bool sleep, int& measuredFps)
{
    const uint32_t now = clock.NowMs();
    const uint32_t sleepMs = SleepTime(frameStart, now, fpsLimit);
    if (sleep && sleepMs > 0) {
        clock.SleepMs(sleepMs);
    }

    // The rate uses the frame's start time, not the time after the sleep.
    ++frameCount;
    const uint32_t window = frameStart - baseTime;
    if (static_cast<double>(window) >= kMeasureIntervalMs) {
        measuredFps = static_cast<int>(frameCount * 1000u / window);
        baseTime = frameStart;
        frameCount = 0;
    }

    frameStart = clock.NowMs();
    return sleepMs;
}
