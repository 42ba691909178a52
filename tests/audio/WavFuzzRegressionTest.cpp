#include "framework/audio/SoundEffect.h"
#include "WavWriter.h"

#include <gtest/gtest.h>

using namespace wavfixture;

// Inputs the WAV fuzzer (fuzz/fuzz_wav.cpp) found, kept so that the fault stays mended.

TEST(WavFuzzRegression, RiffSizeTooSmallForTheWaveTag)
{
    // The RIFF size (1) ends the file before the first chunk. The chunk walk used to start
    // past that end and read a chunk header beyond the 18 bytes (seen under AddressSanitizer).
    SoundEffect::Pcm pcm;
    EXPECT_FALSE(SoundEffect::ReadWav(CORVANE_SOURCE_DIR "/tests/audio/fuzz/riff-size-too-small.wav", pcm));

    for (uint32_t riffSize : {0u, 1u, 3u, 4u}) {
        Bytes bytes = Riff(Append(Fmt(1, 1, 8000, 16), Chunk("data", Samples16({1, 2}))));
        bytes[4] = static_cast<uint8_t>(riffSize);
        bytes[5] = bytes[6] = bytes[7] = 0;
        EXPECT_FALSE(SoundEffect::ParseWav(bytes, pcm)) << "RIFF size " << riffSize;
    }
    // The same file with its true size still reads.
    EXPECT_TRUE(SoundEffect::ParseWav(Riff(Append(Fmt(1, 1, 8000, 16), Chunk("data", Samples16({1, 2})))), pcm));
    EXPECT_EQ(pcm.samples, (std::vector<int16_t>{1, 2}));
}
