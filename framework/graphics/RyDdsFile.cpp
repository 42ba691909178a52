// Reads a DDS file into RyTextureImage: works out from the legacy or the DX10 header how the
// texels are stored, checks every level against the file's length before copying anything,
// then copies the levels as they are or picks their 8-bit channels into RGBA8.
#include "framework/graphics/RyDdsFile.h"

#include <cstring>

#include "framework/gpu/RyGpuFormat.h"
#include "framework/graphics/RyImageDecode.h"

namespace {

// "DDS ", the 124-byte header, and the 20-byte DX10 header when the FourCC says "DX10".
const size_t kHeaderEnd = 4 + 124;
// The DX10 header follows the legacy header directly, so texel data starts at whichever of these
// two ends applies to the file.
const size_t kDx10HeaderEnd = kHeaderEnd + 20;

// Header flags, pixel-format flags and capability bits of the format.
const uint32_t kFlagDepth = 0x800000;
const uint32_t kPixelAlpha = 0x1;
const uint32_t kPixelFourCC = 0x4;
const uint32_t kPixelRgb = 0x40;
const uint32_t kCaps2CubeMap = 0x200;
const uint32_t kCaps2Volume = 0x200000;
const uint32_t kDx10Texture2D = 3;
const uint32_t kDx10MiscCube = 0x4;

// Little-endian read from bytes with no alignment requirement, so the result does not depend on
// the host's byte order.
uint32_t ReadU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// Packs a four-character code the way the file stores it, so FourCC("DX10") compares equal to
// ReadU32 of those four header bytes.
uint32_t FourCC(const char* code)
{
    return ReadU32(reinterpret_cast<const uint8_t*>(code));
}

// How the file's texels become the texture's: stored as they are (same bytes per texel or
// block), or 8-bit channels picked out of 24- or 32-bit texels into RGBA8.
struct Source {
    RyFormat format = RyFormat::Unknown;
    unsigned bytesPerTexel = 0;             // of the file, when converted; 0 when stored as is
    int channelByte[4] = {-1, -1, -1, -1};  // the byte of R, G, B and A inside a texel; -1 = none
};

// The byte whose bits a mask covers whole, or -1 (also for an empty mask).
int MaskByte(uint32_t mask, unsigned bytesPerTexel)
{
    // Only 0xFF shifted onto a byte boundary matches: with 4-byte texels 0x00FF0000 gives 2, while
    // 0x0000FFF0, or 0xFF000000 in a 3-byte texel, gives -1.
    for (unsigned b = 0; b < bytesPerTexel; ++b) {
        if (mask == 0xFFu << (8 * b)) {
            return static_cast<int>(b);
        }
    }
    return -1;
}

// Reads the 32-byte legacy pixel format: flags at 4, FourCC at 8, bit count at 12, R, G and B
// masks at 16, 20 and 24, and alpha at 28. On false, why names the reason.
bool LegacySource(const uint8_t* pixelFormat, Source& out, std::string& why)
{
    const uint32_t flags = ReadU32(pixelFormat + 4);
    const uint32_t fourCC = ReadU32(pixelFormat + 8);
    if (flags & kPixelFourCC) {
        struct Named {
            const char* code;
            RyFormat format;
        };
        // DXT2 and DXT4 are DXT3 and DXT5 with colours multiplied by alpha: the same blocks.
        const Named known[] = {
            {"DXT1", RyFormat::BC1_UNORM}, {"DXT2", RyFormat::BC2_UNORM}, {"DXT3", RyFormat::BC2_UNORM},
            {"DXT4", RyFormat::BC3_UNORM}, {"DXT5", RyFormat::BC3_UNORM}, {"ATI1", RyFormat::BC4_UNORM},
            {"BC4U", RyFormat::BC4_UNORM}, {"BC4S", RyFormat::BC4_SNORM}, {"ATI2", RyFormat::BC5_UNORM},
            {"BC5U", RyFormat::BC5_UNORM}, {"BC5S", RyFormat::BC5_SNORM},
        };
        for (const Named& named : known) {
            if (fourCC == FourCC(named.code)) {
                out.format = named.format;
                return true;
            }
        }
        // Direct3D 9 format numbers in place of a code.
        if (fourCC == 113) {
            out.format = RyFormat::R16G16B16A16_FLOAT;
            return true;
        }
        if (fourCC == 116) {
            out.format = RyFormat::R32G32B32A32_FLOAT;
            return true;
        }
        why = "pixel format FourCC 0x" + std::to_string(fourCC) + " is not supported";
        return false;
    }
    const uint32_t bits = ReadU32(pixelFormat + 12);
    if (!(flags & kPixelRgb) || (bits != 24 && bits != 32)) {
        why = "only 24- and 32-bit RGB pixel formats are supported without a FourCC";
        return false;
    }
    out.format = RyFormat::R8G8B8A8_UNORM;
    out.bytesPerTexel = bits / 8;
    // R, G and B must each name a whole byte. Two channels may name the same byte, and each then
    // copies it.
    for (int c = 0; c < 3; ++c) {
        out.channelByte[c] = MaskByte(ReadU32(pixelFormat + 16 + 4 * c), out.bytesPerTexel);
        if (out.channelByte[c] < 0) {
            why = "colour masks other than whole bytes are not supported";
            return false;
        }
    }
    const uint32_t alphaMask = ReadU32(pixelFormat + 28);
    // Alpha is read only when both the alpha flag and a mask are present. Otherwise channelByte[3]
    // stays -1 and the copy writes 255.
    if ((flags & kPixelAlpha) && alphaMask != 0) {
        out.channelByte[3] = MaskByte(alphaMask, out.bytesPerTexel);
        if (out.channelByte[3] < 0) {
            why = "an alpha mask other than a whole byte is not supported";
            return false;
        }
    }
    return true;
}

// Formats already in the texture's layout are copied level by level. The blue-first formats below
// are reordered through channelByte instead.
bool Dx10Source(uint32_t dxgiFormat, Source& out, std::string& why)
{
    struct Numbered {
        uint32_t number;
        RyFormat format;
    };
    const Numbered stored[] = {
        {2, RyFormat::R32G32B32A32_FLOAT},   {10, RyFormat::R16G16B16A16_FLOAT}, {28, RyFormat::R8G8B8A8_UNORM},
        {29, RyFormat::R8G8B8A8_UNORM_SRGB}, {71, RyFormat::BC1_UNORM},          {72, RyFormat::BC1_UNORM_SRGB},
        {74, RyFormat::BC2_UNORM},           {75, RyFormat::BC2_UNORM_SRGB},     {77, RyFormat::BC3_UNORM},
        {78, RyFormat::BC3_UNORM_SRGB},      {80, RyFormat::BC4_UNORM},          {81, RyFormat::BC4_SNORM},
        {83, RyFormat::BC5_UNORM},           {84, RyFormat::BC5_SNORM},          {98, RyFormat::BC7_UNORM},
        {99, RyFormat::BC7_UNORM_SRGB},
    };
    for (const Numbered& entry : stored) {
        if (dxgiFormat == entry.number) {
            out.format = entry.format;
            return true;
        }
    }
    // B8G8R8A8 and B8G8R8X8, plain and sRGB: blue in the first byte.
    const bool srgb = dxgiFormat == 91 || dxgiFormat == 93;
    const bool alpha = dxgiFormat == 87 || dxgiFormat == 91;
    // Channel bytes 2, 1 and 0 send the texel's third byte to R and its first byte to B. The X
    // variants have no alpha byte, so A is filled with 255.
    if (dxgiFormat == 87 || dxgiFormat == 88 || srgb) {
        out.format = srgb ? RyFormat::R8G8B8A8_UNORM_SRGB : RyFormat::R8G8B8A8_UNORM;
        out.bytesPerTexel = 4;
        out.channelByte[0] = 2;
        out.channelByte[1] = 1;
        out.channelByte[2] = 0;
        out.channelByte[3] = alpha ? 3 : -1;
        return true;
    }
    why = "DXGI format " + std::to_string(dxgiFormat) + " is not supported";
    return false;
}

// Gives the side of a mip level, never below 1: side 5 at level 2 is 1, and at level 3 the shift
// gives 0, which is raised to 1.
uint32_t LevelSide(uint32_t side, uint32_t level)
{
    const uint32_t s = side >> level;
    return s == 0 ? 1 : s;
}

// The bytes one level takes in the file.
uint64_t FileLevelBytes(const Source& source, uint32_t width, uint32_t height)
{
    // Converted formats take bytesPerTexel per texel in the file; for example, a 4x4 level at 24
    // bits takes 48 bytes. Stored formats use the format's own level size.
    if (source.bytesPerTexel != 0) {
        return static_cast<uint64_t>(width) * height * source.bytesPerTexel;
    }
    return RyLevelByteSize(source.format, width, height);
}

}  // namespace

