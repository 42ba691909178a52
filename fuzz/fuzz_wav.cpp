// The WAV reader on hostile bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/audio/SoundEffect.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes(data, data + size);
    SoundEffect::Pcm pcm;
    if (SoundEffect::ParseWav(bytes, pcm)) {
        // What the audio system hands to OpenAL: whole frames of one or two channels, each
        // sample read from at least one byte of the file (8-bit samples widen to 16 bits).
        if (pcm.channels < 1 || pcm.channels > 2 || pcm.sampleRate <= 0 || pcm.samples.empty() ||
            pcm.samples.size() % static_cast<size_t>(pcm.channels) != 0 || pcm.samples.size() > size) {
            __builtin_trap();
        }
    }
    return 0;
}
