// The additive effect pictures, each painted from a function giving the light at a point:
// bullet and particle sprites, the absorb and gather sheets, both explosions, the
// area-attack marker, the element floor, and the arm and sword trails.
//
// Index of this file:
// [SECTION] Painting cells and sheets
// [SECTION] Sprites
// [SECTION] Absorb and gather
// [SECTION] Explosions
// [SECTION] Area-attack marker
// [SECTION] Element floor
// [SECTION] Trails
// [SECTION] Writing every picture
#include "EffectSheets.h"

#include "ArtPalette.h"
#include "ArtRandom.h"
#include "PictureMath.h"
#include "PngCanvas.h"
#include "TileNoise.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;

// Sheets are sampled with mipmaps and wrap addressing: every cell keeps this many fully
// transparent pixels on each side so that neighbours never bleed in.
constexpr int kCellBorder = 4;

// [SECTION] Painting cells and sheets
float Gauss(float d, float radius)
{
    const float q = d / radius;
    return std::exp(-q * q);
}

float Ring(float d, float radius, float width)
{
    return Gauss(d - radius, width);
}

float EaseOut(float t)
{
    const float s = 1.0f - std::clamp(t, 0.0f, 1.0f);
    return 1.0f - s * s * s;
}

// Distance from p to the segment a-b, and the position t in [0, 1] along it.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by, float& t)
{
    const float dx = bx - ax, dy = by - ay;
    const float len2 = dx * dx + dy * dy;
    t = len2 > 0.0f ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0f, 1.0f) : 0.0f;
    const float cx = ax + dx * t - px, cy = ay + dy * t - py;
    return std::sqrt(cx * cx + cy * cy);
}

// Round effects fade out before the cell border, so the border cut is never visible.
float RoundWindow(float d)
{
    return 1.0f - Smoothstep(0.82f, 0.98f, d);
}

// Paints light into a square cell. light(x, y) gets coordinates in [-1, 1] over the
// drawable part of the cell (y down) and returns the light of that point; `samples`
// per axis smooths thin lines.
template <class LightFunction>
void PaintCell(PngCanvas& cell, int samples, LightFunction light)
{
    const float half = cell.Width() * 0.5f;
    const float unit = half - kCellBorder - 1.0f;
    const float step = 1.0f / samples;
    const float weight = 1.0f / static_cast<float>(samples * samples);
    for (int y = 0; y < cell.Height(); ++y)
        for (int x = 0; x < cell.Width(); ++x) {
            ArtRgb sum;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    const float u = (x + (sx + 0.5f) * step - half) / unit;
                    const float v = (y + (sy + 0.5f) * step - half) / unit;
                    sum = sum + light(u, v);
                }
            sum = sum * weight;
            cell.AddLight(x, y, sum.r, sum.g, sum.b);
        }
    cell.ClearBorder(kCellBorder);
}

// Paints `count` cells of a columns x rows sheet; cells run left to right, then down.
template <class CellFunction>
bool WriteSheet(const std::string& path, int columns, int rows, int cellSize, int count, CellFunction paint)
{
    PngCanvas sheet(columns * cellSize, rows * cellSize);
    for (int i = 0; i < count && i < columns * rows; ++i) {
        PngCanvas cell(cellSize, cellSize);
        paint(cell, i);
        sheet.Paste(cell, (i % columns) * cellSize, (i / columns) * cellSize);
    }
    return sheet.SavePng(path, PngAlpha::Light);
}

// Frame time in [0, 1] of cell i out of count.
float CellTime(int i, int count)
{
    return count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
}

// [SECTION] Sprites

