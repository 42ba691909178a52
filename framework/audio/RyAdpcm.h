#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The two 4-bit ADPCM codings a WAV file may hold, decoded to interleaved signed 16-bit
// samples. Blocks are blockAlign bytes; a shorter last block is decoded as far as it holds
// whole frames. Both return false, leaving out alone, for a layout that cannot be decoded.

// IMA (DVI) ADPCM, format tag 0x11. samplesPerBlock is the count the file states per channel
// (0 when it states none): the count the block size allows is used when it is 0 or larger.
bool RyDecodeImaAdpcm(const uint8_t* data, size_t size, int channels, size_t blockAlign, size_t samplesPerBlock,
                      std::vector<int16_t>& out);

// Microsoft ADPCM, format tag 0x2, with the predictor coefficient pairs of the fmt chunk.
struct RyMsAdpcmCoefficients {
    int16_t first;
    int16_t second;
};
bool RyDecodeMsAdpcm(const uint8_t* data, size_t size, int channels, size_t blockAlign, size_t samplesPerBlock,
                     const std::vector<RyMsAdpcmCoefficients>& coefficients, std::vector<int16_t>& out);
