/*
 * Tests RyLetterbox::Fit, which scales a 1280×720 frame to fit a window, keeping its aspect and
 * centring it. They also test ToFrame and ToWindow, which map points between window and frame
 * coordinates, and windows or frames without area, which must give an empty box.
 */
#include <gtest/gtest.h>

#include "framework/gpu/RyLetterbox.h"

// The frame is 1280 x 720 in every case; windows of every shape get it scaled, centred, with
// bars on the sides left over.
TEST(Letterbox, TheFrameFitsCentredWithItsAspectKept)
{
    struct Case {
        const char* what;
        int windowWidth, windowHeight;
        int x, y, width, height;
        float scale;
    };
    // Worked case: 1600×700 gives scale min(1600/1280, 700/720) ≈ 0.9722, width 1280 × 0.9722 ≈
    // 1244.4 → 1244, and x = (1600 − 1244) / 2 = 178. For the square case, 720 × 0.78125 = 562.5
    // is expected as 563, and (1000 − 563) / 2 = 218.5 as 218.
    const Case cases[] = {
        {"the frame's own size", 1280, 720, 0, 0, 1280, 720, 1.0f},
        {"16:9, larger", 1920, 1080, 0, 0, 1920, 1080, 1.5f},
        {"wider: bars left and right", 1600, 700, 178, 0, 1244, 700, 700.0f / 720.0f},
        {"taller (5:4): bars above and below", 1280, 1024, 0, 152, 1280, 720, 1.0f},
        {"16:10", 1920, 1200, 0, 60, 1920, 1080, 1.5f},
        {"the smallest window", 640, 360, 0, 0, 640, 360, 0.5f},
        {"one pixel too wide: the odd pixel is the right bar", 1281, 720, 0, 0, 1280, 720, 1.0f},
        {"square", 1000, 1000, 0, 218, 1000, 563, 1000.0f / 1280.0f},
    };
    for (const Case& c : cases) {
        const RyLetterbox box = RyLetterbox::Fit(1280, 720, c.windowWidth, c.windowHeight);
        EXPECT_EQ(box.x, c.x) << c.what;
        EXPECT_EQ(box.y, c.y) << c.what;
        EXPECT_EQ(box.width, c.width) << c.what;
        EXPECT_EQ(box.height, c.height) << c.what;
        EXPECT_FLOAT_EQ(box.scale, c.scale) << c.what;
        // Even with the height rounded up, the box must never reach past the window.
        EXPECT_LE(box.x + box.width, c.windowWidth) << c.what;
        EXPECT_LE(box.y + box.height, c.windowHeight) << c.what;
    }
}

TEST(Letterbox, WindowPointsMapIntoTheFrameAndBack)
{
    // This is the same box as the "wider" case: offset 178, scale 700/720.
    const RyLetterbox box = RyLetterbox::Fit(1280, 720, 1600, 700);
    struct Point {
        float windowX, windowY;
        float frameX, frameY;
    };
    const float scale = 700.0f / 720.0f;
    const Point points[] = {
        {178.0f, 0.0f, 0.0f, 0.0f},                           // the frame's top left corner
        {800.0f, 350.0f, 622.0f / scale, 360.0f},             // the window's centre
        {178.0f + 1244.0f, 700.0f, 1244.0f / scale, 720.0f},  // the bottom right corner
        {0.0f, 100.0f, -178.0f / scale, 100.0f / scale},      // on the left bar: outside
        {1599.0f, 0.0f, (1599.0f - 178.0f) / scale, 0.0f},    // on the right bar: outside
    };
    // Each point must also survive the round trip back to window coordinates within 0.01.
    for (const Point& p : points) {
        float x = 0.0f;
        float y = 0.0f;
        box.ToFrame(p.windowX, p.windowY, x, y);
        EXPECT_NEAR(x, p.frameX, 0.01f) << p.windowX << "," << p.windowY;
        EXPECT_NEAR(y, p.frameY, 0.01f) << p.windowX << "," << p.windowY;
        float backX = 0.0f;
        float backY = 0.0f;
        box.ToWindow(x, y, backX, backY);
        EXPECT_NEAR(backX, p.windowX, 0.01f);
        EXPECT_NEAR(backY, p.windowY, 0.01f);
    }
    float x = 0.0f;
    float y = 0.0f;
    // ToFrame does not clamp: (1599 − 178) / 0.9722 ≈ 1461.6, so callers must check the range
    // themselves.
    box.ToFrame(1599.0f, 0.0f, x, y);
    EXPECT_GT(x, 1280.0f) << "the right bar lies beyond the frame";

    // A window without area (minimised) shows nothing; its points map to the origin.
    for (const RyLetterbox& empty : {RyLetterbox::Fit(1280, 720, 0, 0), RyLetterbox::Fit(1280, 720, 800, -5),
                                     RyLetterbox::Fit(0, 720, 1280, 720)}) {
        EXPECT_EQ(empty.scale, 0.0f);
        EXPECT_EQ(empty.width, 0);
        empty.ToFrame(300.0f, 200.0f, x, y);
        EXPECT_EQ(x, 0.0f);
        EXPECT_EQ(y, 0.0f);
    }
}
