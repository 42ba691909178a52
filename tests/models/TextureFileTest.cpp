// Texture files decoded for upload: DDS with its formats and levels, Radiance HDR as floats.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/graphics/RyDdsFile.h"
#include "framework/graphics/RyImageDecode.h"
#include "tests/support/DdsBuilder.h"

using namespace ddsfixture;

namespace {

// Holds the three results of one RyDecodeTextureImage call, so each case can check the success
// flag, the warning text and the decoded levels together.
struct Decoded {
    bool ok = false;
    std::string warning;
    RyTextureImage image;
};

Decoded Decode(const Bytes& bytes)
{
    Decoded result;
    // The decoder fills image and warning through references and reports success by its return
    // value; it gets only a pointer and a length, so a cut Bytes vector is seen as a shorter file.
    result.ok = RyDecodeTextureImage(bytes.data(), bytes.size(), result.image, result.warning);
    return result;
}

}  // namespace

TEST(TextureFile, DdsFormatsAndStoredLevels)
{
    Header dxt1;
    dxt1.mipCount = 3;  // 4x4, 2x2 and 1x1 each take one 8-byte block
    // The case list pairs this DX10 format with BC7_UNORM; at 8x8 the one level is 2x2 blocks of
    // 16 bytes, 64 in all, matching the four Bc7 blocks given.
    Header bc7 = Dx10(98);
    bc7.width = bc7.height = 8;
    Header bc5 = Header();
    bc5.fourCC = Code("ATI2");
    bc5.width = 5;  // two blocks across
    // Paired below with BC3_UNORM_SRGB; the default 4x4 size is a single 16-byte block.
    Header bc3Srgb = Dx10(78);
    Header bc4Signed = Header();
    bc4Signed.fourCC = Code("BC4S");
    Header halfFloat = Header();
    // Paired below with R16G16B16A16_FLOAT; 2x1 texels at 8 bytes each make the 16-byte level.
    halfFloat.fourCC = 113;
    halfFloat.width = 2;
    halfFloat.height = 1;

    struct Case {
        const char* name;
        Bytes file;
        RyFormat format;
        std::vector<size_t> levelBytes;
    };
    // Each expected level size is whole blocks times block bytes: the BC5 case is 5 texels wide,
    // which rounds up to 2 blocks of 16 bytes, 32 bytes, the same as the four 8-byte Bc4 blocks
    // supplied.
    const Case cases[] = {
        {"DXT1 with its own mip levels", File(dxt1, Repeat(Bc1(0xF800), 3)), RyFormat::BC1_UNORM, {8, 8, 8}},
        {"BC7 from the DX10 header", File(bc7, Repeat(Bc7(127, 0, 0, 127), 4)), RyFormat::BC7_UNORM, {64}},
        {"ATI2 is BC5, whole blocks for an odd width", File(bc5, Repeat(Bc4(1), 4)), RyFormat::BC5_UNORM, {32}},
        {"BC3 sRGB", File(bc3Srgb, Bytes(16, 0)), RyFormat::BC3_UNORM_SRGB, {16}},
        {"BC4 signed", File(bc4Signed, Bc4(1)), RyFormat::BC4_SNORM, {8}},
        {"half-float RGBA", File(halfFloat, Bytes(16, 0)), RyFormat::R16G16B16A16_FLOAT, {16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Decoded decoded = Decode(c.file);
        ASSERT_TRUE(decoded.ok) << decoded.warning;
        EXPECT_EQ(decoded.image.format, c.format);
        // ASSERT stops the case before the loop indexes past a levels list that is too short.
        ASSERT_EQ(decoded.image.levels.size(), c.levelBytes.size());
        for (size_t level = 0; level < c.levelBytes.size(); ++level) {
            EXPECT_EQ(decoded.image.levels[level].size(), c.levelBytes[level]) << "level " << level;
        }
    }
    // The levels are the file's bytes in order.
    const Decoded levels = Decode(File(dxt1, Append(Append(Bc1(0xF800), Bc1(0x07E0)), Bc1(0x001F))));
    ASSERT_TRUE(levels.ok);
    // Each level carries a different block, so a swapped or repeated level would fail here.
    EXPECT_EQ(levels.image.levels[1], Bc1(0x07E0));
    EXPECT_EQ(levels.image.levels[2], Bc1(0x001F));
}

TEST(TextureFile, DdsUncompressedTexelsBecomeRgba8)
{
    // Two texels: (R 1, G 2, B 3, A 4) and (R 5, G 6, B 7, A 8), in the byte order each
    // layout stores.
    Header bgra = Rgb(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    Header rgba = Rgb(32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
    // With a zero alpha mask the fourth byte is not read as alpha; the cases expect 255 in place
    // of the stored 9.
    Header bgrx = Rgb(32, 0xFF0000, 0xFF00, 0xFF, 0);
    Header bgr = Rgb(24, 0xFF0000, 0xFF00, 0xFF, 0);
    Header rgb = Rgb(24, 0xFF, 0xFF00, 0xFF0000, 0);
    Header dx10Bgrx = Dx10(88);
    Header dx10Rgba = Dx10(28);
    // Every header is set to 2x1, so each file carries exactly the two texels of its case.
    for (Header* h : {&bgra, &rgba, &bgrx, &bgr, &rgb, &dx10Bgrx, &dx10Rgba}) {
        h->width = 2;
        h->height = 1;
    }
    struct Case {
        const char* name;
        Bytes file;
        Bytes rgbaTexels;
    };
    const Case cases[] = {
        {"BGRA masks", File(bgra, {3, 2, 1, 4, 7, 6, 5, 8}), {1, 2, 3, 4, 5, 6, 7, 8}},
        {"RGBA masks", File(rgba, {1, 2, 3, 4, 5, 6, 7, 8}), {1, 2, 3, 4, 5, 6, 7, 8}},
        {"BGRX: opaque", File(bgrx, {3, 2, 1, 9, 7, 6, 5, 9}), {1, 2, 3, 255, 5, 6, 7, 255}},
        {"24-bit BGR", File(bgr, {3, 2, 1, 7, 6, 5}), {1, 2, 3, 255, 5, 6, 7, 255}},
        {"24-bit RGB", File(rgb, {1, 2, 3, 5, 6, 7}), {1, 2, 3, 255, 5, 6, 7, 255}},
        {"DX10 B8G8R8X8", File(dx10Bgrx, {3, 2, 1, 9, 7, 6, 5, 9}), {1, 2, 3, 255, 5, 6, 7, 255}},
        {"DX10 R8G8B8A8", File(dx10Rgba, {1, 2, 3, 4, 5, 6, 7, 8}), {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Decoded decoded = Decode(c.file);
        ASSERT_TRUE(decoded.ok);
        // Whatever the stored byte order or texel width, every layout comes out as four bytes per
        // texel in R, G, B, A order.
        EXPECT_EQ(decoded.image.format, RyFormat::R8G8B8A8_UNORM);
        ASSERT_EQ(decoded.image.levels.size(), 1u);
        EXPECT_EQ(decoded.image.levels[0], c.rgbaTexels);
    }
}

TEST(TextureFile, DdsRefusals)
{
    // Well-formed files we do not draw: refused with a warning that says why.
    Header cube;
    cube.caps2 = 0x200 | 0xFC00;
    Header cubeDx10 = Dx10(71);
    cubeDx10.miscFlag = 0x4;
    Header array = Dx10(71);
    array.arraySize = 3;
    Header volume;
    volume.flags |= 0x800000;
    volume.depth = 4;
    volume.caps2 = 0x200000;
    Header oneD = Dx10(71);
    oneD.dimension = 2;
    Header bc6 = Dx10(95);
    Header fiveSixFive = Rgb(16, 0xF800, 0x7E0, 0x1F, 0);
    struct Refused {
        const char* name;
        Header header;
        const char* says;
    };
    const Refused refused[] = {
        {"cube map", cube, "cube map"},
        {"DX10 cube map", cubeDx10, "cube map"},
        {"texture array", array, "array"},
        {"volume", volume, "volume"},
        {"1D texture", oneD, "2D"},
        {"BC6H", bc6, "DXGI format 95"},
        {"16-bit 5:6:5", fiveSixFive, "24- and 32-bit"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.name);
        // The same zero-filled body follows every header, so the refusal comes from the header
        // alone; the warning must contain the listed words and no levels may be left behind.
        const Decoded decoded = Decode(File(r.header, Bytes(6 * 8 * 3, 0)));
        EXPECT_FALSE(decoded.ok);
        EXPECT_NE(decoded.warning.find(r.says), std::string::npos) << decoded.warning;
        EXPECT_TRUE(decoded.image.levels.empty());
    }

    // Broken files: refused without a warning, and nothing is allocated for what the header
    // claims beyond the file.
    Header huge;
    // At 8192x8192 a DXT1 level needs 2048x2048 blocks of 8 bytes, 32 MiB, while the file holds a
    // single 8-byte block after its header.
    huge.width = huge.height = 8192;
    Header tooWide;
    tooWide.width = 16385;
    tooWide.height = 1;
    Header empty;
    empty.width = 0;
    Header tooManyLevels;
    tooManyLevels.mipCount = 4;  // a 4x4 picture has three
    Header shortLevels;
    // Three levels need three blocks, but only two follow the header.
    shortLevels.mipCount = 3;
    Header array0 = Dx10(71);
    // An array size of zero is counted as broken, so it must fail with no warning, unlike the
    // size-3 array above.
    array0.arraySize = 0;
    struct Broken {
        const char* name;
        Bytes file;
    };
    Bytes badPixelFormatSize = File(Header(), Bc1(0));
    // Writes 24 into the byte the case name says holds the pixel format's size, leaving the rest
    // of a valid DXT1 file unchanged.
    badPixelFormatSize[76] = 24;
    const Broken broken[] = {
        {"8192x8192 DXT1 in 136 bytes", File(huge, Bc1(0))},
        {"wider than any texture", File(tooWide, Bytes(64, 0))},
        {"zero width", File(empty, Bc1(0))},
        {"more levels than the size allows", File(tooManyLevels, Repeat(Bc1(0), 4))},
        {"levels cut short", File(shortLevels, Repeat(Bc1(0), 2))},
        {"array size 0", File(array0, Bc1(0))},
        {"pixel format of the wrong size", badPixelFormatSize},
    };
    for (const Broken& b : broken) {
        SCOPED_TRACE(b.name);
        const Decoded decoded = Decode(b.file);
        EXPECT_FALSE(decoded.ok);
        // Broken files differ from refused ones by leaving the warning exactly empty.
        EXPECT_EQ(decoded.warning, "");
        EXPECT_TRUE(decoded.image.levels.empty());
    }

    // Every cut of a valid file is turned down, header or data.
    Header twoLevels = Dx10(98);
    // At 8x4 the top BC7 level is 2x1 blocks and the 4x2 level below it one block, 48 bytes, the
    // three 16-byte Bc7 blocks given.
    twoLevels.width = 8;
    twoLevels.height = 4;
    twoLevels.mipCount = 2;
    const Bytes whole = File(twoLevels, Repeat(Bc7(1, 2, 3, 4), 3));
    // The whole file must decode first, so any failure in the loop comes from the cut alone.
    ASSERT_TRUE(Decode(whole).ok);
    // n runs from 0 to one short of the full size, so every prefix, the empty one and those ending
    // inside the header included, must be refused.
    for (size_t n = 0; n < whole.size(); ++n) {
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(Decode(cut).ok) << "cut at " << n;
    }
}

TEST(TextureFile, RadianceHdrKeepsItsRangeAsFloats)
{
    // Two flat RGBE texels: 2, 1, 0.5 and 0.25, 0.125, 0.0625 (exponent 130 and 127).
    const std::string header = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 2\n";
    Bytes file(header.begin(), header.end());
    // Each channel is its byte over 256 times two to the power of exponent minus 128: 128/256*4 =
    // 2, 64/256*4 = 1, 32/256*4 = 0.5, and with 127 the same bytes give 0.25, 0.125 and 0.0625.
    file.insert(file.end(), {128, 64, 32, 130, 128, 64, 32, 127});
    const Decoded decoded = Decode(file);
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.image.format, RyFormat::R32G32B32A32_FLOAT);
    EXPECT_EQ(decoded.image.width, 2u);
    ASSERT_EQ(decoded.image.levels.size(), 1u);
    // Two texels of four 32-bit floats, 32 bytes; the expected array shows alpha set to 1.
    ASSERT_EQ(decoded.image.levels[0].size(), 2u * 4u * sizeof(float));
    float texels[8];
    // Copying out of the byte vector into a float array avoids reading floats through a byte
    // pointer.
    std::memcpy(texels, decoded.image.levels[0].data(), sizeof(texels));
    const float expected[8] = {2.0f, 1.0f, 0.5f, 1.0f, 0.25f, 0.125f, 0.0625f, 1.0f};
    for (int i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(texels[i], expected[i]) << "component " << i;
    }

    // Other pictures still come as RGBA8.
    const Bytes tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 32, 8 | 0x20, 3, 2, 1, 4};
    const Decoded plain = Decode(tga);
    ASSERT_TRUE(plain.ok);
    EXPECT_EQ(plain.image.format, RyFormat::R8G8B8A8_UNORM);
    EXPECT_EQ(plain.image.levels[0], (Bytes{1, 2, 3, 4}));
}
