/*
 * Builds a mono sound by mixing voices into one float buffer, then reshaping the whole buffer. The
 * curves are lambdas that hold their parameters by value, and each voice calls them once per
 * sample with the time since that voice began. Tone, FilteredTone and Noise each add into
 * `samples` with +=, so overlapping voices mix. Saturate and Echo then work on the mixed result.
 * Finish normalises and fades the buffer, so it belongs after every other call.
 */
#include "Synth.h"

#include "ArtRandom.h"

#include <algorithm>
#include <cmath>

namespace {
// Turns a phase in [0, 1) into radians for the sine wave.
constexpr float kTwoPi = 6.28318530718f;

// Polynomial band-limited step: removes most of the aliasing of the saw and square edges.
float PolyBlep(float t, float dt)
{
    // A zero or negative step gives no correction, so the waveform is left as it is.
    if (dt <= 0.0f)
        return 0.0f;
    // Within one step after the wrap at phase 0, t is rescaled to [0, 1) and the correction rises
    // from -1 to 0; for example, t = 0.5 gives 0.5 + 0.5 - 0.25 - 1 = -0.25.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    // Within one step before the wrap, t is mapped into (-1, 0] and the correction rises from 0 to
    // 1 at the edge; for example, t = -0.5 gives 0.25 - 1 + 1 = 0.25.
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}
}  // namespace

SynthCurve SynthConstant(float value)
{
    return [value](float) { return value; };
}

SynthCurve SynthGlide(float from, float to, float seconds)
{
    return [from, to, seconds](float t) {
        // x is the progress from 0 to 1, held at 1 after `seconds`; with a zero duration the curve
        // jumps straight to `to`.
        const float x = seconds > 0.0f ? std::clamp(t / seconds, 0.0f, 1.0f) : 1.0f;
        // Geometric interpolation: going from 100 to 400 over 1 s gives 100 * 4^0.5 = 200 at 0.5
        // s, so equal times give equal frequency ratios.
        return from * std::pow(to / from, x);
    };
}

SynthCurve SynthPluck(float attack, float decay)
{
    return [attack, decay](float t) {
        if (t < attack)
            return attack > 0.0f ? t / attack : 1.0f;
        // At t = attack the value is 1, and at attack + decay it is 1/e; the decay is floored at
        // 1e-4 so the division never uses zero.
        return std::exp(-(t - attack) / std::max(decay, 1e-4f));
    };
}

SynthCurve SynthGate(float attack, float release, float length)
{
    return [attack, release, length](float t) {
        float a = attack > 0.0f ? std::min(1.0f, t / attack) : 1.0f;
        // The release starts at length - release and reaches 0 at length; for example, with
        // release 0.1 and length 0.5 the value at t = 0.45 is 0.5.
        if (t > length - release)
            a *= release > 0.0f ? std::max(0.0f, (length - t) / release) : 0.0f;
        return a;
    };
}

float SynthNoteFrequency(float note)
{
    // Equal temperament around note 69: note 81 gives 880 Hz and note 57 gives 220 Hz.
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

float SynthOscillator(SynthWave wave, float phase, float step)
{
    switch (wave) {
    case SynthWave::Sine: return std::sin(kTwoPi * phase);
    // Rises linearly from -1 at phase 0 to 1 at phase 0.5, then falls back.
    case SynthWave::Triangle: return 1.0f - 4.0f * std::fabs(phase - 0.5f);
    // The saw wraps from 1 to -1 at phase 0; subtracting the step correction smooths that jump.
    case SynthWave::Saw: return 2.0f * phase - 1.0f - PolyBlep(phase, step);
    case SynthWave::Square: {
        float v = phase < 0.5f ? 1.0f : -1.0f;
        v += PolyBlep(phase, step);
        // The falling edge sits at phase 0.5, so the phase is shifted by half a cycle so that its
        // wrap lands on that edge.
        float shifted = phase + 0.5f;
        shifted -= std::floor(shifted);
        v -= PolyBlep(shifted, step);
        return v;
    }
    }
    return 0.0f;
}

// The clamped rate is stored first, and the buffer size reads it through this-> because the
// parameter has the same name; this only works because sampleRate is declared before samples. A
// negative length gives an empty buffer.
Synth::Synth(int sampleRate, float seconds)
    : sampleRate(std::max(sampleRate, 1)),
      samples(static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(this->sampleRate)), 0.0f)
{
}

