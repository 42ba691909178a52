#include "ArtRandom.h"

ArtRandom::ArtRandom(uint32_t seed)
    : state(0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(seed) * 0xD1B54A32D192ED03ull))
{
    // A few rounds so that nearby seeds do not start with related numbers.
    for (int i = 0; i < 4; ++i)
        Next();
}

uint32_t ArtRandom::Next()
{
    // splitmix64: tiny, fast and statistically good enough for noise and jitter.
    state += 0x9E3779B97F4A7C15ull;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<uint32_t>(z >> 32);
}

float ArtRandom::Uniform()
{
    // 24 bits fit a float's mantissa exactly, so the result never rounds up to 1.
    return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f);
}

float ArtRandom::Range(float low, float high)
{
    return low + (high - low) * Uniform();
}

float ArtRandom::Signed()
{
    return Uniform() * 2.0f - 1.0f;
}