ArtRgb BulletLight(float u, float v, int element)
{
    const ArtPalette& p = ArtPaletteFor(element);
    const float d = std::sqrt(u * u + v * v);
    ArtRgb c;
    if (element == 0) {
        c = c + p.core * (1.3f * Smoothstep(0.22f, 0.1f, d));
        c = c + p.bright * (0.9f * Gauss(d, 0.3f));
        c = c + p.glow * (0.55f * std::exp(-d / 0.2f));
        // A four-point glint: reads as "light" even at the size of a few pixels.
        const float ray = std::exp(-std::fabs(v) / 0.025f) * std::exp(-std::fabs(u) / 0.33f) +
                          std::exp(-std::fabs(u) / 0.025f) * std::exp(-std::fabs(v) / 0.33f);
        c = c + p.bright * (0.55f * ray);
    } else {
        c = c + p.core * (1.2f * Smoothstep(0.17f, 0.07f, d));
        c = c + p.bright * (0.9f * Ring(d, 0.3f, 0.05f));
        c = c + p.glow * (0.5f * std::exp(-d / 0.22f));
        c = c + p.deep * (0.6f * Gauss(d, 0.6f));
        // Six thorns around the ring: the Dark orb looks sharp where the Light one glints.
        const float a = std::atan2(v, u);
        const float thorn = std::pow(std::max(0.0f, std::cos(3.0f * a)), 14.0f);
        c = c + p.glow * (0.7f * thorn * std::exp(-d / 0.3f) * Smoothstep(0.12f, 0.3f, d));
    }
    return c * RoundWindow(d);
}

ArtRgb ParticleLight(float u, float v, int element)
{
    const ArtPalette& p = ArtPaletteFor(element);
    const float d = std::sqrt(u * u + v * v);
    ArtRgb c = p.core * (1.1f * Gauss(d, 0.2f));
    c = c + p.bright * (0.35f * std::exp(-d / 0.2f));
    c = c + p.glow * (0.6f * Gauss(d, 0.5f));
    return c * RoundWindow(d);
}

// [SECTION] Absorb and gather

struct Streak {
    float angle;
    float delay;
    float length;
    float brightness;
};

std::vector<Streak> MakeStreaks(uint32_t seed, int count)
{
    ArtRandom random(seed);
    std::vector<Streak> streaks;
    for (int i = 0; i < count; ++i) {
        Streak s;
        // Evenly spread with jitter, so that no side of the burst is empty.
        s.angle = (i + random.Range(0.15f, 0.85f)) * kTwoPi / count;
        s.delay = random.Range(0.0f, 0.25f);
        s.length = random.Range(0.15f, 0.3f);
        s.brightness = random.Range(0.6f, 1.0f);
        streaks.push_back(s);
    }
    return streaks;
}

// A radial streak from radius `inner` to `outer` along an angle (twisted by `twist` radians
// per unit of radius): bright at the inner head, fading towards the tail.
float RadialStreak(float u, float v, float angle, float inner, float outer, float width, float twist)
{
    const float d = std::sqrt(u * u + v * v);
    if (d < inner - width * 3.0f || d > outer + width * 3.0f)
        return 0.0f;
    const float a = angle + twist * d;
    const float ax = std::cos(a) * inner, ay = std::sin(a) * inner;
    const float bx = std::cos(a) * outer, by = std::sin(a) * outer;
    float t = 0.0f;
    const float dist = SegmentDistance(u, v, ax, ay, bx, by, t);
    return Gauss(dist, width) * (1.0f - 0.8f * t);
}

ArtRgb AbsorbLight(float u, float v, float t, int element, const std::vector<Streak>& streaks)
{
    const ArtPalette& p = ArtPaletteFor(element);
    const float d = std::sqrt(u * u + v * v);
    ArtRgb c;

    // A ring that closes in on the player, with streaks pulled inward behind it.
    const float close = std::pow(t / 0.8f, 0.8f);
    const float ringRadius = 0.92f * (1.0f - std::min(close, 1.0f)) + 0.06f;
    const float ringLight = Smoothstep(0.0f, 0.12f, t) * (1.0f - Smoothstep(0.6f, 0.85f, t));
    c = c + p.bright * (1.0f * ringLight * Ring(d, ringRadius, 0.035f + 0.05f * t));
    c = c + p.glow * (0.35f * ringLight * Gauss(d, ringRadius + 0.1f) * Smoothstep(0.0f, ringRadius + 0.05f, d));
    const float twist = element == 1 ? 1.2f : 0.0f;
    for (const Streak& s : streaks) {
        const float head = ringRadius * (0.75f + 0.3f * s.brightness);
        c = c + p.glow * (0.9f * ringLight * s.brightness *
                          RadialStreak(u, v, s.angle, head, head + s.length * (1.0f - t), 0.022f, twist));
    }

    // The flash inside the player when the ring arrives.
    const float flash = Smoothstep(0.4f, 0.7f, t) * (1.0f - Smoothstep(0.72f, 1.0f, t));
    c = c + p.core * (1.2f * flash * Gauss(d, 0.12f + 0.18f * flash));
    c = c + p.glow * (0.6f * flash * Gauss(d, 0.55f));
    if (element == 0) {
        const float glint = std::exp(-std::fabs(v) / 0.02f) * Gauss(u, 0.6f * flash + 0.01f) +
                            std::exp(-std::fabs(u) / 0.02f) * Gauss(v, 0.6f * flash + 0.01f);
        c = c + p.bright * (0.8f * flash * glint);
    } else {
        c = c + p.bright * (0.7f * flash * Ring(d, 0.35f * flash, 0.04f));
    }
    return c * RoundWindow(d);
}

