#include "TitleArt.h"

#include "ArtRandom.h"
#include "PictureMath.h"
#include "TileNoise.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kHorizon = 500.0f;

// The noise is cheap to set up and read-only: one shared instance.
const TileNoise& Clouds()
{
    static const TileNoise clouds(401u, 8);
    return clouds;
}
}  // namespace

TitleArt::TitleArt()
{
    // Ridge heights: a low-poly line of peaks along the horizon.
    ArtRandom random(402u);
    for (int i = 0; i <= 32; ++i)
        ridge.push_back(kHorizon - random.Range(8.0f, 70.0f) * (0.5f + 0.5f * std::fabs((i - 16) / 16.0f)));

    // Floating shards: little triangles drifting in the sky.
    for (int i = 0; i < 34; ++i)
        shards.push_back({random.Range(40.0f, 1240.0f), random.Range(40.0f, 440.0f), random.Range(5.0f, 16.0f),
                          random.Range(0.0f, 2.0f * kPi)});
}

ArtRgb TitleArt::At(float fx, float fy) const
{
    const ArtPalette& light = ArtPaletteFor(0);
    const ArtPalette& dark = ArtPaletteFor(1);
    const float horizon = kHorizon;
    const float eclipseX = kEclipseX, eclipseY = kEclipseY, eclipseR = kEclipseRadius;

    // Which side we are on: a soft diagonal seam through the eclipse.
    const float side = Smoothstep(-140.0f, 140.0f, (fx - eclipseX) + (fy - eclipseY) * 0.35f);
    const float h = std::clamp(fy / horizon, 0.0f, 1.0f);

    ArtRgb lightSky = Mix(ArtRgb{0.98f, 0.93f, 0.78f}, ArtRgb{1.0f, 0.82f, 0.5f}, h);
    ArtRgb darkSky = Mix(ArtRgb{0.03f, 0.015f, 0.06f}, ArtRgb{0.2f, 0.05f, 0.32f}, h * h);
    const float cloud = Clouds().Fractal(fx / 160.0f, fy / 90.0f, 4);
    lightSky = lightSky * (0.92f + 0.12f * cloud);
    darkSky = darkSky * (0.8f + 0.5f * cloud);
    ArtRgb c = Mix(lightSky, darkSky, side);

    // Eclipse: a dark disc with a gold rim on the light side and a magenta corona on the dark side.
    const float dx = fx - eclipseX, dy = fy - eclipseY;
    const float d = std::sqrt(dx * dx + dy * dy);
    const float corona = std::exp(-std::max(0.0f, d - eclipseR) / 55.0f);
    c = c + Mix(light.glow * 0.6f, dark.glow * 0.7f, side) * corona * (d > eclipseR ? 1.0f : 0.0f);
    const float rim = std::exp(-std::fabs(d - eclipseR) / 3.0f);
    c = c + Mix(light.core, dark.bright, side) * (0.9f * rim);
    const float disc = Inside(d - eclipseR);
    c = Mix(c, Mix(ArtRgb{0.22f, 0.14f, 0.08f}, ArtRgb{0.04f, 0.01f, 0.07f}, side), disc * 0.92f);

    // Shards catch the light of their side.
    for (const Shard& s : shards) {
        const float sx = fx - s.x, sy = fy - s.y;
        if (std::fabs(sx) > s.size * 1.5f || std::fabs(sy) > s.size * 1.5f)
            continue;
        const float a = std::atan2(sy, sx) - s.angle;
        const float sector = 2.0f * kPi / 3.0f;
        const float local = a - sector * std::floor(a / sector) - sector * 0.5f;
        const float edge = std::sqrt(sx * sx + sy * sy) * std::cos(local) - s.size * 0.5f;
        const float shardSide = Smoothstep(-140.0f, 140.0f, (s.x - eclipseX) + (s.y - eclipseY) * 0.35f);
        const ArtRgb tint = shardSide < 0.5f ? ArtRgb{1.0f, 0.97f, 0.86f} : ArtRgb{0.55f, 0.18f, 0.75f};
        c = Mix(c, tint, 0.8f * Inside(edge));
    }

    // Ridge silhouette, lit from its side.
    const float segment = fx / kWidth * 32.0f;
    const int i0 = std::clamp(static_cast<int>(segment), 0, 31);
    const float ridgeY = ridge[i0] + (ridge[i0 + 1] - ridge[i0]) * (segment - i0);
    if (fy > ridgeY) {
        const float facet = (i0 % 2 == 0) ? 1.0f : 0.8f;
        const ArtRgb ground = Mix(ArtRgb{0.42f, 0.3f, 0.16f}, ArtRgb{0.08f, 0.03f, 0.13f}, side) * facet;
        c = Mix(c, ground, Inside(ridgeY - fy));
    }

    // Grid floor below the horizon, in perspective.
    if (fy > horizon) {
        // Lines of a perspective grid, averaged over 3 x 3 points across the pixel so the far
        // lines blend into a glow instead of breaking into dots.
        auto gridLine = [&](float sx, float sy) {
            const float depth = 9000.0f / (sy - horizon + 1.0f);
            const float wx = (sx - 640.0f) * depth / 700.0f;
            const float wz = depth / 40.0f;
            const float px = depth / 700.0f;                         // world units per pixel across
            const float pz = depth / (sy - horizon + 1.0f) / 40.0f;  // and along
            const float gx = std::fabs(wx / 4.0f - std::round(wx / 4.0f)) * 4.0f / std::max(px, 1e-3f);
            const float gz = std::fabs(wz - std::round(wz)) / std::max(pz, 1e-3f);
            // Lines closer together than a few pixels would shimmer: let them fade out.
            const float lineX = Inside(gx - 0.8f) * Smoothstep(3.0f, 10.0f, 4.0f / std::max(px, 1e-3f));
            const float lineZ = Inside(gz - 0.8f) * Smoothstep(3.0f, 10.0f, 1.0f / std::max(pz, 1e-3f));
            return std::max(lineX, lineZ);
        };
        const float left = fx - 0.5f, top = fy - 0.5f;
        float line = 0.0f;
        for (int sy = 0; sy < 3; ++sy)
            for (int sx = 0; sx < 3; ++sx)
                line += gridLine(left + (sx + 0.5f) / 3.0f, top + (sy + 0.5f) / 3.0f) / 9.0f;
        const float fade = Smoothstep(horizon, horizon + 120.0f, fy);
        ArtRgb floor = Mix(ArtRgb{0.3f, 0.22f, 0.12f}, ArtRgb{0.05f, 0.02f, 0.09f}, side);
        floor = floor + Mix(light.glow, dark.glow, side) * (0.9f * line * fade);
        c = Mix(c, floor, Smoothstep(horizon, horizon + 3.0f, fy));
    }

    // Vignette keeps the eye in the middle.
    const float vx = (fx - 640.0f) / 640.0f, vy = (fy - 360.0f) / 360.0f;
    c = c * (1.0f - 0.35f * Smoothstep(0.6f, 1.5f, vx * vx + vy * vy));
    // The rim and corona add light beyond white; the picture shows white.
    return {std::min(c.r, 1.0f), std::min(c.g, 1.0f), std::min(c.b, 1.0f)};
}