bool RyIsDdsFile(const uint8_t* bytes, size_t size)
{
    return bytes != nullptr && size >= 4 && std::memcmp(bytes, "DDS ", 4) == 0;
}

bool RyReadDdsFile(const uint8_t* bytes, size_t size, RyTextureImage& out, std::string& why, bool& unsupported)
{
    // Resets first, so that every false return leaves out empty.
    out = RyTextureImage();
    unsupported = false;
    // Needs 128 bytes for the signature and header, a header size of 124 at offset 4 and a
    // pixel-format size of 32 at offset 76. The fixed offsets read below rely on these.
    if (!RyIsDdsFile(bytes, size) || size < kHeaderEnd || ReadU32(bytes + 4) != 124 || ReadU32(bytes + 4 + 72) != 32) {
        why = "not a DDS file, or its header is cut short";
        return false;
    }
    const uint32_t flags = ReadU32(bytes + 8);
    const uint32_t height = ReadU32(bytes + 12);
    const uint32_t width = ReadU32(bytes + 16);
    const uint32_t depth = ReadU32(bytes + 24);
    const uint32_t mipCount = ReadU32(bytes + 28);
    const uint8_t* pixelFormat = bytes + 76;
    const uint32_t caps2 = ReadU32(bytes + 112);

    Source source;
    size_t dataStart = kHeaderEnd;
    // Reads the same flag and FourCC that LegacySource would, so a DX10 file never reaches
    // LegacySource.
    const bool dx10 = (ReadU32(pixelFormat + 4) & kPixelFourCC) && ReadU32(pixelFormat + 8) == FourCC("DX10");
    bool known = false;
    if (dx10) {
        if (size < kDx10HeaderEnd) {
            why = "its DX10 header is cut short";
            return false;
        }
        const uint8_t* header = bytes + kHeaderEnd;
        const uint32_t dimension = ReadU32(header + 4);
        const uint32_t arraySize = ReadU32(header + 12);
        // unsupported stays true while shapes this reader does not draw are rejected. It is
        // cleared before the array-size-0 check, which marks a broken file instead.
        unsupported = true;
        if (ReadU32(header + 8) & kDx10MiscCube) {
            why = "cube maps are not supported";
            return false;
        }
        if (dimension != kDx10Texture2D) {
            why = "only 2D textures are supported (not 1D or volume textures)";
            return false;
        }
        if (arraySize > 1) {
            why = "texture arrays are not supported";
            return false;
        }
        unsupported = false;
        if (arraySize == 0) {
            why = "its DX10 header has an array size of 0";
            return false;
        }
        // The DXGI format number is the first field of the DX10 header, and texel data starts
        // after its 20 bytes.
        known = Dx10Source(ReadU32(header), source, why);
        dataStart = kDx10HeaderEnd;
    } else {
        unsupported = true;
        if (caps2 & kCaps2CubeMap) {
            why = "cube maps are not supported";
            return false;
        }
        // Depth counts only when the depth flag is set, and a depth of 1 is still a plain 2D
        // picture.
        if ((caps2 & kCaps2Volume) || ((flags & kFlagDepth) && depth > 1)) {
            why = "volume textures are not supported";
            return false;
        }
        unsupported = false;
        known = LegacySource(pixelFormat, source, why);
    }
    // Any failed format lookup, legacy or DX10, is reported as unsupported, with why already set
    // by the lookup.
    if (!known) {
        unsupported = true;
        return false;
    }

    // Comparing against kRyMaxImageSide first keeps a uint32 above INT_MAX from turning negative
    // in the int casts.
    if (width > static_cast<uint32_t>(kRyMaxImageSide) || height > static_cast<uint32_t>(kRyMaxImageSide) ||
        !RyImageSizeAllowed(static_cast<int>(width), static_cast<int>(height))) {
        why = "its size " + std::to_string(width) + "x" + std::to_string(height) + " is empty or too large";
        return false;
    }
    // Counts the levels down to 1 on the larger side: for 256x64, 256 halves eight times, giving
    // 9.
    uint32_t fullChain = 1;
    for (uint32_t largest = width > height ? width : height; largest > 1; largest >>= 1) {
        ++fullChain;
    }
    // A mip count of 0 is read as a file holding only the top level.
    const uint32_t levels = mipCount == 0 ? 1 : mipCount;
    if (levels > fullChain) {
        why = "it claims " + std::to_string(mipCount) + " mip levels, more than its size allows";
        return false;
    }
    // Every level must lie in the file before any is copied.
    uint64_t needed = 0;
    // Sums in 64 bits from the same LevelSide and FileLevelBytes that the copy loop uses, so the
    // check covers exactly the bytes that loop reads.
    for (uint32_t level = 0; level < levels; ++level) {
        needed += FileLevelBytes(source, LevelSide(width, level), LevelSide(height, level));
    }
    // size is at least dataStart here, checked above for each header kind, so the subtraction does
    // not underflow.
    if (needed > size - dataStart) {
        why = "its levels need " + std::to_string(needed) + " bytes but the file holds " +
              std::to_string(size - dataStart);
        return false;
    }

    RyTextureImage image;
    image.format = source.format;
    image.width = width;
    image.height = height;
    image.levels.resize(levels);
    const uint8_t* at = bytes + dataStart;
    for (uint32_t level = 0; level < levels; ++level) {
        const uint32_t w = LevelSide(width, level), h = LevelSide(height, level);
        const size_t fileBytes = static_cast<size_t>(FileLevelBytes(source, w, h));
        std::vector<uint8_t>& pixels = image.levels[level];
        // Stored formats copy fileBytes unchanged. Converted formats become 4 bytes per texel,
        // whether the file holds 3 or 4.
        if (source.bytesPerTexel == 0) {
            pixels.assign(at, at + fileBytes);
        } else {
            const size_t texels = static_cast<size_t>(w) * h;
            pixels.resize(texels * 4);
            for (size_t t = 0; t < texels; ++t) {
                const uint8_t* texel = at + t * source.bytesPerTexel;
                for (int c = 0; c < 4; ++c) {
                    const int from = source.channelByte[c];
                    // A channel with no byte gets 255, so BGRX files and RGB files without alpha
                    // come out opaque.
                    pixels[t * 4 + c] = from >= 0 ? texel[from] : 255;
                }
            }
        }
        // Advances by the file's bytes rather than the output's, since a 24-bit level is smaller
        // in the file than in RGBA8.
        at += fileBytes;
    }
    // out is replaced only after every level is filled, so it is never left half-built.
    out = std::move(image);
    return true;
}
