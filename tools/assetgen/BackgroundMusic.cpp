// The background track: its score (chords and melody), the instruments and drums that
// play it into a ring buffer so that the end joins the start, and the arrangement over
// four passes with its echo, level and loop point.
//
// Index of this file:
// [SECTION] Loop buffer
// [SECTION] Score
// [SECTION] Instruments
// [SECTION] Drums
// [SECTION] Arrangement
#include "BackgroundMusic.h"

#include "ArtRandom.h"
#include "Synth.h"
#include "SynthFilter.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kRate = 22050;
// 126 beats per minute: a sixteenth is exactly 2625 samples at 22050 Hz, so every note
// starts on a whole sample and the loop length is exact.
constexpr size_t kStep = 2625;
constexpr int kStepsPerBar = 16;
constexpr int kBars = 32;
constexpr size_t kLength = kStep * kStepsPerBar * kBars;
constexpr float kTwoPi = 6.28318530718f;

// [SECTION] Loop buffer
// A buffer whose end joins its start: writes past the end wrap around.
class LoopMix {
public:
    explicit LoopMix(size_t length) : samples(length, 0.0f) {}

    void Add(size_t position, float value) { samples[position % samples.size()] += value; }
    std::vector<float>& Samples() { return samples; }

private:
    std::vector<float> samples;
};

// [SECTION] Score
struct Chord {
    int root;      // bass note
    int tones[3];  // pad voicing
};

// Am - F - C - G, two bars each.
const Chord kChords[4] = {
    {45, {57, 60, 64}},  // A minor
    {41, {57, 60, 65}},  // F major
    {48, {55, 60, 64}},  // C major
    {43, {55, 59, 62}},  // G major
};

const Chord& ChordAtBar(int bar)
{
    return kChords[(bar / 2) % 4];
}

struct MelodyNote {
    int bar;
    int step;
    int length;
    int note;
};

// Eight bars of lead over one pass of the progression.
const MelodyNote kMelody[] = {
    {0, 0, 4, 76},  {0, 4, 2, 74},  {0, 6, 2, 72},  {0, 8, 6, 69}, {0, 14, 2, 72}, {1, 0, 3, 76}, {1, 3, 3, 79},
    {1, 6, 6, 81},  {1, 12, 2, 79}, {1, 14, 2, 76}, {2, 0, 6, 77}, {2, 6, 2, 76},  {2, 8, 4, 72}, {2, 12, 4, 69},
    {3, 0, 2, 72},  {3, 2, 2, 74},  {3, 4, 4, 76},  {3, 8, 8, 72}, {4, 0, 4, 79},  {4, 4, 4, 76}, {4, 8, 4, 72},
    {4, 12, 4, 76}, {5, 0, 3, 79},  {5, 3, 3, 81},  {5, 6, 2, 79}, {5, 8, 8, 76},  {6, 0, 4, 74}, {6, 4, 4, 79},
    {6, 8, 2, 74},  {6, 10, 2, 76}, {6, 12, 4, 74}, {7, 0, 4, 71}, {7, 4, 4, 74},  {7, 8, 8, 76},
};

size_t StepStart(int bar, int step)
{
    return (static_cast<size_t>(bar) * kStepsPerBar + static_cast<size_t>(step)) * kStep;
}

// [SECTION] Instruments
// Soft pad: three slightly detuned saws per note through a gentle low-pass.
void Pad(LoopMix& mix, size_t start, size_t length, int note, float level)
{
    const float f = SynthNoteFrequency(static_cast<float>(note));
    const float detune[3] = {0.9965f, 1.0f, 1.0035f};
    float phase[3] = {0.0f, 0.33f, 0.67f};
    SynthFilter filter(SynthFilter::Mode::LowPass, kRate);
    const size_t release = kRate / 2;
    const float attack = 0.35f * kRate;
    for (size_t i = 0; i < length + release; ++i) {
        float v = 0.0f;
        for (int k = 0; k < 3; ++k) {
            const float step = f * detune[k] / kRate;
            v += SynthOscillator(SynthWave::Saw, phase[k], step);
            phase[k] += step;
            phase[k] -= std::floor(phase[k]);
        }
        float env = std::min(1.0f, static_cast<float>(i) / attack);
        if (i >= length)
            env *= 1.0f - static_cast<float>(i - length) / release;
        const float sweep = 900.0f + 500.0f * std::sin(kTwoPi * static_cast<float>(i) / (kStep * 32.0f));
        mix.Add(start + i, filter.Process(v, sweep, 0.7f) * env * level);
    }
}

