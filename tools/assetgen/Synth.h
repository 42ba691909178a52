#pragma once

#include "SynthFilter.h"

#include <cstdint>
#include <functional>
#include <vector>

// A value that changes over time (seconds since the start of the voice): a pitch sweep,
// an envelope, a filter sweep.
using SynthCurve = std::function<float(float)>;

enum class SynthWave {
    Sine,
    Triangle,
    Saw,
    Square,
};

// Building blocks for the curves.
SynthCurve SynthConstant(float value);
// Exponential glide from `from` to `to` over `seconds`, then holds `to`.
SynthCurve SynthGlide(float from, float to, float seconds);
// Linear rise over `attack` seconds, then exponential decay with time constant `decay`.
SynthCurve SynthPluck(float attack, float decay);
// Attack, hold at 1, then linear release ending at `length`.
SynthCurve SynthGate(float attack, float release, float length);
// Frequency of a MIDI note (69 = A 440 Hz).
float SynthNoteFrequency(float note);

// A mono sound being built: voices are added into one buffer, then the whole is shaped
// and scaled. Voices that run past the end are cut.
class Synth {
public:
    Synth(int sampleRate, float seconds);

    int SampleRate() const { return sampleRate; }
    const std::vector<float>& Samples() const { return samples; }

    // An oscillator from `start` for `length` seconds. Saw and square are band-limited.
    void Tone(SynthWave wave, float start, float length, const SynthCurve& frequency, const SynthCurve& amplitude);
    // The same, through a filter whose cutoff follows a curve.
    void FilteredTone(SynthWave wave, float start, float length, const SynthCurve& frequency,
                      const SynthCurve& amplitude, SynthFilter::Mode mode, const SynthCurve& cutoff, float q);
    // White noise through a filter; the seed makes each noise its own.
    void Noise(float start, float length, SynthFilter::Mode mode, const SynthCurve& cutoff, float q,
               const SynthCurve& amplitude, uint32_t seed);

    // Soft clipping: warmer and louder hits without harsh digital clipping.
    void Saturate(float drive);
    // A feedback echo.
    void Echo(float delaySeconds, float feedback, float mix);
    // Scales to the given peak, then fades the first and last milliseconds so the sound
    // starts and ends on silence without a click.
    void Finish(float peak);

private:
    size_t FirstSample(float start) const;

    int sampleRate;
    std::vector<float> samples;
};

// One band-limited oscillator sample for a phase in [0, 1) advancing by `step` per sample.
float SynthOscillator(SynthWave wave, float phase, float step);
