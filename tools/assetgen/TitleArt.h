#pragma once

#include "ArtPalette.h"

#include <vector>

// The title screen's background, as a colour at any point: Light on the left, Dark on the
// right, a warm pale-gold sky against a violet night, an eclipse where the two meet behind
// the logo, a low-poly ridge on the horizon and a glowing grid floor running toward it.
// The title picture samples it once per pixel; the application icons are cut from it around
// the eclipse.
class TitleArt {
public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;
    static constexpr float kEclipseX = 640.0f;
    static constexpr float kEclipseY = 270.0f;
    static constexpr float kEclipseRadius = 150.0f;

    TitleArt();

    // The opaque colour at (x, y) in picture pixels, y down, each channel in [0, 1]; the pixel
    // (i, j) is sampled at (i + 0.5, j + 0.5). Thin grid lines are averaged over one pixel
    // around the point.
    ArtRgb At(float x, float y) const;

private:
    struct Shard {
        float x, y, size, angle;
    };

    std::vector<float> ridge;  // heights of the horizon's peaks, 33 points across the width
    std::vector<Shard> shards;
};
