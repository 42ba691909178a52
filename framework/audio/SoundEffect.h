#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One loaded WAV file, held in an OpenAL buffer. Shared by the sound cache and by every
// voice that plays it.
class SoundEffect {
public:
    // Decoded wave data: interleaved signed 16-bit samples, one or two channels.
    struct Pcm {
        int channels = 0;
        int sampleRate = 0;
        std::vector<int16_t> samples;
    };

    SoundEffect() = default;
    ~SoundEffect();
    SoundEffect(const SoundEffect&) = delete;
    SoundEffect& operator=(const SoundEffect&) = delete;

    // False when there is no audio device or the file is missing, truncated, not a WAV
    // file or in a format we do not play.
    bool Load(const std::string& path);
    bool IsLoaded() const { return buffer != 0; }
    // The OpenAL buffer name, 0 when not loaded.
    unsigned GetBuffer() const { return buffer; }
    // The device the buffer belongs to (see RyAudioSystem::CurrentEngine).
    unsigned GetEngine() const { return engine; }

    // The WAV reader: PCM 8-bit unsigned and 16-, 24- and 32-bit signed integers, 32-bit
    // float (plain or in the extensible format), IMA and Microsoft 4-bit ADPCM; one to 18
    // channels, more than two down-mixed to stereo by their speaker positions. Every sample
    // comes out as 16 bits. False (and no exception) for anything else.
    static bool ReadWav(const std::string& path, Pcm& out);
    static bool ParseWav(const std::vector<uint8_t>& bytes, Pcm& out);

private:
    unsigned buffer = 0;
    unsigned engine = 0;
};
