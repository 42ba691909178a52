/*
 * Maps the engine's Direct3D-style formats to their view formats, GL storage formats and byte
 * sizes. Depth-ness and block compression are not stored anywhere: each is defined as a nonzero
 * answer from the depth-stencil-view table or the block-size table. RyLevelByteSize chooses
 * between the block and texel tables to size one level. Every lookup answers Unknown or 0 for a
 * format it does not list.
 */
#include "framework/gpu/RyGpuFormat.h"

#include <epoxy/gl.h>

RyFormat RySrvFormat(const RyTextureDesc& desc)
{
    // Only the DepthStencil bind flag triggers the mapping, so an R32_TYPELESS texture without
    // that flag keeps R32_TYPELESS as its view format.
    if ((desc.bindFlags & RyBind::DepthStencil) == 0)
        return desc.format;
    switch (desc.format) {
    case RyFormat::R32_TYPELESS: return RyFormat::R32_FLOAT;
    case RyFormat::R24G8_TYPELESS: return RyFormat::R24_UNORM_X8_TYPELESS;
    case RyFormat::R16_TYPELESS: return RyFormat::R16_UNORM;
    default: return RyFormat::Unknown;
    }
}

RyFormat RyDsvFormat(RyFormat textureFormat)
{
    switch (textureFormat) {
    case RyFormat::R32_TYPELESS: return RyFormat::D32_FLOAT;
    case RyFormat::R24G8_TYPELESS: return RyFormat::D24_UNORM_S8_UINT;
    case RyFormat::R16_TYPELESS: return RyFormat::D16_UNORM;
    default: return RyFormat::Unknown;
    }
}

bool RyIsDepthFormat(RyFormat textureFormat)
{
    // A format is depth exactly when it has a depth-stencil view, so adding a typeless depth
    // format to RyDsvFormat also makes it a depth format here.
    return RyDsvFormat(textureFormat) != RyFormat::Unknown;
}

unsigned RyGlInternalFormat(RyFormat textureFormat)
{
    // Formats not listed, including the D*_ view formats, R24_UNORM_X8_TYPELESS and the index
    // formats, give 0, which texture creation treats as not storable.
    switch (textureFormat) {
    case RyFormat::R8G8B8A8_UNORM: return GL_RGBA8;
    case RyFormat::R16G16B16A16_FLOAT: return GL_RGBA16F;
    case RyFormat::R32G32B32A32_FLOAT: return GL_RGBA32F;
    case RyFormat::R32G32B32_FLOAT: return GL_RGB32F;
    case RyFormat::R32G32_FLOAT: return GL_RG32F;
    case RyFormat::R32_FLOAT: return GL_R32F;
    case RyFormat::R16_UNORM: return GL_R16;
    case RyFormat::R8G8B8A8_UNORM_SRGB: return GL_SRGB8_ALPHA8;
    // BC1 keeps its one-bit alpha, as Direct3D samples it.
    case RyFormat::BC1_UNORM: return GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
    case RyFormat::BC1_UNORM_SRGB: return GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT1_EXT;
    case RyFormat::BC2_UNORM: return GL_COMPRESSED_RGBA_S3TC_DXT3_EXT;
    case RyFormat::BC2_UNORM_SRGB: return GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_EXT;
    case RyFormat::BC3_UNORM: return GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
    case RyFormat::BC3_UNORM_SRGB: return GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT;
    case RyFormat::BC4_UNORM: return GL_COMPRESSED_RED_RGTC1;
    case RyFormat::BC4_SNORM: return GL_COMPRESSED_SIGNED_RED_RGTC1;
    case RyFormat::BC5_UNORM: return GL_COMPRESSED_RG_RGTC2;
    case RyFormat::BC5_SNORM: return GL_COMPRESSED_SIGNED_RG_RGTC2;
    case RyFormat::BC7_UNORM: return GL_COMPRESSED_RGBA_BPTC_UNORM;
    case RyFormat::BC7_UNORM_SRGB: return GL_COMPRESSED_SRGB_ALPHA_BPTC_UNORM;
    // Depth textures keep one storage for both their depth and their sampled view.
    case RyFormat::R24G8_TYPELESS: return GL_DEPTH24_STENCIL8;
    case RyFormat::R32_TYPELESS: return GL_DEPTH_COMPONENT32F;
    case RyFormat::R16_TYPELESS: return GL_DEPTH_COMPONENT16;
    default: return 0;
    }
}

unsigned RyFormatTexelBytes(RyFormat format)
{
    // The three typeless depth formats are counted too, so RyLevelByteSize can size their initial
    // data; compressed and index formats give 0.
    switch (format) {
    case RyFormat::R8G8B8A8_UNORM:
    case RyFormat::R8G8B8A8_UNORM_SRGB: return 4;
    case RyFormat::R16G16B16A16_FLOAT: return 8;
    case RyFormat::R32G32B32A32_FLOAT: return 16;
    case RyFormat::R32G32B32_FLOAT: return 12;
    case RyFormat::R32G32_FLOAT: return 8;
    case RyFormat::R32_FLOAT: return 4;
    case RyFormat::R16_UNORM: return 2;
    case RyFormat::R24G8_TYPELESS: return 4;
    case RyFormat::R32_TYPELESS: return 4;
    case RyFormat::R16_TYPELESS: return 2;
    default: return 0;
    }
}

unsigned RyFormatBlockBytes(RyFormat format)
{
    switch (format) {
    case RyFormat::BC1_UNORM:
    case RyFormat::BC1_UNORM_SRGB:
    case RyFormat::BC4_UNORM:
    case RyFormat::BC4_SNORM: return 8;
    case RyFormat::BC2_UNORM:
    case RyFormat::BC2_UNORM_SRGB:
    case RyFormat::BC3_UNORM:
    case RyFormat::BC3_UNORM_SRGB:
    case RyFormat::BC5_UNORM:
    case RyFormat::BC5_SNORM:
    case RyFormat::BC7_UNORM:
    case RyFormat::BC7_UNORM_SRGB: return 16;
    default: return 0;
    }
}

bool RyIsBlockCompressed(RyFormat format)
{
    return RyFormatBlockBytes(format) != 0;
}

uint64_t RyLevelByteSize(RyFormat format, uint32_t width, uint32_t height)
{
    // Rounds each side up to whole 4x4 blocks: BC1 at 5x3 is 2 by 1 blocks, 2*1*8 = 16 bytes,
    // while RGBA8 at 5x3 is 5*3*4 = 60 bytes. The 64-bit casts keep large sizes from wrapping.
    if (RyIsBlockCompressed(format)) {
        return ((static_cast<uint64_t>(width) + 3) / 4) * ((static_cast<uint64_t>(height) + 3) / 4) *
               RyFormatBlockBytes(format);
    }
    return static_cast<uint64_t>(width) * height * RyFormatTexelBytes(format);
}

uint32_t RyFullMipCount(uint32_t width, uint32_t height)
{
    // Counts halvings of the larger side until it reaches 1: 256x64 halves eight times, giving 9
    // levels, and 5x3 goes 5, 2, 1 for 3 levels. A 0x0 size also gives 1.
    uint32_t largest = width > height ? width : height;
    uint32_t levels = 1;
    while (largest > 1) {
        largest >>= 1;
        ++levels;
    }
    return levels;
}
