#pragma once

// Builds small DDS files byte by byte, and the pixel blocks that go in them, so that each test
// can show one case in its own fixture.

#include <cstdint>
#include <string>
#include <vector>

namespace ddsfixture {
using Bytes = std::vector<uint8_t>;

inline void PutU32(Bytes& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

inline uint32_t Code(const char* fourCC)
{
    return static_cast<uint32_t>(fourCC[0]) | static_cast<uint32_t>(fourCC[1]) << 8 |
           static_cast<uint32_t>(fourCC[2]) << 16 | static_cast<uint32_t>(fourCC[3]) << 24;
}

struct Header {
    uint32_t width = 4, height = 4, mipCount = 1, depth = 0, flags = 0x1007, caps2 = 0;
    // Pixel format: a FourCC, or RGB masks with a bit count.
    uint32_t pixelFlags = 0x4, fourCC = Code("DXT1"), bits = 0;
    uint32_t masks[4] = {0, 0, 0, 0};
    // DX10 header, written when fourCC is "DX10".
    uint32_t dxgiFormat = 0, dimension = 3, miscFlag = 0, arraySize = 1;
};

inline Header Rgb(uint32_t bits, uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    Header h;
    h.pixelFlags = 0x40 | (a != 0 ? 0x1 : 0);
    h.fourCC = 0;
    h.bits = bits;
    h.masks[0] = r;
    h.masks[1] = g;
    h.masks[2] = b;
    h.masks[3] = a;
    return h;
}

inline Header Dx10(uint32_t dxgiFormat)
{
    Header h;
    h.fourCC = Code("DX10");
    h.dxgiFormat = dxgiFormat;
    return h;
}

inline Bytes File(const Header& h, const Bytes& data)
{
    Bytes b = {'D', 'D', 'S', ' '};
    PutU32(b, 124);
    PutU32(b, h.flags | (h.mipCount > 1 ? 0x20000u : 0u));
    PutU32(b, h.height);
    PutU32(b, h.width);
    PutU32(b, 0);  // pitch or linear size: readers compute it
    PutU32(b, h.depth);
    PutU32(b, h.mipCount);
    for (int i = 0; i < 11; ++i)
        PutU32(b, 0);
    PutU32(b, 32);
    PutU32(b, h.pixelFlags);
    PutU32(b, h.fourCC);
    PutU32(b, h.bits);
    for (uint32_t mask : h.masks)
        PutU32(b, mask);
    PutU32(b, 0x1000 | (h.mipCount > 1 ? 0x400008u : 0u));  // caps
    PutU32(b, h.caps2);
    for (int i = 0; i < 3; ++i)
        PutU32(b, 0);
    if (h.fourCC == Code("DX10")) {
        PutU32(b, h.dxgiFormat);
        PutU32(b, h.dimension);
        PutU32(b, h.miscFlag);
        PutU32(b, h.arraySize);
        PutU32(b, 0);
    }
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

inline Bytes Append(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline Bytes Repeat(const Bytes& block, size_t times)
{
    Bytes b;
    for (size_t i = 0; i < times; ++i)
        b.insert(b.end(), block.begin(), block.end());
    return b;
}

// A BC1 block of one 5:6:5 colour (every texel takes the first endpoint).
inline Bytes Bc1(uint16_t color565)
{
    return {static_cast<uint8_t>(color565), static_cast<uint8_t>(color565 >> 8), 0, 0, 0, 0, 0, 0};
}

// A BC4 block of one value (every texel takes the first endpoint).
inline Bytes Bc4(uint8_t value)
{
    return {value, 0, 0, 0, 0, 0, 0, 0};
}

// A BC7 mode 6 block of one colour: 7-bit endpoints with parity bits 0 (so each channel
// decodes to twice the given value) and every index 0.
inline Bytes Bc7(uint8_t r7, uint8_t g7, uint8_t b7, uint8_t a7)
{
    Bytes b(16, 0);
    size_t bit = 0;
    auto put = [&](uint32_t value, int count) {
        for (int i = 0; i < count; ++i, ++bit)
            if (value & (1u << i))
                b[bit / 8] |= static_cast<uint8_t>(1u << (bit % 8));
    };
    put(1u << 6, 7);  // mode 6
    for (uint8_t channel : {r7, g7, b7, a7}) {
        put(channel, 7);
        put(channel, 7);
    }
    return b;
}
}  // namespace ddsfixture
