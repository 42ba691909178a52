/*
 * Value noise that tiles: each lattice corner gets a hashed value, and Wrap makes its coordinates
 * repeat every latticePeriod. SampleOctave blends the four corners of a cell with a smooth fade
 * curve. Fractal adds octaves at doubled frequency and doubled period, so every octave repeats
 * over the same span of input.
 */
#include "TileNoise.h"

#include <algorithm>
#include <cmath>

namespace {
uint32_t Hash(uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

float Smooth(float t)
{
    // Quintic fade: 0 at 0 and 1 at 1, with zero slope at both ends, so cell borders leave no
    // creases.
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

int Wrap(int v, int period)
{
    // C++ % keeps the sign of the dividend, so -1 % 8 is -1 and is moved to 7.
    const int m = v % period;
    return m < 0 ? m + period : m;
}
}  // namespace

TileNoise::TileNoise(uint32_t seed, int period) : seed(seed), period(std::max(period, 1))
{
}

float TileNoise::Lattice(int x, int y, int latticePeriod, int octave) const
{
    const uint32_t h = Hash(static_cast<uint32_t>(Wrap(x, latticePeriod)) * 73856093u ^
                            Hash(static_cast<uint32_t>(Wrap(y, latticePeriod)) * 19349663u ^
                                 Hash(seed + static_cast<uint32_t>(octave) * 83492791u)));
    // The top 24 bits of the hash, scaled into [0, 1].
    return static_cast<float>(h >> 8) * (1.0f / 16777215.0f);
}

float TileNoise::SampleOctave(float x, float y, int latticePeriod, int octave) const
{
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float tx = Smooth(x - fx), ty = Smooth(y - fy);
    const float a = Lattice(ix, iy, latticePeriod, octave);
    const float b = Lattice(ix + 1, iy, latticePeriod, octave);
    const float c = Lattice(ix, iy + 1, latticePeriod, octave);
    const float d = Lattice(ix + 1, iy + 1, latticePeriod, octave);
    const float top = a + (b - a) * tx;
    const float bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

float TileNoise::Sample(float x, float y) const
{
    return SampleOctave(x, y, period, 0);
}

float TileNoise::Fractal(float x, float y, int octaves, float gain) const
{
    float sum = 0.0f, weight = 1.0f, total = 0.0f, scale = 1.0f;
    int latticePeriod = period;
    // At least one octave always runs; with gain 0.5 and 3 octaves the weights are 1, 0.5 and
    // 0.25, for a total of 1.75.
    for (int o = 0; o < std::max(octaves, 1); ++o) {
        sum += SampleOctave(x * scale, y * scale, latticePeriod, o) * weight;
        total += weight;
        weight *= gain;
        scale *= 2.0f;
        latticePeriod *= 2;
    }
    // Dividing by the total weight keeps the sum in [0, 1].
    return sum / total;
}
