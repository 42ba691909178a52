// The sound effects, each a short recipe of tones, noise, filters and envelopes for the
// synthesiser, and the writer that puts them and the background track into WAV files.
#include "Sounds.h"

#include "BackgroundMusic.h"
#include "Synth.h"
#include "WavFile.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {
constexpr int kEffectRate = 44100;
using Mode = SynthFilter::Mode;

// Player shot: a bright, short zap falling in pitch.
Synth Shoot()
{
    Synth s(kEffectRate, 0.2f);
    s.FilteredTone(SynthWave::Square, 0.0f, 0.18f, SynthGlide(1500.0f, 420.0f, 0.12f), SynthPluck(0.002f, 0.045f),
                   Mode::LowPass, SynthConstant(5000.0f), 0.7f);
    s.Tone(SynthWave::Sine, 0.0f, 0.16f, SynthGlide(760.0f, 200.0f, 0.12f),
           [](float t) { return 0.6f * std::exp(-t / 0.05f); });
    s.Noise(0.0f, 0.03f, Mode::HighPass, SynthConstant(3500.0f), 0.7f, SynthPluck(0.001f, 0.006f), 11u);
    s.Finish(0.6f);
    return s;
}

// Enemy shot: lower and rougher than the player's, with a wobble, so the two never blur.
Synth EnemyShoot()
{
    Synth s(kEffectRate, 0.32f);
    auto wobble = [](float t) {
        return 520.0f * std::pow(160.0f / 520.0f, std::min(t / 0.22f, 1.0f)) *
               (1.0f + 0.06f * std::sin(6.2832f * 32.0f * t));
    };
    s.FilteredTone(SynthWave::Saw, 0.0f, 0.3f, wobble, SynthPluck(0.004f, 0.08f), Mode::LowPass,
                   SynthGlide(3200.0f, 600.0f, 0.25f), 2.5f);
    s.Tone(SynthWave::Sine, 0.0f, 0.2f, SynthGlide(130.0f, 60.0f, 0.15f),
           [](float t) { return 0.8f * std::exp(-t / 0.06f); });
    s.Saturate(1.6f);
    s.Finish(0.55f);
    return s;
}

// Absorb: energy drawn in — a rising swell that snaps shut, with a sparkle on arrival.
Synth Absorb()
{
    Synth s(kEffectRate, 0.55f);
    auto swell = [](float t) { return t < 0.32f ? std::pow(t / 0.32f, 2.0f) : std::exp(-(t - 0.32f) / 0.03f); };
    s.Tone(SynthWave::Sine, 0.0f, 0.45f, SynthGlide(300.0f, 1200.0f, 0.34f),
           [swell](float t) { return 0.6f * swell(t); });
    s.Tone(SynthWave::Triangle, 0.0f, 0.45f, SynthGlide(450.0f, 1800.0f, 0.34f),
           [swell](float t) { return 0.35f * swell(t); });
    s.Noise(
        0.0f, 0.45f, Mode::BandPass, SynthGlide(700.0f, 6000.0f, 0.34f), 3.0f,
        [swell](float t) { return 0.9f * swell(t); }, 21u);
    const float pings[] = {2093.0f, 2637.0f, 3136.0f};
    for (int i = 0; i < 3; ++i)
        s.Tone(SynthWave::Sine, 0.32f + 0.025f * i, 0.2f, SynthConstant(pings[i]), SynthPluck(0.002f, 0.05f));
    s.Finish(0.6f);
    return s;
}

// Reflect: a hard metallic "tink" of inharmonic partials — the bullet bounced off.
Synth Reflect()
{
    Synth s(kEffectRate, 0.45f);
    const float base = 1250.0f;
    const float ratios[] = {1.0f, 1.5f, 2.76f, 5.4f};
    const float decays[] = {0.14f, 0.1f, 0.07f, 0.035f};
    for (int i = 0; i < 4; ++i) {
        const float f = base * ratios[i];
        s.Tone(SynthWave::Sine, 0.0f, 0.45f, SynthGlide(f, f * 0.97f, 0.3f),
               [i, d = decays[i]](float t) { return (1.0f - 0.2f * i) * std::exp(-t / d); });
    }
    s.Noise(0.0f, 0.02f, Mode::HighPass, SynthConstant(4000.0f), 0.7f, SynthPluck(0.0005f, 0.004f), 31u);
    s.Finish(0.55f);
    return s;
}

