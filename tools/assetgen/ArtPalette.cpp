/*
 * Provides colour arithmetic on ArtRgb and two fixed palettes, one per element. Heat walks a
 * palette's colours as one ramp from black to core.
 */
#include "ArtPalette.h"

#include <algorithm>

ArtRgb operator*(const ArtRgb& c, float s)
{
    return {c.r * s, c.g * s, c.b * s};
}

ArtRgb operator+(const ArtRgb& a, const ArtRgb& b)
{
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}

ArtRgb Mix(const ArtRgb& a, const ArtRgb& b, float t)
{
    // t is not clamped here; values outside [0, 1] extrapolate past a or b.
    return a * (1.0f - t) + b * t;
}

ArtRgb ArtPalette::Heat(float heat) const
{
    // The bands run from 0 to 0.3 black to deep, 0.3 to 0.6 deep to glow, 0.6 to 0.85 glow to
    // bright, and 0.85 to 1 bright to core. A heat of 0.45 gives Mix(deep, glow, 0.5), and 2
    // clamps to core.
    const float h = std::clamp(heat, 0.0f, 1.0f);
    if (h < 0.3f)
        return deep * (h / 0.3f);
    if (h < 0.6f)
        return Mix(deep, glow, (h - 0.3f) / 0.3f);
    if (h < 0.85f)
        return Mix(glow, bright, (h - 0.6f) / 0.25f);
    return Mix(bright, core, (h - 0.85f) / 0.15f);
}

const ArtPalette& ArtPaletteFor(int element)
{
    static const ArtPalette light = {
        {1.25f, 1.22f, 1.12f},  // white-hot core
        {1.00f, 0.93f, 0.68f},  // pale gold
        {1.00f, 0.74f, 0.26f},  // warm yellow
        {0.55f, 0.32f, 0.06f},  // amber haze
        {0.16f, 0.12f, 0.05f},
    };
    static const ArtPalette dark = {
        {1.15f, 0.92f, 1.25f},  // lilac-white core
        {1.00f, 0.45f, 0.98f},  // pale magenta
        {0.80f, 0.14f, 0.78f},  // magenta
        {0.30f, 0.05f, 0.50f},  // deep violet
        {0.05f, 0.02f, 0.08f},
    };
    // Every element other than 1 gets light, unknown values included; Heat never reads shadow.
    return element == 1 ? dark : light;
}