ArtRgb GatherLight(float u, float v, float t, int element, const std::vector<Streak>& streaks)
{
    const ArtPalette& p = ArtPaletteFor(element);
    const float d = std::sqrt(u * u + v * v);
    ArtRgb c;

    // Energy lines fall toward the centre, each starting a little later than the last.
    const float twist = element == 1 ? -1.6f : 0.0f;
    for (const Streak& s : streaks) {
        const float local = std::clamp((t - s.delay) / 0.62f, 0.0f, 1.0f);
        if (local <= 0.0f || local >= 1.0f)
            continue;
        const float head = 0.95f * (1.0f - local) + 0.06f;
        const float tail = head + s.length * (1.2f - local);
        const float light = std::sin(kPi * local) * s.brightness;
        c = c + p.bright * (0.9f * light * RadialStreak(u, v, s.angle, head, tail, 0.018f, twist));
        c = c + p.glow * (0.4f * light * RadialStreak(u, v, s.angle, head, tail, 0.05f, twist));
    }

    // An outer ring that tightens, and the orb that grows as the charge builds.
    const float ringLight = 0.55f * Smoothstep(0.0f, 0.15f, t) * (1.0f - Smoothstep(0.6f, 0.9f, t));
    c = c + p.glow * (ringLight * Ring(d, 0.9f * (1.0f - t) + 0.12f, 0.03f));
    const float charge = std::pow(t, 1.4f) * (1.0f - Smoothstep(0.9f, 1.0f, t));
    c = c + p.core * (1.3f * charge * Gauss(d, 0.05f + 0.16f * charge));
    c = c + p.glow * (0.7f * charge * Gauss(d, 0.2f + 0.3f * charge));
    return c * RoundWindow(d);
}

// [SECTION] Explosions

struct Spark {
    float angle;
    float speed;
    float size;
};

std::vector<Spark> MakeSparks(uint32_t seed, int count)
{
    ArtRandom random(seed);
    std::vector<Spark> sparks;
    for (int i = 0; i < count; ++i)
        sparks.push_back({random.Range(0.0f, kTwoPi), random.Range(0.55f, 1.0f), random.Range(0.7f, 1.2f)});
    return sparks;
}

// A bright fireball that swells, cools from white through gold to amber and thins out,
// with a shock ring and sparks thrown outward.
ArtRgb ExplosionLightCell(float u, float v, float t, const TileNoise& noise, const std::vector<Spark>& sparks)
{
    const ArtPalette& p = ArtPaletteFor(0);
    const float d = std::sqrt(u * u + v * v);
    ArtRgb c;

    const float flash = 1.0f - Smoothstep(0.0f, 0.18f, t);
    c = c + p.core * (1.6f * flash * Gauss(d, 0.2f + 0.25f * (1.0f - flash)));

    const float radius = 0.16f + 0.62f * EaseOut(t * 1.25f);
    const float n = noise.Fractal(u * 2.2f + 7.0f, v * 2.2f + 3.0f - t * 1.5f, 4);
    const float edge = radius * (0.7f + 0.6f * n);
    const float body = Smoothstep(edge, edge - 0.25f * radius, d);
    // The centre burns out first, leaving a ring of glowing smoke.
    const float hollow = 1.0f - 0.85f * Smoothstep(0.3f, 0.9f, t) * Smoothstep(edge * 0.8f, 0.0f, d);
    // Cools to dim embers rather than to nothing: the effect ends on its last cell anyway.
    const float heat = body * hollow * (0.45f + 0.7f * n) * std::max(std::pow(1.0f - t, 1.2f), 0.12f) * 1.25f;
    c = c + p.Heat(heat) * 1.1f;

    const float shockT = t / 0.55f;
    if (shockT < 1.0f) {
        const float shock = (1.0f - shockT) * (1.0f - shockT);
        c = c + p.bright * (0.8f * shock * Ring(d, 0.15f + 0.8f * EaseOut(shockT), 0.025f + 0.03f * shockT));
    }

    const float sparkLight = std::pow(1.0f - t, 1.5f);
    for (const Spark& s : sparks) {
        const float r = 0.1f + 0.82f * s.speed * EaseOut(t * 1.2f);
        const float tail = r - 0.26f * (1.0f - t) * s.speed;
        const float ca = std::cos(s.angle), sa = std::sin(s.angle);
        float along = 0.0f;
        const float dist = SegmentDistance(u, v, ca * tail, sa * tail, ca * r, sa * r, along);
        c = c + p.bright * (1.2f * sparkLight * s.size * Gauss(dist, 0.022f) * (0.3f + 0.7f * along));
    }
    return c * RoundWindow(d);
}

