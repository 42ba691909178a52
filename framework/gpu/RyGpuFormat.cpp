#include "framework/gpu/RyGpuFormat.h"

#include <epoxy/gl.h>

RyFormat RySrvFormat(const RyTextureDesc& desc)
{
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
    return RyDsvFormat(textureFormat) != RyFormat::Unknown;
}

unsigned RyGlInternalFormat(RyFormat textureFormat)
{
    switch (textureFormat) {
    case RyFormat::R8G8B8A8_UNORM: return GL_RGBA8;
    case RyFormat::R16G16B16A16_FLOAT: return GL_RGBA16F;
    case RyFormat::R32G32B32A32_FLOAT: return GL_RGBA32F;
    case RyFormat::R32G32B32_FLOAT: return GL_RGB32F;
    case RyFormat::R32G32_FLOAT: return GL_RG32F;
    case RyFormat::R32_FLOAT: return GL_R32F;
    case RyFormat::R16_UNORM: return GL_R16;
    // Depth textures keep one storage for both their depth and their sampled view.
    case RyFormat::R24G8_TYPELESS: return GL_DEPTH24_STENCIL8;
    case RyFormat::R32_TYPELESS: return GL_DEPTH_COMPONENT32F;
    case RyFormat::R16_TYPELESS: return GL_DEPTH_COMPONENT16;
    default: return 0;
    }
}

unsigned RyFormatTexelBytes(RyFormat format)
{
    switch (format) {
    case RyFormat::R8G8B8A8_UNORM: return 4;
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

uint32_t RyFullMipCount(uint32_t width, uint32_t height)
{
    uint32_t largest = width > height ? width : height;
    uint32_t levels = 1;
    while (largest > 1) {
        largest >>= 1;
        ++levels;
    }
    return levels;
}
