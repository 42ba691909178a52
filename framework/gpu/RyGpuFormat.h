#pragma once

#include "framework/gpu/RyGpuTypes.h"

// The format table: view formats derived from a texture format, and the GL storage used.

// Shader-resource view format: depth textures map their typeless format to the sampled
// one (R32_TYPELESS → R32_FLOAT, R24G8_TYPELESS → R24_UNORM_X8_TYPELESS,
// R16_TYPELESS → R16_UNORM, other → Unknown); other textures keep their own format.
RyFormat RySrvFormat(const RyTextureDesc& desc);
// Depth-stencil view format: R32_TYPELESS → D32_FLOAT, R24G8_TYPELESS → D24_UNORM_S8_UINT,
// R16_TYPELESS → D16_UNORM, any other → Unknown.
RyFormat RyDsvFormat(RyFormat textureFormat);
// True for the three typeless depth formats.
bool RyIsDepthFormat(RyFormat textureFormat);
// GL sized internal format for a texture format; 0 when the format cannot be stored.
unsigned RyGlInternalFormat(RyFormat textureFormat);
// Bytes per texel of an uncompressed colour format; 0 for others.
unsigned RyFormatTexelBytes(RyFormat format);
// Bytes per 4x4 block of a block-compressed format (BC1 to BC7); 0 for others.
unsigned RyFormatBlockBytes(RyFormat format);
bool RyIsBlockCompressed(RyFormat format);
// Bytes of one tightly packed level of the size: whole blocks for a block-compressed format
// (a 1x1 level still takes one block); 0 for a format without a size per texel or block.
uint64_t RyLevelByteSize(RyFormat format, uint32_t width, uint32_t height);
// The number of levels of a full mip chain for the size (1 for 1x1).
uint32_t RyFullMipCount(uint32_t width, uint32_t height);