// The Dark blast first pulls inward around a hollow core, then tears open into thorned
// tendrils and a violet haze.
ArtRgb ExplosionDarkCell(float u, float v, float t, const TileNoise& noise, const std::vector<Spark>& sparks)
{
    const ArtPalette& p = ArtPaletteFor(1);
    const float d = std::sqrt(u * u + v * v);
    const float a = std::atan2(v, u);
    ArtRgb c;

    const float pull = 1.0f - Smoothstep(0.0f, 0.2f, t);
    const float burst = Smoothstep(0.12f, 0.22f, t);
    // Implosion: a tightening ring with a dark hole in it.
    c = c + p.bright * (1.1f * pull * Ring(d, 0.45f * pull + 0.08f, 0.04f));
    c = c + p.glow * (0.4f * pull * Gauss(d, 0.5f) * Smoothstep(0.05f, 0.25f, d));

    if (burst > 0.0f) {
        const float bt = std::clamp((t - 0.15f) / 0.85f, 0.0f, 1.0f);
        const float radius = 0.2f + 0.62f * EaseOut(bt * 1.15f);
        const float n = noise.Fractal(u * 2.5f + 11.0f, v * 2.5f + 5.0f + bt * 1.2f, 4);
        // Thorned outline: a star whose points wander with the noise.
        const float thorns = std::pow(std::fabs(std::cos(3.5f * a + 2.0f * n)), 6.0f);
        const float edge = radius * (0.6f + 0.35f * thorns + 0.3f * n);
        const float body = Smoothstep(edge, edge - 0.3f * radius, d);
        const float hollow = 1.0f - 0.9f * Smoothstep(0.15f, 0.7f, bt) * Smoothstep(edge * 0.75f, 0.0f, d);
        const float heat = body * hollow * (0.5f + 0.6f * n) * std::max(std::pow(1.0f - bt, 1.1f), 0.12f) * 1.3f;
        c = c + p.Heat(heat) * burst;
        const float flash = burst * (1.0f - Smoothstep(0.18f, 0.4f, t));
        c = c + p.core * (1.4f * flash * Gauss(d, 0.25f));
        const float shock = std::pow(std::max(0.0f, 1.0f - bt / 0.6f), 2.0f);
        c = c + p.glow * (0.9f * shock * burst * Ring(d, 0.2f + 0.75f * EaseOut(bt / 0.6f), 0.03f));

        for (const Spark& s : sparks) {
            const float r = 0.12f + 0.8f * s.speed * EaseOut(bt * 1.2f);
            const float tail = r - 0.22f * (1.0f - bt) * s.speed;
            const float ca = std::cos(s.angle), sa = std::sin(s.angle);
            float along = 0.0f;
            const float dist = SegmentDistance(u, v, ca * tail, sa * tail, ca * r, sa * r, along);
            c = c + p.bright * (0.8f * std::pow(1.0f - bt, 1.5f) * s.size * Gauss(dist, 0.016f) * along);
        }
    }
    return c * RoundWindow(d);
}

// [SECTION] Area-attack marker

