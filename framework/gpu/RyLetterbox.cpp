/*
 * Places a fixed-size frame, scaled and centred, in a window, and converts points between window
 * and frame coordinates using that placement.
 */
#include "framework/gpu/RyLetterbox.h"

#include <algorithm>
#include <cmath>

RyLetterbox RyLetterbox::Fit(int frameWidth, int frameHeight, int windowWidth, int windowHeight)
{
    RyLetterbox box;
    // Any size of zero or less leaves every field zero, and ToFrame treats the resulting scale of
    // 0 as an empty box.
    if (frameWidth <= 0 || frameHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) {
        return box;
    }
    const float scaleX = static_cast<float>(windowWidth) / static_cast<float>(frameWidth);
    const float scaleY = static_cast<float>(windowHeight) / static_cast<float>(frameHeight);
    // Example: a 1280x720 frame in a 1920x1200 window gives scaleX 1.5 and scaleY 1.667. So scale
    // is 1.5, width 1920, height lround(720*1.5) = 1080, x 0 and y (1200-1080)/2 = 60.
    box.scale = std::min(scaleX, scaleY);
    // The side that fits exactly is the window's own size (no rounding gap at its edges).
    box.width = scaleX <= scaleY ? windowWidth : static_cast<int>(std::lround(frameWidth * box.scale));
    box.height = scaleY <= scaleX ? windowHeight : static_cast<int>(std::lround(frameHeight * box.scale));
    box.x = (windowWidth - box.width) / 2;
    box.y = (windowHeight - box.height) / 2;
    return box;
}

void RyLetterbox::ToFrame(float windowX, float windowY, float& frameX, float& frameY) const
{
    if (scale <= 0.0f) {
        frameX = frameY = 0.0f;
        return;
    }
    frameX = (windowX - static_cast<float>(x)) / scale;
    frameY = (windowY - static_cast<float>(y)) / scale;
}

void RyLetterbox::ToWindow(float frameX, float frameY, float& windowX, float& windowY) const
{
    windowX = static_cast<float>(x) + frameX * scale;
    windowY = static_cast<float>(y) + frameY * scale;
}
