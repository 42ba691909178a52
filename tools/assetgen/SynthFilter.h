#pragma once

// A state-variable filter (trapezoidal form): stable under fast cutoff sweeps, which the
// sound effects use all the time. One call per sample gives the three responses.
class SynthFilter {
public:
    enum class Mode {
        LowPass,
        BandPass,
        HighPass,
    };

    SynthFilter(Mode mode, int sampleRate);

    // Cutoff in Hz (clamped below Nyquist) and resonance Q (0.5 = soft, 5 = ringing).
    float Process(float input, float cutoff, float q);
    void Reset();

private:
    Mode mode;
    float sampleRate;
    float ic1 = 0.0f;
    float ic2 = 0.0f;
};