// A warning circle lying on the ground: a pulsing double rim, dashes turning around it,
// ripples running inward, and the element's mark at the centre. phase runs over [0, 1)
// once per loop and every part repeats with it, so the loop has no jump.
ArtRgb MarkerLight(float u, float v, float phase, int element)
{
    const ArtPalette& p = ArtPaletteFor(element);
    const float d = std::sqrt(u * u + v * v);
    const float a = std::atan2(v, u);
    const float pulse = 0.75f + 0.25f * std::cos(kTwoPi * phase);
    ArtRgb c;

    c = c + p.bright * (1.0f * pulse * Ring(d, 0.88f, 0.022f));
    c = c + p.glow * (0.45f * pulse * Ring(d, 0.88f, 0.07f));
    c = c + p.glow * (0.6f * Ring(d, 0.76f, 0.012f));

    // Twelve dashes between the rims, turning one dash spacing per loop.
    const int dashes = 12;
    const float turn = a / kTwoPi * dashes - phase;
    const float dashPos = turn - std::floor(turn);
    const float dash = Smoothstep(0.1f, 0.18f, dashPos) * (1.0f - Smoothstep(0.52f, 0.6f, dashPos));
    c = c + p.bright * (0.7f * dash * Ring(d, 0.82f, 0.018f));

    // Two ripples run from the rim to the centre each loop: the count-down feel.
    for (int k = 0; k < 2; ++k) {
        float rp = phase + 0.5f * k;
        rp -= std::floor(rp);
        const float radius = 0.74f * (1.0f - rp);
        const float light = Smoothstep(0.0f, 0.15f, rp) * (1.0f - Smoothstep(0.75f, 1.0f, rp));
        c = c + p.glow * (0.55f * light * Ring(d, radius, 0.02f + 0.02f * rp));
    }

    // A faint filled disc so the area reads as a zone, not just an outline.
    c = c + p.deep * (0.5f * pulse * Smoothstep(0.78f, 0.7f, d));

    // Centre mark: Light a four-point star, Dark a hollow diamond.
    if (element == 0) {
        const float star = std::exp(-std::fabs(v) / 0.03f) * Smoothstep(0.3f, 0.0f, std::fabs(u)) +
                           std::exp(-std::fabs(u) / 0.03f) * Smoothstep(0.3f, 0.0f, std::fabs(v));
        c = c + p.bright * (0.8f * pulse * star);
        c = c + p.core * (0.8f * pulse * Gauss(d, 0.07f));
    } else {
        const float diamond = std::fabs(u) + std::fabs(v);
        c = c + p.bright * (0.9f * pulse * Ring(diamond, 0.2f, 0.02f));
        c = c + p.glow * (0.7f * pulse * Ring(diamond, 0.1f, 0.015f));
    }

    // Eight ticks on the outer rim.
    const float tickAngle = a / kTwoPi * 8.0f;
    const float tick = std::fabs(tickAngle - std::round(tickAngle));
    c = c + p.bright * (0.8f * Smoothstep(0.04f, 0.0f, tick) * Smoothstep(0.9f, 0.93f, d) *
                        (1.0f - Smoothstep(0.96f, 0.99f, d)));
    return c * (1.0f - Smoothstep(0.97f, 1.0f, d));
}

// [SECTION] Element floor