size_t Synth::FirstSample(float start) const
{
    // Negative starts clamp to sample 0 and fractions truncate; for example, 0.25 s at 44100 Hz is
    // sample 11025.
    return static_cast<size_t>(std::max(0.0f, start) * static_cast<float>(sampleRate));
}

void Synth::Tone(SynthWave wave, float start, float length, const SynthCurve& frequency, const SynthCurve& amplitude)
{
    const size_t first = FirstSample(start);
    const size_t count = static_cast<size_t>(std::max(0.0f, length) * sampleRate);
    float phase = 0.0f;
    // Stopping at the buffer's end is what cuts voices that run past it.
    for (size_t i = 0; i < count && first + i < samples.size(); ++i) {
        // t counts from the voice's own start, so curves are timed relative to the voice, not to
        // the buffer.
        const float t = static_cast<float>(i) / sampleRate;
        // Frequency in cycles per sample; it is also the width of the band-limiting correction.
        const float step = frequency(t) / sampleRate;
        samples[first + i] += SynthOscillator(wave, phase, step) * amplitude(t);
        phase += step;
        // Keeps the phase in [0, 1) for the oscillator.
        phase -= std::floor(phase);
    }
}

void Synth::FilteredTone(SynthWave wave, float start, float length, const SynthCurve& frequency,
                         const SynthCurve& amplitude, SynthFilter::Mode mode, const SynthCurve& cutoff, float q)
{
    // Each voice gets a new filter, so no filter state carries over from one voice to the next.
    SynthFilter filter(mode, sampleRate);
    const size_t first = FirstSample(start);
    const size_t count = static_cast<size_t>(std::max(0.0f, length) * sampleRate);
    float phase = 0.0f;
    for (size_t i = 0; i < count && first + i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / sampleRate;
        const float step = frequency(t) / sampleRate;
        const float raw = SynthOscillator(wave, phase, step);
        // The filter runs on the raw oscillator, before the amplitude curve is applied.
        samples[first + i] += filter.Process(raw, cutoff(t), q) * amplitude(t);
        phase += step;
        phase -= std::floor(phase);
    }
}

void Synth::Noise(float start, float length, SynthFilter::Mode mode, const SynthCurve& cutoff, float q,
                  const SynthCurve& amplitude, uint32_t seed)
{
    // The same seed always gives the same noise, which keeps the output repeatable.
    ArtRandom random(seed);
    SynthFilter filter(mode, sampleRate);
    const size_t first = FirstSample(start);
    const size_t count = static_cast<size_t>(std::max(0.0f, length) * sampleRate);
    for (size_t i = 0; i < count && first + i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / sampleRate;
        samples[first + i] += filter.Process(random.Signed(), cutoff(t), q) * amplitude(t);
    }
}

void Synth::Saturate(float drive)
{
    // Dividing by tanh(drive) keeps a full-scale sample at ±1; with drive 3, a sample of 0.5
    // becomes tanh(1.5) / tanh(3), about 0.91.
    const float norm = std::tanh(drive);
    for (float& s : samples)
        s = std::tanh(s * drive) / norm;
}

void Synth::Echo(float delaySeconds, float feedback, float mix)
{
    const size_t delay = static_cast<size_t>(delaySeconds * sampleRate);
    // A zero delay, or one at least as long as the buffer, leaves the sound unchanged.
    if (delay == 0 || delay >= samples.size())
        return;
    std::vector<float> wet(samples.size(), 0.0f);
    for (size_t i = delay; i < samples.size(); ++i)
        wet[i] = (samples[i - delay] + wet[i - delay]) * feedback;
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] += wet[i] * mix;
}

void Synth::Finish(float peak)
{
    float loudest = 0.0f;
    for (float s : samples)
        loudest = std::max(loudest, std::fabs(s));
    // A silent buffer is left unscaled rather than divided by zero.
    if (loudest > 0.0f)
        for (float& s : samples)
            s *= peak / loudest;
    // The fade-in is 1 ms (44 samples at 44100 Hz) and the fade-out is 10 ms (441 samples), each a
    // linear ramp starting from 0; the last sample ends at exactly 0.
    const size_t fadeIn = std::min(samples.size(), static_cast<size_t>(sampleRate / 1000));
    for (size_t i = 0; i < fadeIn; ++i)
        samples[i] *= static_cast<float>(i) / fadeIn;
    const size_t fadeOut = std::min(samples.size(), static_cast<size_t>(sampleRate / 100));
    for (size_t i = 0; i < fadeOut; ++i)
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / fadeOut;
}
