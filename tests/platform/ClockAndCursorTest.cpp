/*
 * Checks RySystemClock against the millisecond count of CLOCK_MONOTONIC and its sleep lengths, and
 * RyCursor's hide/show counter and window-relative warp against the cursor state SDL reports. The
 * cursor tests open a real SDL window, so they need a display.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <ctime>

#include "framework/platform/RyCursor.h"
#include "framework/platform/RySystemClock.h"

TEST(RySystemClock, CountsMillisecondsOfTheMonotonicClock)
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Seconds times 1000 plus whole milliseconds of the nanoseconds, cut to 32 bits: 5 s and
    // 2,500,000 ns give 5002.
    const uint32_t expected = static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u + ts.tv_nsec / 1000000);
    const uint32_t now = RySystemClock::GetInstance().NowMs();
    EXPECT_LE(now - expected, 1000u);  // taken right after; unsigned so a wrap cannot fool it
}

TEST(RySystemClock, SleepLastsAtLeastTheAskedTime)
{
    RySystemClock& clock = RySystemClock::GetInstance();
    const uint32_t before = clock.NowMs();
    clock.SleepMs(20);
    // Differences of unsigned readings stay right across a 32-bit wrap.
    EXPECT_GE(clock.NowMs() - before, 20u);
    const uint32_t start = clock.NowMs();
    clock.SleepMs(0);
    // A zero sleep must still return, well within a second.
    EXPECT_LT(clock.NowMs() - start, 1000u);
}

namespace {
class CursorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An ASSERT failing in SetUp skips the test body, so no cursor call runs without a window.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("cursor", 0, 0, 640, 480, SDL_WINDOW_SHOWN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
    }
    void TearDown() override
    {
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        // Leave the counter as we found it.
        while (RyCursor::DisplayCount() < 0) {
            RyCursor::Show(true);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Window* window = nullptr;
};
}  // namespace

// Hiding twice needs two shows before the cursor is back.
TEST_F(CursorTest, ShowKeepsADisplayCounter)
{
    // The counter is shared state, so each test relies on starting at zero.
    ASSERT_EQ(RyCursor::DisplayCount(), 0);
    EXPECT_EQ(RyCursor::Show(false), -1);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    EXPECT_EQ(RyCursor::Show(false), -2);
    EXPECT_EQ(RyCursor::Show(true), -1);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    EXPECT_EQ(RyCursor::Show(true), 0);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    EXPECT_EQ(RyCursor::Show(true), 1);
    EXPECT_EQ(RyCursor::Show(false), 0);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST_F(CursorTest, WarpMovesTheCursorToTheClientPoint)
{
    int windowX = 0;
    int windowY = 0;
    SDL_GetWindowPosition(window, &windowX, &windowY);
    // The point is relative to the window's top-left corner, while GetPosition reports screen
    // coordinates, so the window position is added.
    RyCursor::WarpInWindow(window, 200, 200);
    int x = -1;
    int y = -1;
    RyCursor::GetPosition(x, y);
    EXPECT_EQ(x, windowX + 200);
    EXPECT_EQ(y, windowY + 200);
    RyCursor::WarpInWindow(nullptr, 5, 5);  // no window: nothing happens
    RyCursor::GetPosition(x, y);
    EXPECT_EQ(x, windowX + 200);
}
