#pragma once

#include <cstdint>

class RyClock;

// The fixed-rate part of the main loop: sleeps away what is left of the frame budget and
// measures the achieved frame rate about every 500 ms.
class FramePacer {
public:
    // Starts the bookkeeping: the rate window and the first frame begin now.
    void Start(RyClock& clock);
    // Ends the frame: sleeps until 1000 / fpsLimit ms (integer division) have passed since
    // the frame began (unless sleeping is off), updates measuredFps when at least 500 ms
    // lie between the rate window's start and this frame's start, and begins the next frame.
    // Returns the milliseconds it slept (or would have slept).
    uint32_t EndFrame(RyClock& clock, int fpsLimit, bool sleep, int& measuredFps);

    // What is left of the budget at `now`; 0 when the frame took the whole budget or more.
    // Differences are unsigned 32-bit, so a clock wrap between frameStart and now is harmless.
    static uint32_t SleepTime(uint32_t frameStart, uint32_t now, int fpsLimit);

    uint32_t FrameStart() const { return frameStart; }

private:
    uint32_t baseTime = 0;
    uint32_t frameCount = 0;
    uint32_t frameStart = 0;
};