// Bass: triangle and a little saw, plucked.
void Bass(LoopMix& mix, size_t start, size_t length, int note, float level)
{
    const float f = SynthNoteFrequency(static_cast<float>(note));
    float phase = 0.0f;
    SynthFilter filter(SynthFilter::Mode::LowPass, kRate);
    const size_t release = kRate / 40;
    for (size_t i = 0; i < length + release; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float step = f / kRate;
        float v = 0.8f * SynthOscillator(SynthWave::Triangle, phase, step) +
                  0.35f * SynthOscillator(SynthWave::Saw, phase, step);
        phase += step;
        phase -= std::floor(phase);
        float env = std::min(1.0f, t / 0.004f) * (0.55f + 0.45f * std::exp(-t / 0.12f));
        if (i >= length)
            env *= 1.0f - static_cast<float>(i - length) / release;
        mix.Add(start + i, filter.Process(v, 300.0f + 900.0f * std::exp(-t / 0.08f), 0.9f) * env * level);
    }
}

// Arpeggio: a short square pluck.
void Arp(LoopMix& mix, size_t start, int note, float level)
{
    const float f = SynthNoteFrequency(static_cast<float>(note));
    float phase = 0.0f;
    SynthFilter filter(SynthFilter::Mode::LowPass, kRate);
    const size_t length = kStep * 2;
    for (size_t i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float step = f / kRate;
        const float v = SynthOscillator(SynthWave::Square, phase, step);
        phase += step;
        phase -= std::floor(phase);
        const float env = std::min(1.0f, t / 0.002f) * std::exp(-t / 0.07f) * (1.0f - static_cast<float>(i) / length);
        mix.Add(start + i, filter.Process(v, 1200.0f + 2200.0f * std::exp(-t / 0.05f), 1.1f) * env * level);
    }
}

// Lead: saw and square with a delayed vibrato.
void Lead(LoopMix& mix, size_t start, size_t length, int note, float level)
{
    const float f = SynthNoteFrequency(static_cast<float>(note));
    float phase = 0.0f, phase2 = 0.25f;
    SynthFilter filter(SynthFilter::Mode::LowPass, kRate);
    const size_t release = kRate / 12;
    for (size_t i = 0; i < length + release; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float vibrato =
            1.0f + 0.006f * std::min(1.0f, std::max(0.0f, t - 0.15f) / 0.2f) * std::sin(kTwoPi * 5.2f * t);
        const float step = f * vibrato / kRate;
        const float v = 0.55f * SynthOscillator(SynthWave::Saw, phase, step) +
                        0.35f * SynthOscillator(SynthWave::Square, phase2, step * 0.5f);
        phase += step;
        phase -= std::floor(phase);
        phase2 += step * 0.5f;
        phase2 -= std::floor(phase2);
        float env = std::min(1.0f, t / 0.012f) * (0.75f + 0.25f * std::exp(-t / 0.2f));
        if (i >= length)
            env *= 1.0f - static_cast<float>(i - length) / release;
        mix.Add(start + i, filter.Process(v, 2600.0f, 0.8f) * env * level);
    }
}

// [SECTION] Drums
void Kick(LoopMix& mix, size_t start, float level)
{
    float phase = 0.0f;
    const size_t length = kRate * 3 / 10;
    for (size_t i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float f = 45.0f + 80.0f * std::exp(-t / 0.03f);
        phase += f / kRate;
        const float env = std::min(1.0f, t / 0.001f) * std::exp(-t / 0.11f) * (1.0f - static_cast<float>(i) / length);
        mix.Add(start + i, std::sin(kTwoPi * phase) * env * level);
    }
}

void Snare(LoopMix& mix, size_t start, float level, uint32_t seed)
{
    ArtRandom random(seed);
    SynthFilter filter(SynthFilter::Mode::BandPass, kRate);
    float phase = 0.0f;
    const size_t length = kRate / 5;
    for (size_t i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) / kRate;
        phase += 190.0f / kRate;
        const float fade = 1.0f - static_cast<float>(i) / length;
        const float noise = filter.Process(random.Signed(), 2200.0f, 0.8f) * std::exp(-t / 0.07f);
        const float body = std::sin(kTwoPi * phase) * 0.5f * std::exp(-t / 0.04f);
        mix.Add(start + i, (noise * 1.6f + body) * std::min(1.0f, t / 0.001f) * fade * level);
    }
}

void Hat(LoopMix& mix, size_t start, float level, float decay, uint32_t seed)
{
    ArtRandom random(seed);
    SynthFilter filter(SynthFilter::Mode::HighPass, kRate);
    const size_t length = kStep;
    for (size_t i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float fade = 1.0f - static_cast<float>(i) / length;
        mix.Add(start + i, filter.Process(random.Signed(), 7000.0f, 0.7f) * std::exp(-t / decay) *
                               std::min(1.0f, t / 0.0005f) * fade * level);
    }
}

// [SECTION] Arrangement
// A feedback echo that runs around the ring, so the repeats of the last notes land at
// the start of the loop as they would if the music went on.
void RingEcho(std::vector<float>& samples, size_t delay, float feedback)
{
    std::vector<float> wet(samples.size(), 0.0f);
    // A few laps let the echo reach the state it has when the loop plays over and over.
    for (int lap = 0; lap < 4; ++lap)
        for (size_t i = 0; i < samples.size(); ++i) {
            const size_t from = (i + samples.size() - delay) % samples.size();
            wet[i] = (samples[from] + wet[from]) * feedback;
        }
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] += wet[i];
}
}  // namespace

