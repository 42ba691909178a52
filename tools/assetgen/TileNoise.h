#pragma once

#include <cstdint>

// Smooth value noise on an integer lattice that repeats every `period` lattice units, so
// that a picture covering exactly one period tiles without a seam. Octaves of the fractal
// sum double the frequency and the period together, so they tile as well.
class TileNoise {
public:
    TileNoise(uint32_t seed, int period);

    // In [0, 1], repeating every period units in x and y.
    float Sample(float x, float y) const;
    // Fractal sum of `octaves` octaves, normalised to [0, 1].
    float Fractal(float x, float y, int octaves, float gain = 0.5f) const;

private:
    float Lattice(int x, int y, int period, int octave) const;
    float SampleOctave(float x, float y, int period, int octave) const;

    uint32_t seed;
    int period;
};