// Player hurt: a heavy thud under a distorted falling buzz.
Synth Damage()
{
    Synth s(kEffectRate, 0.5f);
    s.Tone(SynthWave::Sine, 0.0f, 0.45f, SynthGlide(140.0f, 45.0f, 0.25f),
           [](float t) { return std::exp(-t / 0.12f); });
    s.FilteredTone(
        SynthWave::Saw, 0.0f, 0.45f, SynthGlide(320.0f, 90.0f, 0.3f),
        [](float t) { return 0.8f * std::exp(-t / 0.14f); }, Mode::LowPass, SynthConstant(1400.0f), 1.2f);
    s.Noise(
        0.0f, 0.15f, Mode::LowPass, SynthConstant(1600.0f), 0.8f, [](float t) { return 0.7f * std::exp(-t / 0.04f); },
        41u);
    s.Saturate(2.5f);
    s.Finish(0.7f);
    return s;
}

// Hit on a boss or a shield: a short, dry smack.
Synth EnemyDamage()
{
    Synth s(kEffectRate, 0.22f);
    s.Noise(
        0.0f, 0.12f, Mode::BandPass, SynthConstant(1800.0f), 2.0f, [](float t) { return 1.2f * std::exp(-t / 0.03f); },
        51u);
    s.FilteredTone(
        SynthWave::Square, 0.0f, 0.2f, SynthGlide(260.0f, 130.0f, 0.1f),
        [](float t) { return 0.5f * std::exp(-t / 0.05f); }, Mode::LowPass, SynthConstant(2500.0f), 0.7f);
    s.Tone(SynthWave::Sine, 0.0f, 0.2f, SynthConstant(90.0f), [](float t) { return 0.6f * std::exp(-t / 0.06f); });
    s.Saturate(1.5f);
    s.Finish(0.6f);
    return s;
}

// Enemy destroyed: a boom with a falling rumble and crackle.
Synth Explosion()
{
    Synth s(kEffectRate, 1.4f);
    s.Noise(0.0f, 1.4f, Mode::LowPass, SynthGlide(4500.0f, 180.0f, 1.0f), 0.9f, SynthPluck(0.003f, 0.35f), 61u);
    s.Tone(SynthWave::Sine, 0.0f, 1.0f, SynthGlide(95.0f, 30.0f, 0.6f),
           [](float t) { return 1.1f * std::exp(-t / 0.25f); });
    // Crackle: a few short bursts scattered over the first half second.
    const float crackles[] = {0.06f, 0.11f, 0.19f, 0.23f, 0.31f, 0.38f, 0.47f, 0.55f};
    for (int i = 0; i < 8; ++i)
        s.Noise(
            crackles[i], 0.04f, Mode::BandPass, SynthConstant(2200.0f + 300.0f * i), 1.5f,
            [i](float t) { return (0.5f - 0.04f * i) * std::exp(-t / 0.008f); }, 70u + i);
    s.Saturate(1.8f);
    s.Finish(0.75f);
    return s;
}

// Jump: a springy upward chirp with a breath of air.
Synth Jump()
{
    Synth s(kEffectRate, 0.25f);
    s.FilteredTone(SynthWave::Square, 0.0f, 0.22f, SynthGlide(220.0f, 680.0f, 0.14f), SynthPluck(0.005f, 0.06f),
                   Mode::LowPass, SynthConstant(3000.0f), 0.7f);
    s.Noise(
        0.0f, 0.2f, Mode::BandPass, SynthGlide(1500.0f, 4000.0f, 0.15f), 1.5f,
        [](float t) { return 0.4f * std::exp(-t / 0.05f); }, 81u);
    s.Finish(0.5f);
    return s;
}