// A glowing square panel: an edge glow with brighter corner brackets, a faint grid swept by
// a diagonal wave, and the element's emblem at the centre. The picture covers the whole
// floor whatever its size, so the shapes stay bold. phase in [0, 1) loops seamlessly.
ArtRgb FloorLight(float u, float v, float phase, int element)
{
    const ArtPalette& p = ArtPaletteFor(element);
    // Panel coordinates in [0, 1].
    const float x = (u + 1.0f) * 0.5f, y = (v + 1.0f) * 0.5f;
    const float edge = std::min(std::min(x, 1.0f - x), std::min(y, 1.0f - y));
    const float pulse = 0.85f + 0.15f * std::cos(kTwoPi * phase);
    ArtRgb c;

    c = c + p.glow * (0.75f * pulse * std::exp(-edge / 0.035f));
    c = c + p.bright * (0.8f * Gauss(edge - 0.06f, 0.008f));
    const float cornerX = std::min(x, 1.0f - x), cornerY = std::min(y, 1.0f - y);
    const float bracket = (cornerX < 0.22f && cornerY < 0.22f) ? 1.0f : 0.0f;
    c = c + p.core * (0.6f * bracket * Gauss(edge - 0.06f, 0.012f));

    // Grid of six by six cells, lit by a diagonal band that crosses the panel once per loop.
    const float gx = std::fabs(x * 6.0f - std::round(x * 6.0f));
    const float gy = std::fabs(y * 6.0f - std::round(y * 6.0f));
    const float grid = std::max(Gauss(gx, 0.04f), Gauss(gy, 0.04f)) * Smoothstep(0.06f, 0.1f, edge);
    float band = (x + y) * 0.5f - phase;
    band -= std::floor(band);
    const float wave = Gauss(std::min(band, 1.0f - band), 0.12f);
    c = c + p.glow * (grid * (0.12f + 0.55f * wave));
    c = c + p.deep * (0.25f * wave * Smoothstep(0.06f, 0.12f, edge));

    // Emblem.
    const float cu = x - 0.5f, cv = y - 0.5f;
    const float r = std::sqrt(cu * cu + cv * cv);
    const float a = std::atan2(cv, cu);
    if (element == 0) {
        // A sun: disc, ring, and eight rays turning one ray spacing per loop.
        c = c + p.core * (0.55f * pulse * Smoothstep(0.085f, 0.07f, r));
        c = c + p.bright * (0.7f * Ring(r, 0.13f, 0.008f));
        const float rays = std::pow(std::max(0.0f, std::cos(8.0f * (a - kTwoPi * phase / 8.0f))), 30.0f);
        c = c + p.glow * (0.8f * rays * Smoothstep(0.15f, 0.17f, r) * (1.0f - Smoothstep(0.22f, 0.28f, r)));
    } else {
        // A crescent inside a ring, with four small points turning around it.
        const float disc = Smoothstep(0.105f, 0.095f, r);
        const float ou = cu - 0.045f, ov = cv + 0.03f;
        const float bite = Smoothstep(0.09f, 0.08f, std::sqrt(ou * ou + ov * ov));
        c = c + p.bright * (0.75f * pulse * disc * (1.0f - bite));
        c = c + p.glow * (0.7f * Ring(r, 0.15f, 0.008f));
        for (int k = 0; k < 4; ++k) {
            const float pa = kTwoPi * (k / 4.0f + phase / 4.0f);
            const float du = cu - std::cos(pa) * 0.2f, dv = cv - std::sin(pa) * 0.2f;
            c = c + p.core * (0.6f * Gauss(std::sqrt(du * du + dv * dv), 0.014f));
        }
    }
    return c;
}

// [SECTION] Trails

// Boss arm and blade trails: u runs across the strip from the node (0) to the far point (1),
// v along the trail from newest (0) to oldest (1). The far end sweeps fastest, so it is
// brightest; everything fades to nothing at the oldest end and at both sides.
bool WriteArmTrail(const std::string& path, int element)
{
    const ArtPalette& p = ArtPaletteFor(element);
    const int width = 64, height = 256;
    TileNoise noise(element == 0 ? 301u : 302u, 16);
    PngCanvas canvas(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float u = (x + 0.5f) / width, v = (y + 0.5f) / height;
            const float across = Smoothstep(0.0f, 0.12f, u) * (1.0f - Smoothstep(0.9f, 1.0f, u)) * (0.35f + 0.65f * u);
            const float along = std::pow(1.0f - v, 1.6f) * Smoothstep(1.0f, 0.9f, v);
            const float streaks = 0.75f + 0.5f * noise.Fractal(u * 16.0f, v * 2.0f, 2);
            const float head = Gauss(v, 0.05f);
            ArtRgb c = p.glow * (0.8f * across * along * streaks);
            c = c + p.bright * (0.7f * across * head);
            c = c + p.core * (0.5f * Gauss(u - 0.9f, 0.05f) * along);
            canvas.AddLight(x, y, c.r, c.g, c.b);
        }
    return canvas.SavePng(path, PngAlpha::Light);
}

