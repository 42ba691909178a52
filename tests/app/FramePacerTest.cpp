#include <gtest/gtest.h>

#include <vector>

#include "app/FramePacer.h"
#include "framework/platform/RyClock.h"

namespace {
// Time stands still except when the game sleeps or a test lets a frame's work pass.
class FakeClock : public RyClock {
public:
    uint32_t NowMs() override { return now; }
    void SleepMs(uint32_t ms) override
    {
        sleeps.push_back(ms);
        now += ms;
    }
    uint32_t now = 0;
    std::vector<uint32_t> sleeps;
};
}  // namespace

TEST(FramePacer, SleepsWhatIsLeftOfTheSixteenMillisecondBudget)
{
    struct Case {
        uint32_t frameStart;
        uint32_t now;
        int fpsLimit;
        uint32_t expected;
    };
    const Case cases[] = {
        {1000, 1010, 60, 6},  // budget 1000 / 60 = 16
        {1000, 1000, 60, 16},
        {1000, 1015, 60, 1},
        {1000, 1016, 60, 0},
        {1000, 1040, 60, 0},                // a slow frame is not caught up
        {0xFFFFFFFAu, 0x00000004u, 60, 6},  // the clock wrapped during the frame: 10 ms
        {0xFFFFFFF0u, 0x00000020u, 60, 0},  // 48 ms across the wrap, not 49 days to go
        {1000, 1010, 30, 23},               // 1000 / 30 = 33
        {1000, 1010, 0, 0},                 // no limit rather than a division by zero
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FramePacer::SleepTime(c.frameStart, c.now, c.fpsLimit), c.expected)
            << "start " << c.frameStart << ", now " << c.now << ", limit " << c.fpsLimit;
    }
}

TEST(FramePacer, EndFrameSleepsOnTheClockAndStartsTheNextFrameAfterTheSleep)
{
    FakeClock clock;
    clock.now = 0xFFFFFFFCu;  // four milliseconds before the wrap
    FramePacer pacer;
    pacer.Start(clock);
    int measuredFps = 0;

    clock.now += 10;  // the frame's work
    EXPECT_EQ(pacer.EndFrame(clock, 60, true, measuredFps), 6u);
    EXPECT_EQ(pacer.FrameStart(), 0xFFFFFFFCu + 16u);

    clock.now += 40;
    EXPECT_EQ(pacer.EndFrame(clock, 60, true, measuredFps), 0u);
    EXPECT_EQ(clock.sleeps, std::vector<uint32_t>{6});

    // With sleeping off the frame still knows what it would have slept.
    clock.now += 3;
    EXPECT_EQ(pacer.EndFrame(clock, 60, false, measuredFps), 13u);
    EXPECT_EQ(clock.sleeps.size(), 1u);
    EXPECT_EQ(measuredFps, 0);  // no 500 ms window yet
}

// Frames of exactly 16 ms: each window of the rate measure holds 32 frames in 512 ms.
TEST(FramePacer, MeasuresSixtyTwoFramesPerSecondForSixteenMillisecondFrames)
{
    FakeClock clock;
    FramePacer pacer;
    pacer.Start(clock);
    int measuredFps = 0;
    for (int frame = 0; frame < 200; ++frame) {
        clock.now += 5;  // cheap frames; the cap fills the rest
        pacer.EndFrame(clock, 60, true, measuredFps);
        if (frame == 31) {
            EXPECT_EQ(measuredFps, 0) << "the first window closes only once 500 ms have passed";
        }
    }
    EXPECT_EQ(measuredFps, 62);
}

TEST(FramePacer, SlowFramesLowerTheMeasuredRate)
{
    FakeClock clock;
    FramePacer pacer;
    pacer.Start(clock);
    int measuredFps = 0;
    for (int frame = 0; frame < 100; ++frame) {
        clock.now += 40;
        EXPECT_EQ(pacer.EndFrame(clock, 60, true, measuredFps), 0u);
    }
    EXPECT_TRUE(clock.sleeps.empty());
    EXPECT_EQ(measuredFps, 25);  // 13 frames in 520 ms
}
