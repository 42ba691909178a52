#pragma once

// Builds small WAV files byte by byte so each test can show one fault in its own fixture.

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace wavfixture {
using Bytes = std::vector<uint8_t>;

inline void PutU16(Bytes& b, uint16_t v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

inline void PutU32(Bytes& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

inline Bytes Append(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A chunk with its pad byte when the size is odd. `declaredSize` lets a test lie about it.
inline Bytes Chunk(const char* id, const Bytes& body, int64_t declaredSize = -1)
{
    Bytes b(id, id + 4);
    PutU32(b, declaredSize < 0 ? static_cast<uint32_t>(body.size()) : static_cast<uint32_t>(declaredSize));
    b.insert(b.end(), body.begin(), body.end());
    if (declaredSize < 0 && (body.size() & 1))
        b.push_back(0);
    return b;
}

inline Bytes Riff(const Bytes& chunks, const char* riff = "RIFF", const char* wave = "WAVE")
{
    Bytes b(riff, riff + 4);
    PutU32(b, static_cast<uint32_t>(chunks.size() + 4));
    b.insert(b.end(), wave, wave + 4);
    b.insert(b.end(), chunks.begin(), chunks.end());
    return b;
}

inline Bytes FmtBody(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, int blockAlign = -1)
{
    uint16_t align = blockAlign < 0 ? static_cast<uint16_t>(channels * bits / 8) : static_cast<uint16_t>(blockAlign);
    Bytes b;
    PutU16(b, tag);
    PutU16(b, channels);
    PutU32(b, rate);
    PutU32(b, rate * align);
    PutU16(b, align);
    PutU16(b, bits);
    return b;
}

inline Bytes Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits)
{
    return Chunk("fmt ", FmtBody(tag, channels, rate, bits));
}

// WAVE_FORMAT_EXTENSIBLE whose sub-format GUID carries `subTag`; `badGuid` spoils its tail.
inline Bytes FmtExtensible(uint16_t subTag, uint16_t channels, uint32_t rate, uint16_t bits, bool badGuid = false)
{
    Bytes b = FmtBody(0xFFFE, channels, rate, bits);
    PutU16(b, 22);
    PutU16(b, bits);
    PutU32(b, channels == 2 ? 3u : 4u);
    PutU16(b, subTag);
    const uint8_t tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    b.insert(b.end(), tail, tail + 14);
    if (badGuid)
        b.back() ^= 0xFF;
    return Chunk("fmt ", b);
}

// An ADPCM fmt chunk (4 bits per sample): the samples per block, then for Microsoft ADPCM
// (tag 2) its coefficient pairs; pass none for IMA (tag 0x11).
inline Bytes FmtAdpcm(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t blockAlign, uint16_t samplesPerBlock,
                      const std::vector<int16_t>& coefficients = {})
{
    Bytes b = FmtBody(tag, channels, rate, 4, blockAlign);
    PutU16(b, static_cast<uint16_t>(coefficients.empty() ? 2 : 4 + 2 * coefficients.size()));
    PutU16(b, samplesPerBlock);
    if (!coefficients.empty()) {
        PutU16(b, static_cast<uint16_t>(coefficients.size() / 2));
        for (int16_t c : coefficients)
            PutU16(b, static_cast<uint16_t>(c));
    }
    return Chunk("fmt ", b);
}

// The seven predictor pairs every Microsoft ADPCM encoder writes.
inline std::vector<int16_t> MsAdpcmCoefficients()
{
    return {256, 0, 512, -256, 0, 0, 192, 64, 240, 0, 460, -208, 392, -232};
}

// WAVE_FORMAT_EXTENSIBLE PCM with an explicit speaker mask.
inline Bytes FmtSpeakers(uint16_t channels, uint32_t rate, uint32_t mask)
{
    Bytes b = FmtBody(0xFFFE, channels, rate, 16);
    PutU16(b, 22);
    PutU16(b, 16);
    PutU32(b, mask);
    PutU16(b, 1);
    const uint8_t tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    b.insert(b.end(), tail, tail + 14);
    return Chunk("fmt ", b);
}

inline Bytes Samples16(const std::vector<int16_t>& s)
{
    Bytes b;
    for (int16_t v : s)
        PutU16(b, static_cast<uint16_t>(v));
    return b;
}

inline Bytes SamplesFloat(const std::vector<float>& s)
{
    Bytes b;
    for (float v : s) {
        uint32_t raw;
        std::memcpy(&raw, &v, 4);
        PutU32(b, raw);
    }
    return b;
}

// A 16-bit square wave: any non-silent content will do for playback tests.
inline Bytes Tone16(uint32_t rate, uint32_t frames, uint16_t channels = 1)
{
    std::vector<int16_t> s(static_cast<size_t>(frames) * channels);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<int16_t>((i % 64 < 32) ? 8000 : -8000);
    return Riff(Append(Fmt(1, channels, rate, 16), Chunk("data", Samples16(s))));
}

inline void WriteFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
}  // namespace wavfixture