// Lift starting: a clunk, then a motor spinning up with a servo whine.
Synth Lift()
{
    Synth s(kEffectRate, 1.1f);
    s.Noise(
        0.0f, 0.15f, Mode::LowPass, SynthConstant(900.0f), 0.8f, [](float t) { return 0.9f * std::exp(-t / 0.03f); },
        91u);
    s.Tone(SynthWave::Sine, 0.0f, 0.3f, SynthConstant(70.0f), [](float t) { return 0.9f * std::exp(-t / 0.08f); });
    s.FilteredTone(SynthWave::Saw, 0.05f, 1.0f, SynthGlide(55.0f, 85.0f, 0.6f), SynthGate(0.1f, 0.3f, 1.0f),
                   Mode::LowPass, SynthConstant(450.0f), 1.0f);
    s.Tone(SynthWave::Sine, 0.1f, 0.95f, SynthGlide(300.0f, 620.0f, 0.7f), [](float t) {
        return 0.18f * SynthGate(0.15f, 0.3f, 0.95f)(t) * (0.7f + 0.3f * std::sin(6.2832f * 12.0f * t));
    });
    s.Finish(0.55f);
    return s;
}

// Menu click: a bright two-note chime, rising a fifth.
Synth Select()
{
    Synth s(kEffectRate, 0.35f);
    const float notes[] = {880.0f, 1318.5f};
    const float starts[] = {0.0f, 0.07f};
    const float decays[] = {0.07f, 0.12f};
    for (int i = 0; i < 2; ++i) {
        s.Tone(SynthWave::Sine, starts[i], 0.3f, SynthConstant(notes[i]), SynthPluck(0.003f, decays[i]));
        s.Tone(SynthWave::Triangle, starts[i], 0.3f, SynthConstant(notes[i] * 2.0f),
               [d = decays[i]](float t) { return 0.25f * SynthPluck(0.003f, d * 0.6f)(t); });
    }
    s.Finish(0.5f);
    return s;
}

// Element change: a swirl of noise and a shimmering chord that glides up — a state shift.
Synth ChangeElement()
{
    Synth s(kEffectRate, 0.45f);
    auto swirl = [](float t) { return 600.0f + 3400.0f * std::sin(3.14159f * std::min(t / 0.4f, 1.0f)); };
    s.Noise(0.0f, 0.42f, Mode::BandPass, swirl, 4.0f, SynthGate(0.08f, 0.25f, 0.42f), 101u);
    const float chord[] = {523.25f, 659.25f, 783.99f};
    for (int i = 0; i < 3; ++i) {
        const float f = chord[i];
        s.Tone(SynthWave::Sine, 0.02f * i, 0.4f, SynthGlide(f * 0.75f, f, 0.12f),
               [](float t) { return 0.45f * SynthGate(0.01f, 0.25f, 0.38f)(t); });
        s.Tone(SynthWave::Sine, 0.02f * i, 0.4f, SynthGlide(f * 0.75f * 1.006f, f * 1.006f, 0.12f),
               [](float t) { return 0.3f * SynthGate(0.01f, 0.25f, 0.38f)(t); });
    }
    s.Finish(0.5f);
    return s;
}

