#include "framework/graphics/RyImageDecode.h"
#include "framework/graphics/RyTexture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::string kFuzzFolder = CORVANE_SOURCE_DIR "/tests/models/fuzz/";

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// An uncompressed 32-bit TGA of the given size whose pixels are all (1, 2, 3, 4).
std::vector<uint8_t> Tga(int width, int height)
{
    std::vector<uint8_t> bytes = {0,
                                  0,
                                  2,
                                  0,
                                  0,
                                  0,
                                  0,
                                  0,
                                  0,
                                  0,
                                  0,
                                  0,
                                  static_cast<uint8_t>(width & 0xFF),
                                  static_cast<uint8_t>(width >> 8),
                                  static_cast<uint8_t>(height & 0xFF),
                                  static_cast<uint8_t>(height >> 8),
                                  32,
                                  8 | 0x20};
    for (long long i = 0; i < static_cast<long long>(width) * height; ++i) {
        bytes.insert(bytes.end(), {3, 2, 1, 4});  // stored as BGRA
    }
    return bytes;
}

}  // namespace

TEST(ImageDecode, SizeLimits)
{
    struct Case {
        int width, height;
        bool allowed;
    };
    const Case cases[] = {
        {1, 1, true},        {16384, 1, true},  {1, 16384, true},    {8192, 8192, true},
        {16384, 4096, true}, {0, 5, false},     {5, 0, false},       {-1, 5, false},
        {16385, 1, false},   {1, 16385, false}, {8192, 8193, false}, {16384, 16384, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RyImageSizeAllowed(c.width, c.height), c.allowed) << c.width << "x" << c.height;
    }
}

TEST(ImageDecode, DecodesWithinTheLimits)
{
    const std::vector<uint8_t> small = Tga(3, 2);
    RyImagePixels picture;
    ASSERT_TRUE(RyDecodeImage(small.data(), small.size(), picture));
    EXPECT_EQ(picture.width, 3);
    EXPECT_EQ(picture.height, 2);
    const uint8_t* last = picture.rgba.get() + (3 * 2 - 1) * 4;
    EXPECT_EQ(std::vector<uint8_t>(last, last + 4), (std::vector<uint8_t>{1, 2, 3, 4}));

    const std::vector<uint8_t> wide = Tga(16384, 1);
    EXPECT_TRUE(RyDecodeImage(wide.data(), wide.size(), picture));
    EXPECT_EQ(picture.width, 16384);

    // One column more than any texture may have: turned down before any pixel is decoded.
    const std::vector<uint8_t> tooWide = Tga(16385, 1);
    EXPECT_FALSE(RyDecodeImage(tooWide.data(), tooWide.size(), picture));
    EXPECT_EQ(picture.rgba, nullptr);
    EXPECT_EQ(picture.width, 0);
}

// Inputs the picture fuzzer (fuzz/fuzz_image.cpp) found.
TEST(ImageDecode, FuzzFinds)
{
    // 19 bytes of RLE TGA declaring 65328 x 4226 pixels: the decoder used to allocate over a
    // gigabyte and spend about a minute filling it (under the sanitizers).
    RyImagePixels picture;
    EXPECT_FALSE(RyDecodeImageFile(kFuzzFolder + "huge-rle.tga", picture));
    const std::vector<uint8_t> huge = ReadBytes(kFuzzFolder + "huge-rle.tga");
    ASSERT_FALSE(huge.empty());
    EXPECT_FALSE(RyDecodeImage(huge.data(), huge.size(), picture));
    RyTexture texture;
    EXPECT_FALSE(texture.Load(kFuzzFolder + "huge-rle.tga"));
    EXPECT_EQ(texture.Width(), 0u);

    // A Radiance picture whose width does not parse decodes to a 0-pixel-wide picture.
    EXPECT_FALSE(RyDecodeImageFile(kFuzzFolder + "zero-width.hdr", picture));
    EXPECT_EQ(picture.rgba, nullptr);

    // A PNG whose first data chunk is empty (the decoder then copies zero bytes from a null
    // buffer) and whose compressed data is broken: turned down whole.
    EXPECT_FALSE(RyDecodeImageFile(kFuzzFolder + "empty-idat.png", picture));
    EXPECT_EQ(picture.rgba, nullptr);
}

TEST(ImageDecode, PngChunksMustFitInTheFile)
{
    // Signature, a 13-byte IHDR chunk and an empty IEND chunk (CRCs are not checked here).
    auto chunk = [](uint32_t length, const char* type) {
        std::vector<uint8_t> bytes = {static_cast<uint8_t>(length >> 24), static_cast<uint8_t>(length >> 16),
                                      static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)};
        bytes.insert(bytes.end(), type, type + 4);
        return bytes;
    };
    const std::vector<uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> whole = signature;
    for (const std::vector<uint8_t>& part :
         {chunk(13, "IHDR"), std::vector<uint8_t>(13 + 4, 0), chunk(0, "IEND"), std::vector<uint8_t>(4, 0)}) {
        whole.insert(whole.end(), part.begin(), part.end());
    }
    std::vector<uint8_t> trailing = whole;
    trailing.insert(trailing.end(), {1, 2, 3});
    std::vector<uint8_t> claimsMore = signature;
    const std::vector<uint8_t> big = chunk(0x80000000u, "IDAT");
    claimsMore.insert(claimsMore.end(), big.begin(), big.end());
    claimsMore.resize(claimsMore.size() + 40, 0);
    const std::vector<uint8_t> cut(whole.begin(), whole.end() - 2);
    const std::vector<uint8_t> notPng = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0};

    struct Case {
        const char* name;
        const std::vector<uint8_t>& bytes;
        bool fits;
    };
    const Case cases[] = {
        {"every chunk whole", whole, true},           {"bytes after IEND", trailing, true},
        {"a chunk claiming 2 GB", claimsMore, false}, {"the last chunk cut short", cut, false},
        {"the signature alone", signature, true},     {"not a PNG", notPng, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RyPngChunksFit(c.bytes.data(), c.bytes.size()), c.fits) << c.name;
    }

    // Found by the fuzzer: 129 bytes whose second data chunk claims 2 GB, which the decoder
    // used to reserve before finding the file short. Turned down before decoding.
    const std::vector<uint8_t> found = ReadBytes(kFuzzFolder + "claims-2gb-chunk.png");
    ASSERT_EQ(found.size(), 129u);
    EXPECT_FALSE(RyPngChunksFit(found.data(), found.size()));
    RyImagePixels picture;
    EXPECT_FALSE(RyDecodeImage(found.data(), found.size(), picture));
    EXPECT_FALSE(RyDecodeImageFile(kFuzzFolder + "claims-2gb-chunk.png", picture));
    EXPECT_EQ(picture.rgba, nullptr);
}
