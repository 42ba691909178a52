#pragma once

#include <cstdint>

// Small fixed-seed generator for the pictures and sounds: the same seed gives the same
// numbers on every machine, so the generated files are identical from run to run.
class ArtRandom {
public:
    explicit ArtRandom(uint32_t seed);

    uint32_t Next();
    // Uniform in [0, 1).
    float Uniform();
    // Uniform in [low, high).
    float Range(float low, float high);
    // Uniform in [-1, 1).
    float Signed();

private:
    uint64_t state;
};