BackgroundMusic RenderBackgroundMusic()
{
    LoopMix mix(kLength);
    LoopMix arpMix(kLength);
    uint32_t seed = 1000;

    for (int bar = 0; bar < kBars; ++bar) {
        const int pass = bar / 8;  // 0: pad, bass, hats; 1: + arpeggio, snare; 2, 3: + lead
        const Chord& chord = ChordAtBar(bar);
        const size_t barStart = StepStart(bar, 0);

        if (bar % 2 == 0)
            for (int tone : chord.tones)
                Pad(mix, barStart, kStep * kStepsPerBar * 2, tone, pass == 0 ? 0.09f : 0.07f);

        // Bass: long quarter notes first, then a driving eighth-note line.
        if (pass == 0) {
            for (int beat = 0; beat < 4; ++beat)
                Bass(mix, StepStart(bar, beat * 4), kStep * 3, chord.root, 0.32f);
        } else {
            const int offsets[8] = {0, 0, 12, 0, 0, 7, 12, 0};
            for (int e = 0; e < 8; ++e)
                Bass(mix, StepStart(bar, e * 2), kStep * 2 - kStep / 4, chord.root + offsets[e], 0.3f);
        }

        if (pass >= 1) {
            const int pattern[16] = {0, 1, 2, 3, 1, 2, 3, 2, 0, 1, 2, 3, 2, 1, 3, 2};
            for (int step = 0; step < kStepsPerBar; ++step) {
                const int index = pattern[step];
                const int note = (index == 3 ? chord.tones[0] + 12 : chord.tones[index]) + 12;
                const float accent = step % 4 == 0 ? 1.0f : 0.75f;
                Arp(arpMix, StepStart(bar, step), note, 0.07f * accent);
            }
        }

        if (pass >= 2) {
            for (const MelodyNote& m : kMelody)
                if (m.bar == bar % 8) {
                    Lead(mix, StepStart(bar, m.step), kStep * m.length - kStep / 3, m.note, 0.085f);
                    if (pass == 3)
                        Lead(mix, StepStart(bar, m.step), kStep * m.length - kStep / 3, m.note - 12, 0.05f);
                }
        }

        // Drums.
        const bool lastOfPass = bar % 8 == 7;
        Kick(mix, StepStart(bar, 0), 0.55f);
        Kick(mix, StepStart(bar, 8), 0.5f);
        if (pass >= 2) {
            Kick(mix, StepStart(bar, 6), 0.35f);
            if (bar % 2 == 1)
                Kick(mix, StepStart(bar, 14), 0.3f);
        }
        if (pass >= 1) {
            Snare(mix, StepStart(bar, 4), 0.22f, ++seed);
            if (lastOfPass && pass >= 1) {
                // A short fill that rises into the next pass (and, after the last pass, into the start).
                for (int step = 8; step < 16; ++step)
                    Snare(mix, StepStart(bar, step), 0.08f + 0.02f * (step - 8), ++seed);
            } else {
                Snare(mix, StepStart(bar, 12), 0.22f, ++seed);
            }
        }
        for (int step = 0; step < kStepsPerBar; ++step) {
            if (pass < 2 && step % 2 == 1)
                continue;
            const bool offbeat = step % 4 == 2;
            Hat(mix, StepStart(bar, step), (offbeat ? 0.09f : 0.05f) * (pass == 0 ? 0.8f : 1.0f),
                offbeat ? 0.05f : 0.02f, ++seed);
        }
    }

    // Dotted-eighth echo on the arpeggio only.
    RingEcho(arpMix.Samples(), kStep * 3, 0.35f);
    std::vector<float>& out = mix.Samples();
    for (size_t i = 0; i < out.size(); ++i)
        out[i] += arpMix.Samples()[i];

    // Scale to a comfortable peak and glue with a gentle soft clip; both act sample by
    // sample, so the seamless ring stays seamless.
    float loudest = 0.0f;
    for (float s : out)
        loudest = std::max(loudest, std::fabs(s));
    const float gain = loudest > 0.0f ? 1.0f / loudest : 1.0f;
    for (float& s : out)
        s = 0.6f * std::tanh(1.3f * s * gain) / std::tanh(1.3f);

    // Start the file at a quiet zero crossing within the last 10 ms before the first
    // downbeat: the first and last samples are then neighbours near silence, which suits
    // players that restart a loop with a tiny gap as well as those that do not.
    const size_t n = out.size();
    size_t begin = 0;
    float best = std::max(std::fabs(out[0]), std::fabs(out[n - 1]));
    for (size_t k = n - kRate / 100; k < n; ++k) {
        const float edge = std::max(std::fabs(out[k]), std::fabs(out[k - 1]));
        if (edge < best) {
            best = edge;
            begin = k;
        }
    }
    BackgroundMusic music;
    music.sampleRate = kRate;
    music.samples.resize(n);
    for (size_t i = 0; i < n; ++i)
        music.samples[i] = out[(begin + i) % n];
    return music;
}
