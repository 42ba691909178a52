/*
 * Decodes the two 4-bit ADPCM block layouts into interleaved signed 16-bit samples. Each decoder
 * checks the layout and works out how many frames a full block holds. It then walks the data block
 * by block, restarting its predictor state from each block header, so blocks decode independently.
 * A short final block yields only the frames its bytes fully cover, and a trailing piece smaller
 * than the header is ignored. Results build in a local vector and replace out only on success, so
 * every early false leaves out as it was.
 */
#include "framework/audio/RyAdpcm.h"

#include <algorithm>
#include <climits>

namespace {

// Step sizes indexed by the IMA step index, which the decoder keeps within 0..88, the table's
// range.
const int kImaSteps[89] = {7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
                           25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
                           88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
                           307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
                           1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
                           3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
                           12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// Index adjustment chosen by the three magnitude bits (nibble & 7); the sign bit does not affect
// it.
const int kImaIndexChange[8] = {-1, -1, -1, -1, 2, 4, 6, 8};
// Per-nibble factor for the Microsoft delta, applied as (factor * delta) >> 8 with the whole 4-bit
// nibble as the index.
const int kMsAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614, 768, 614, 512, 409, 307, 230, 230, 230};

int16_t ReadS16(const uint8_t* p)
{
    // Little-endian: byte 0 is the low half, so bytes 0x34, 0x12 give 0x1234.
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

int16_t Clamp16(long long value)
{
    // Saturates instead of wrapping: 40000 becomes 32767 and -40000 becomes -32768.
    return static_cast<int16_t>(std::min<long long>(std::max<long long>(value, -32768), 32767));
}

// The per-channel sample count of one block: what the block size allows, or less when the
// file says so.
size_t SamplesPerBlock(size_t stated, size_t most)
{
    // With most 505, a stated 0 or 600 gives 505, and a stated 500 gives 500.
    return stated == 0 || stated > most ? most : stated;
}

}  // namespace

bool RyDecodeImaAdpcm(const uint8_t* data, size_t size, int channels, size_t blockAlign, size_t samplesPerBlock,
                      std::vector<int16_t>& out)
{
    // Per channel a 4-byte header (first sample, step index, reserved), then groups of four
    // bytes (eight samples) per channel in turn, low nibble first.
    if (channels < 1) {
        return false;
    }
    const size_t count = static_cast<size_t>(channels);
    const size_t header = 4 * count;
    // The header and each group are both four bytes per channel; the data after the header must be
    // whole groups, or the layout is rejected.
    const size_t group = 4 * count;
    if (blockAlign < header || (blockAlign - header) % group != 0) {
        return false;
    }
    // The header sample counts as one frame and each group adds eight: mono with blockAlign 256
    // gives 1 + 252 / 4 * 8 = 505.
    const size_t perBlock = SamplesPerBlock(samplesPerBlock, 1 + (blockAlign - header) / group * 8);

    std::vector<int16_t> samples;
    // Each pass needs at least a header's worth of bytes left; the final block may be shorter than
    // blockAlign.
    for (size_t at = 0; at < size && size - at >= header; at += blockAlign) {
        const uint8_t* block = data + at;
        const size_t blockSize = std::min(blockAlign, size - at);
        // A short block decodes only its whole groups: a mono block of 4 + 9 bytes keeps 1 + 2 * 8
        // = 17 frames.
        const size_t frames = std::min(perBlock, 1 + (blockSize - header) / group * 8);
        const size_t first = samples.size();
        samples.resize(first + frames * count);
        for (size_t c = 0; c < count; ++c) {
            int predictor = ReadS16(block + 4 * c);
            // The stored step index is clamped so kImaSteps is never read past its end.
            int index = std::min<int>(block[4 * c + 2], 88);
            samples[first + c] = static_cast<int16_t>(predictor);
            for (size_t f = 1; f < frames; ++f) {
                const size_t n = f - 1;
                // Sample n of channel c sits in group n / 8, inside that channel's four bytes, two
                // samples per byte: for stereo, c = 1 and n = 9 read byte header + 8 + 4 + 0, high
                // nibble.
                const uint8_t byte = block[header + n / 8 * group + 4 * c + n % 8 / 2];
                const int nibble = n % 2 == 0 ? byte & 0x0F : byte >> 4;
                const int step = kImaSteps[index];
                // Step 7 with nibble 5 gives 0 + 1 + 7 = 8 added to the predictor.
                int difference = step >> 3;
                if (nibble & 1) {
                    difference += step >> 2;
                }
                if (nibble & 2) {
                    difference += step >> 1;
                }
                if (nibble & 4) {
                    difference += step;
                }
                predictor = Clamp16(nibble & 8 ? predictor - difference : predictor + difference);
                // The index moves after the sample is made (nibble 5 raises it by 4) and stays
                // within 0..88.
                index = std::min(std::max(index + kImaIndexChange[nibble & 7], 0), 88);
                samples[first + f * count + c] = static_cast<int16_t>(predictor);
            }
        }
    }
    // Data shorter than one header decodes nothing, which counts as failure.
    if (samples.empty()) {
        return false;
    }
    out = std::move(samples);
    return true;
}

bool RyDecodeMsAdpcm(const uint8_t* data, size_t size, int channels, size_t blockAlign, size_t samplesPerBlock,
                     const std::vector<RyMsAdpcmCoefficients>& coefficients, std::vector<int16_t>& out)
{
    // Per block: a coefficient index byte per channel, then per channel 16-bit adaptation
    // deltas, second samples and first samples; the two header samples are played oldest
    // first. Then one nibble per sample, channels in turn, high nibble first.
    if (channels < 1 || coefficients.empty()) {
        return false;
    }
    const size_t count = static_cast<size_t>(channels);
    // Seven header bytes per channel: the coefficient index byte and three 16-bit values.
    const size_t header = 7 * count;
    if (blockAlign < header) {
        return false;
    }
    // Two header samples per channel, plus two nibbles per data byte shared across the channels:
    // mono with blockAlign 256 gives 2 + 249 * 2 = 500.
    const size_t perBlock = SamplesPerBlock(samplesPerBlock, 2 + (blockAlign - header) * 2 / count);

    std::vector<int16_t> samples;
    // Per-channel state, reloaded from each block's header.
    std::vector<long long> delta(count), newer(count), older(count);
    std::vector<RyMsAdpcmCoefficients> predictor(count);
    for (size_t at = 0; at < size && size - at >= header; at += blockAlign) {
        const uint8_t* block = data + at;
        const size_t blockSize = std::min(blockAlign, size - at);
        const size_t frames = std::min(perBlock, 2 + (blockSize - header) * 2 / count);
        for (size_t c = 0; c < count; ++c) {
            // A coefficient index outside the fmt chunk's table fails the whole decode.
            if (block[c] >= coefficients.size()) {
                return false;
            }
            predictor[c] = coefficients[block[c]];
            delta[c] = ReadS16(block + count + 2 * c);
            newer[c] = ReadS16(block + 3 * count + 2 * c);
            older[c] = ReadS16(block + 5 * count + 2 * c);
        }
        const size_t first = samples.size();
        samples.resize(first + frames * count);
        for (size_t c = 0; c < count; ++c) {
            samples[first + c] = static_cast<int16_t>(older[c]);
            // A block of a single frame holds only the older sample.
            if (frames > 1) {
                samples[first + count + c] = static_cast<int16_t>(newer[c]);
            }
        }
        for (size_t f = 2; f < frames; ++f) {
            for (size_t c = 0; c < count; ++c) {
                // Nibbles run frame by frame with the channels interleaved, so for stereo, frame 2
                // of channel 1 is nibble 1, the low half of the first data byte.
                const size_t n = (f - 2) * count + c;
                const uint8_t byte = block[header + n / 2];
                const int nibble = n % 2 == 0 ? byte >> 4 : byte & 0x0F;
                // Sign-extends: nibble 15 becomes -1 and 7 stays 7.
                const long long signedNibble = nibble >= 8 ? nibble - 16 : nibble;
                // The coefficients carry 8 fractional bits, hence the shift on the weighted sum of
                // the two previous samples.
                const long long guess = (newer[c] * predictor[c].first + older[c] * predictor[c].second) >> 8;
                const int16_t sample = Clamp16(guess + signedNibble * delta[c]);
                // Shifts the history so the next prediction sees this sample as the newer one.
                older[c] = newer[c];
                newer[c] = sample;
                // Kept within a range where the next product cannot overflow, as a hostile
                // file could otherwise grow it without end.
                delta[c] = std::min<long long>(std::max<long long>((kMsAdaptation[nibble] * delta[c]) >> 8, 16),
                                               INT_MAX / 768);
                samples[first + f * count + c] = sample;
            }
        }
    }
    if (samples.empty()) {
        return false;
    }
    out = std::move(samples);
    return true;
}
