#pragma once

#include <cstdint>

// The vocabulary of the GPU layer. Names and values follow Direct3D 11 so that the
// graphics code reads the same as the original renderer; the GL translation lives in
// the .cpp files of framework/gpu only.

enum class RyUsage { Default = 0, Immutable = 1, Dynamic = 2, Staging = 3 };

namespace RyBind {
constexpr unsigned VertexBuffer = 0x1;
constexpr unsigned IndexBuffer = 0x2;
constexpr unsigned ConstantBuffer = 0x4;
constexpr unsigned ShaderResource = 0x8;
constexpr unsigned RenderTarget = 0x20;
constexpr unsigned DepthStencil = 0x40;
}  // namespace RyBind

namespace RyCpuAccess {
constexpr unsigned Write = 0x10000;
constexpr unsigned Read = 0x20000;
}  // namespace RyCpuAccess

namespace RyMiscFlag {
constexpr unsigned TextureCube = 0x4;
}

enum class RyFormat {
    Unknown,
    R8G8B8A8_UNORM,
    R16G16B16A16_FLOAT,
    R32G32B32A32_FLOAT,
    R32_FLOAT,
    R24G8_TYPELESS,
    R32_TYPELESS,
    R16_TYPELESS,
    D24_UNORM_S8_UINT,
    R24_UNORM_X8_TYPELESS,
    D32_FLOAT,
    D16_UNORM,
    R16_UNORM,
    // Vertex and index formats (input layouts, index buffers).
    R32G32_FLOAT,
    R32G32B32_FLOAT,
    R32_UINT,
    R16_UINT,
    // Sampled-only texture formats that texture files bring: 8-bit sRGB colour and the
    // block-compressed formats (4x4 texel blocks of 8 bytes for BC1 and BC4, 16 for the rest).
    R8G8B8A8_UNORM_SRGB,
    BC1_UNORM,
    BC1_UNORM_SRGB,
    BC2_UNORM,
    BC2_UNORM_SRGB,
    BC3_UNORM,
    BC3_UNORM_SRGB,
    BC4_UNORM,
    BC4_SNORM,
    BC5_UNORM,
    BC5_SNORM,
    BC7_UNORM,
    BC7_UNORM_SRGB,
};

enum class RyTopology { TriangleList, TriangleStrip, LineList };

struct RyTextureDesc {
    uint32_t width = 0, height = 0, mipLevels = 0, arraySize = 0;
    RyFormat format = RyFormat::Unknown;
    RyUsage usage = RyUsage::Default;
    unsigned bindFlags = 0, cpuAccess = 0, miscFlags = 0;
};

struct RyBufferDesc {
    uint32_t byteSize = 0;
    RyUsage usage = RyUsage::Default;
    unsigned bindFlags = 0;
};

// State descriptions. Values match the Direct3D enumerations they stand for.
enum class RyBlendMode { NoBlend = 0, Alpha = 1, Add = 2 };
enum class RySamplerFilter { Point = 0, Linear = 1, Anisotropic = 2 };
enum class RySamplerAddress { Wrap = 0, Clamp = 1 };
enum class RyCullMode { None = 1, Front = 2, Back = 3 };
enum class RyFillMode { Wireframe = 2, Solid = 3 };

// Immutable once created: the context keeps shared pointers to them, and Get* hands
// the same objects back for restoring.
struct RyBlendState {
    RyBlendMode mode = RyBlendMode::Alpha;
};

struct RyDepthStencilState {
    bool depthTest = true;
    bool depthWrite = true;
};

struct RyRasterizerState {
    RyCullMode cull = RyCullMode::Back;
    RyFillMode fill = RyFillMode::Solid;
    bool depthClip = true;
    bool scissor = false;
};

struct RySamplerDesc {
    RySamplerFilter filter = RySamplerFilter::Linear;
    int maxAnisotropy = 0;  // used only with Anisotropic
    RySamplerAddress address = RySamplerAddress::Clamp;
    bool comparison = false;  // linear filtering with LESS_EQUAL comparison
};

struct RyViewport {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    float minDepth = 0.0f, maxDepth = 1.0f;
};

struct RyScissorRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// One vertex attribute read from vertex-buffer slot 0.
struct RyInputElement {
    uint32_t location = 0;
    RyFormat format = RyFormat::Unknown;  // R32G32B32A32/R32G32B32/R32G32/R32_FLOAT, R8G8B8A8_UNORM
    uint32_t offset = 0;
};

// Slots of the fixed binding scheme, in the original register numbers.
namespace RySlot {
constexpr int MaxConstantBuffers = 14;   // b0..b13
constexpr int MaxSamplers = 16;          // s0..s15
constexpr int MaxShaderResources = 128;  // t0..t127
}  // namespace RySlot
