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
        // What the audio system hands to OpenAL: whole frames of one or two channels (more are
        // down-mixed), each sample read from at least half a byte of the file (4-bit ADPCM).
        if (pcm.channels < 1 || pcm.channels > 2 || pcm.sampleRate <= 0 || pcm.samples.empty() ||
            pcm.samples.size() % static_cast<size_t>(pcm.channels) != 0 || pcm.samples.size() > 2 * size) {
            __builtin_trap();
        }
    }
    return 0;
}