// Sword ribbon: bright thin core in the middle of the width, soft edges, fading with age.
bool WriteSwordTrail(const std::string& path, int element)
{
    const ArtPalette& p = ArtPaletteFor(element);
    const int width = 64, height = 256;
    PngCanvas canvas(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float u = (x + 0.5f) / width, v = (y + 0.5f) / height;
            const float across = u - 0.5f;
            const float along = std::pow(1.0f - v, 1.4f) * Smoothstep(1.0f, 0.92f, v);
            const float sides = 1.0f - Smoothstep(0.38f, 0.5f, std::fabs(across));
            ArtRgb c = p.core * (1.0f * Gauss(across, 0.06f) * along);
            c = c + p.glow * (0.8f * Gauss(across, 0.2f) * along * sides);
            canvas.AddLight(x, y, c.r, c.g, c.b);
        }
    return canvas.SavePng(path, PngAlpha::Light);
}

// [SECTION] Writing every picture
const char* ElementWord(int element)
{
    return element == 0 ? "Light" : "Dark";
}
}  // namespace

bool WriteEffectSheets(const std::string& textureDir)
{
    const std::string ef = textureDir + "/EF/";
    bool ok = true;
    for (int e = 0; e < 2; ++e) {
        const std::string word = ElementWord(e);

        // Sprites: one cell each.
        ok &= WriteSheet(textureDir + "/Bullet/Bullet" + word + ".png", 1, 1, 128, 1, [&](PngCanvas& cell, int) {
            PaintCell(cell, 2, [&](float u, float v) { return BulletLight(u, v, e); });
        });
        ok &= WriteSheet(ef + "Particle" + word + ".png", 1, 1, 64, 1, [&](PngCanvas& cell, int) {
            PaintCell(cell, 1, [&](float u, float v) { return ParticleLight(u, v, e); });
        });

        // Absorb flash and gather charge: ten cells in a row.
        const std::vector<Streak> absorbStreaks = MakeStreaks(110u + e, 12);
        // These start already moving: cell 0 is on screen for two frames and must not be blank.
        ok &= WriteSheet(ef + "Absorb" + word + ".png", 10, 1, 128, 10, [&](PngCanvas& cell, int i) {
            const float t = (i + 1) / 10.0f;
            PaintCell(cell, 2, [&](float u, float v) { return AbsorbLight(u, v, t, e, absorbStreaks); });
        });
        const std::vector<Streak> gatherStreaks = MakeStreaks(120u + e, 16);
        ok &= WriteSheet(ef + word + "Gather.png", 10, 1, 128, 10, [&](PngCanvas& cell, int i) {
            const float t = (i + 1) / 10.0f;
            PaintCell(cell, 2, [&](float u, float v) { return GatherLight(u, v, t, e, gatherStreaks); });
        });

        // Area-attack marker and element floor: looping sheets of 30 cells.
        ok &= WriteSheet(ef + "Aoe" + word + ".png", 6, 5, 128, 30, [&](PngCanvas& cell, int i) {
            const float phase = i / 30.0f;
            PaintCell(cell, 2, [&](float u, float v) { return MarkerLight(u, v, phase, e); });
        });
        ok &= WriteSheet(ef + "ElemntFloor" + word + ".png", 5, 6, 128, 30, [&](PngCanvas& cell, int i) {
            const float phase = i / 30.0f;
            PaintCell(cell, 2, [&](float u, float v) { return FloorLight(u, v, phase, e); });
        });

        ok &= WriteArmTrail(ef + "Trail" + word + ".png", e);
        ok &= WriteSwordTrail(ef + "SwordTrail" + word + ".png", e);
    }

    // Explosions: the two elements use different sheet layouts.
    const TileNoise lightNoise(201u, 64);
    const std::vector<Spark> lightSparks = MakeSparks(211u, 16);
    ok &= WriteSheet(ef + "ExpLight.png", 4, 8, 128, 32, [&](PngCanvas& cell, int i) {
        const float t = CellTime(i, 32);
        PaintCell(cell, 1, [&](float u, float v) { return ExplosionLightCell(u, v, t, lightNoise, lightSparks); });
    });
    const TileNoise darkNoise(202u, 64);
    const std::vector<Spark> darkSparks = MakeSparks(212u, 12);
    ok &= WriteSheet(ef + "ExpDark.png", 6, 5, 128, 30, [&](PngCanvas& cell, int i) {
        const float t = CellTime(i, 30);
        PaintCell(cell, 1, [&](float u, float v) { return ExplosionDarkCell(u, v, t, darkNoise, darkSparks); });
    });
    return ok;
}
