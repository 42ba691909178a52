/*
 * Trapezoidal state-variable filter: each Process call advances the two integrator states ic1 and
 * ic2 by one sample and returns the response chosen at construction.
 */
#include "SynthFilter.h"

#include <algorithm>
#include <cmath>

SynthFilter::SynthFilter(Mode mode, int sampleRate)
    : mode(mode),
      sampleRate(static_cast<float>(std::max(sampleRate, 1)))
{
}

void SynthFilter::Reset()
{
    ic1 = 0.0f;
    ic2 = 0.0f;
}

float SynthFilter::Process(float input, float cutoff, float q)
{
    // The cutoff is kept between 10 Hz and 0.45 of the sample rate, so the tangent stays finite; Q
    // below 0.05 is raised to 0.05.
    const float fc = std::clamp(cutoff, 10.0f, sampleRate * 0.45f);
    const float g = std::tan(3.14159265f * fc / sampleRate);
    const float k = 1.0f / std::max(q, 0.05f);
    const float a1 = 1.0f / (1.0f + g * (g + k));
    const float a2 = g * a1;
    const float a3 = g * a2;
    const float v3 = input - ic2;
    const float v1 = a1 * ic1 + a2 * v3;
    const float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0f * v1 - ic1;
    ic2 = 2.0f * v2 - ic2;
    switch (mode) {
    case Mode::LowPass: return v2;
    case Mode::BandPass: return v1;
    case Mode::HighPass: return input - k * v1 - v2;
    }
    return v2;
}