// Sword fan: four blades drawn one after another — bright metallic "shing"s over a whoosh.
Synth SwordBullet()
{
    Synth s(kEffectRate, 0.8f);
    s.Noise(0.0f, 0.45f, Mode::BandPass, SynthGlide(500.0f, 2200.0f, 0.3f), 1.2f, SynthGate(0.05f, 0.3f, 0.45f), 111u);
    for (int i = 0; i < 4; ++i) {
        const float start = 0.05f * i;
        const float pitch = 1.0f + 0.08f * i;
        s.Noise(
            start, 0.4f, Mode::BandPass, SynthGlide(3500.0f * pitch, 5200.0f * pitch, 0.15f), 6.0f,
            [](float t) { return 1.4f * SynthPluck(0.008f, 0.09f)(t); }, 120u + i);
        const float partials[] = {2200.0f, 3366.0f, 5100.0f};
        for (int k = 0; k < 3; ++k)
            s.Tone(SynthWave::Sine, start, 0.5f, SynthConstant(partials[k] * pitch),
                   [k](float t) { return (0.18f - 0.04f * k) * SynthPluck(0.004f, 0.2f - 0.05f * k)(t); });
    }
    s.Finish(0.6f);
    return s;
}

// Dissolve: something coming apart — falling glittering grains over a sinking drone and a
// resonant sweep.
Synth Disolve()
{
    const float length = 1.9f;
    Synth s(kEffectRate, length);
    s.Noise(0.0f, length, Mode::BandPass, SynthGlide(5000.0f, 300.0f, 1.6f), 5.0f, SynthGate(0.05f, 0.8f, length),
            131u);
    s.Tone(SynthWave::Triangle, 0.0f, length, SynthGlide(110.0f, 55.0f, 1.6f),
           [length](float t) { return 0.35f * SynthGate(0.2f, 0.9f, length)(t); });
    // Grains: short pings whose pitch falls as the dissolve goes on. Fixed spacing with a
    // simple hash keeps the pattern irregular but identical every run.
    for (int i = 0; i < 40; ++i) {
        const float start = 0.03f + i * 0.038f;
        const unsigned h = (static_cast<unsigned>(i) * 2654435761u) >> 20;
        const float pitch = (3200.0f - 1500.0f * (start / length)) * (0.8f + 0.4f * (h % 97) / 96.0f);
        s.Tone(SynthWave::Sine, start, 0.12f, SynthConstant(pitch), [start, length](float t) {
            return 0.22f * (1.0f - 0.6f * start / length) * SynthPluck(0.002f, 0.03f)(t);
        });
    }
    s.Echo(0.09f, 0.4f, 0.5f);
    s.Finish(0.55f);
    return s;
}

bool WriteEffect(const std::string& folder, const char* name, const Synth& sound)
{
    return WriteWav16(folder + name, sound.Samples(), sound.SampleRate(), 1);
}
}  // namespace

bool WriteSounds(const std::string& dataDir)
{
    const std::string se = dataDir + "/Audio/SE/";
    // Fail at once when the folder cannot be made, rather than synthesise everything first.
    std::error_code error;
    std::filesystem::create_directories(se, error);
    if (error) {
        std::fprintf(stderr, "assetgen: cannot create %s: %s\n", se.c_str(), error.message().c_str());
        return false;
    }
    bool ok = true;
    ok &= WriteEffect(se, "Shoot.wav", Shoot());
    ok &= WriteEffect(se, "EnemyShoot.wav", EnemyShoot());
    ok &= WriteEffect(se, "Absorb.wav", Absorb());
    ok &= WriteEffect(se, "Reflect.wav", Reflect());
    ok &= WriteEffect(se, "Damage.wav", Damage());
    ok &= WriteEffect(se, "EnemyDamage.wav", EnemyDamage());
    ok &= WriteEffect(se, "Explosion.wav", Explosion());
    ok &= WriteEffect(se, "Jump.wav", Jump());
    ok &= WriteEffect(se, "Lift.wav", Lift());
    ok &= WriteEffect(se, "Select.wav", Select());
    ok &= WriteEffect(se, "ChangeElement.wav", ChangeElement());
    ok &= WriteEffect(se, "SwordBullet.wav", SwordBullet());
    // The game asks for this spelling.
    ok &= WriteEffect(se, "Disolve.wav", Disolve());

    const BackgroundMusic music = RenderBackgroundMusic();
    ok &= WriteWav16(dataDir + "/Audio/BGM/BGM.wav", music.samples, music.sampleRate, 1);
    return ok;
}
