/*
 * Wraps one GL texture with immutable storage, made from a Direct3D-style description and tied to
 * the context generation current when it was created. Create checks the description, picks a 2D,
 * 2D array or cube target, allocates storage and can fill level 0 of each slice through
 * UploadImage. Later uploads, mip generation, read-backs and Name each first check that the same
 * generation is still current, so a texture that outlives its context touches no GL state. Serials
 * from a file-wide counter identify textures to the framebuffer cache, which the destructor tells
 * to forget them.
 */
#include "framework/gpu/RyGpuTextureObject.h"

#include <epoxy/gl.h>

#include "framework/gpu/RyFramebufferCache.h"
#include "framework/gpu/RyGpuContext.h"
#include "framework/gpu/RyGpuFormat.h"

namespace {
// Counts up from 1 and is never reset, so each texture gets its own serial even when GL hands out
// a deleted name again.
uint64_t nextSerial = 1;

struct PixelTransfer {
    GLenum format;
    GLenum type;
};

// How texel data is laid out in CPU memory for uploads.
bool UploadTransfer(RyFormat format, PixelTransfer& out)
{
    // Depth formats upload as depth-stencil or depth data. Compressed formats are not listed
    // because UploadImage sends them down its own path before asking for a layout.
    switch (format) {
    case RyFormat::R8G8B8A8_UNORM:
    case RyFormat::R8G8B8A8_UNORM_SRGB: out = {GL_RGBA, GL_UNSIGNED_BYTE}; return true;
    case RyFormat::R16G16B16A16_FLOAT: out = {GL_RGBA, GL_HALF_FLOAT}; return true;
    case RyFormat::R32G32B32A32_FLOAT: out = {GL_RGBA, GL_FLOAT}; return true;
    case RyFormat::R32G32B32_FLOAT: out = {GL_RGB, GL_FLOAT}; return true;
    case RyFormat::R32G32_FLOAT: out = {GL_RG, GL_FLOAT}; return true;
    case RyFormat::R32_FLOAT: out = {GL_RED, GL_FLOAT}; return true;
    case RyFormat::R16_UNORM: out = {GL_RED, GL_UNSIGNED_SHORT}; return true;
    case RyFormat::R24G8_TYPELESS: out = {GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8}; return true;
    case RyFormat::R32_TYPELESS: out = {GL_DEPTH_COMPONENT, GL_FLOAT}; return true;
    case RyFormat::R16_TYPELESS: out = {GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT}; return true;
    default: return false;
    }
}

// How texel data comes back for read-backs (see ReadBackTexelSize). Block-compressed
// textures come back decoded, as RGBA8.
bool ReadTransfer(RyFormat format, PixelTransfer& out)
{
    // GL is asked to decode compressed data into RGBA8, matching the 4 bytes that
    // ReadBackTexelSize gives these formats.
    if (RyIsBlockCompressed(format)) {
        out = {GL_RGBA, GL_UNSIGNED_BYTE};
        return true;
    }
    switch (format) {
    case RyFormat::R8G8B8A8_UNORM:
    case RyFormat::R8G8B8A8_UNORM_SRGB: out = {GL_RGBA, GL_UNSIGNED_BYTE}; return true;
    // Half floats and 16-bit unorm are widened to 32-bit floats on read, so their read-back texels
    // are 16 and 4 bytes, not 8 and 2.
    case RyFormat::R16G16B16A16_FLOAT:
    case RyFormat::R32G32B32A32_FLOAT: out = {GL_RGBA, GL_FLOAT}; return true;
    case RyFormat::R32G32B32_FLOAT: out = {GL_RGB, GL_FLOAT}; return true;
    case RyFormat::R32G32_FLOAT: out = {GL_RG, GL_FLOAT}; return true;
    case RyFormat::R32_FLOAT:
    case RyFormat::R16_UNORM: out = {GL_RED, GL_FLOAT}; return true;
    case RyFormat::R24G8_TYPELESS:
    case RyFormat::R32_TYPELESS:
    case RyFormat::R16_TYPELESS: out = {GL_DEPTH_COMPONENT, GL_FLOAT}; return true;
    default: return false;
    }
}

bool IsColorRenderable(RyFormat format)
{
    // sRGB RGBA8, RGB32F, the depth formats and the block-compressed formats are not listed, so
    // Create refuses any of them as a render target.
    switch (format) {
    case RyFormat::R8G8B8A8_UNORM:
    case RyFormat::R16G16B16A16_FLOAT:
    case RyFormat::R32G32B32A32_FLOAT:
    case RyFormat::R32G32_FLOAT:
    case RyFormat::R32_FLOAT:
    case RyFormat::R16_UNORM: return true;
    default: return false;
    }
}

void SetTightPacking()
{
    // Pixel store state belongs to the whole context and is also changed elsewhere, for example by
    // the window read-back, so all eight values are set before every transfer. With GL's default
    // unpack alignment of 4, a 5-texel R16_UNORM row of 10 bytes would be read as 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
}

uint32_t LevelSize(uint32_t size, uint32_t level)
{
    // Halves once per level but never goes below 1: width 5 at level 3 gives 5>>3 = 0, which is
    // clamped to 1.
    uint32_t s = size >> level;
    return s == 0 ? 1 : s;
}

// Writes one whole level of one slice, tightly packed; block-compressed data go in as they are.
bool UploadImage(GLuint name, GLenum target, const RyTextureDesc& desc, uint32_t level, uint32_t slice,
                 const void* data)
{
    const uint32_t w = LevelSize(desc.width, level), h = LevelSize(desc.height, level);
    SetTightPacking();
    if (RyIsBlockCompressed(desc.format)) {
        // Compressed data go in with their exact byte count from RyLevelByteSize, and the internal
        // format is passed as the data format.
        const GLsizei bytes = static_cast<GLsizei>(RyLevelByteSize(desc.format, w, h));
        const GLenum internalFormat = RyGlInternalFormat(desc.format);
        // 2D textures take the 2D call; array layers and cube faces are both addressed by passing
        // the slice as the z offset of the 3D call.
        if (target == GL_TEXTURE_2D)
            glCompressedTextureSubImage2D(name, level, 0, 0, w, h, internalFormat, bytes, data);
        else
            glCompressedTextureSubImage3D(name, level, 0, 0, slice, w, h, 1, internalFormat, bytes, data);
        return true;
    }
    PixelTransfer transfer;
    // A format with no CPU layout fails here, before any GL call.
    if (!UploadTransfer(desc.format, transfer))
        return false;
    if (target == GL_TEXTURE_2D)
        glTextureSubImage2D(name, level, 0, 0, w, h, transfer.format, transfer.type, data);
    else
        glTextureSubImage3D(name, level, 0, 0, slice, w, h, 1, transfer.format, transfer.type, data);
    return true;
}
}  // namespace

std::shared_ptr<RyGpuTextureObject> RyGpuTextureObject::Create(const RyTextureDesc& requested, const void* initialData)
{
    if (!RyGpuContext::IsAlive())
        return nullptr;
    RyTextureDesc desc = requested;
    // Validation runs before any GL object exists, so each early return up to the allocation
    // leaves nothing to clean up.
    GLenum internalFormat = RyGlInternalFormat(desc.format);
    if (internalFormat == 0 || desc.width == 0 || desc.height == 0 || desc.arraySize == 0)
        return nullptr;

    bool depth = RyIsDepthFormat(desc.format);
    // A depth target needs a depth format; a colour target needs a colour one.
    if ((desc.bindFlags & RyBind::DepthStencil) && !depth)
        return nullptr;
    if ((desc.bindFlags & RyBind::RenderTarget) && !IsColorRenderable(desc.format))
        return nullptr;
    // A texture cannot be both a colour target and a depth target; the checks above already tie
    // each flag to a matching format.
    if ((desc.bindFlags & RyBind::RenderTarget) && (desc.bindFlags & RyBind::DepthStencil))
        return nullptr;

    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (desc.width > static_cast<uint32_t>(maxSize) || desc.height > static_cast<uint32_t>(maxSize))
        return nullptr;

    uint32_t fullChain = RyFullMipCount(desc.width, desc.height);
    // mipLevels 0 asks for the full chain, so a 256x64 texture gets 9 levels; asking for more
    // levels than the chain has is refused.
    if (desc.mipLevels == 0)
        desc.mipLevels = fullChain;
    if (desc.mipLevels > fullChain)
        return nullptr;

    GLenum target = GL_TEXTURE_2D;
    // A cube needs exactly six square faces. Without the cube flag, more than one slice makes a 2D
    // array and a single slice a plain 2D texture.
    if (desc.miscFlags & RyMiscFlag::TextureCube) {
        // Only single cubes; the game uses none, so cube arrays are not offered.
        if (desc.arraySize != 6 || desc.width != desc.height)
            return nullptr;
        target = GL_TEXTURE_CUBE_MAP;
    } else if (desc.arraySize > 1) {
        target = GL_TEXTURE_2D_ARRAY;
    }

    // Drains errors left by earlier calls, so the check after allocation sees only errors raised
    // by this creation.
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint name = 0;
    glCreateTextures(target, 1, &name);
    if (name == 0)
        return nullptr;
    // Cube maps take the 2D storage call, which allocates all six faces; only arrays need the 3D
    // call with their layer count.
    if (target == GL_TEXTURE_2D_ARRAY)
        glTextureStorage3D(name, desc.mipLevels, internalFormat, desc.width, desc.height, desc.arraySize);
    else
        glTextureStorage2D(name, desc.mipLevels, internalFormat, desc.width, desc.height);
    // Allocation can fail after a name was created, so the name is deleted before returning null.
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &name);
        return nullptr;
    }

    // The sampling Direct3D does with no sampler bound: linear, clamped.
    glTextureParameteri(name, GL_TEXTURE_MIN_FILTER, desc.mipLevels > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTextureParameteri(name, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTextureParameteri(name, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTextureParameteri(name, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTextureParameteri(name, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    // Makes sampling of the combined depth-stencil storage return depth, which is what the
    // R24_UNORM_X8 view format reads.
    if (desc.format == RyFormat::R24G8_TYPELESS)
        glTextureParameteri(name, GL_DEPTH_STENCIL_TEXTURE_MODE, GL_DEPTH_COMPONENT);

    if (initialData) {
        // Slices sit back to back in initialData, one level-0 image each: a 64x64 RGBA8 cube has
        // 16384 bytes per face, so face 2 starts at byte 32768.
        const size_t sliceBytes = static_cast<size_t>(RyLevelByteSize(desc.format, desc.width, desc.height));
        const uint8_t* bytes = static_cast<const uint8_t*>(initialData);
        for (uint32_t slice = 0; slice < desc.arraySize; ++slice) {
            // When any slice fails, the texture is deleted rather than returned partly filled.
            if (!UploadImage(name, target, desc, 0, slice, bytes + slice * sliceBytes)) {
                glDeleteTextures(1, &name);
                return nullptr;
            }
        }
    }

    std::shared_ptr<RyGpuTextureObject> texture(new RyGpuTextureObject());
    texture->name = name;
    texture->target = target;
    // The generation lets every later call tell whether this name still belongs to the current
    // context.
    texture->generation = RyGpuContext::Generation();
    texture->serial = nextSerial++;
    texture->desc = desc;
    return texture;
}

RyGpuTextureObject::~RyGpuTextureObject()
{
    // The framebuffer cache is told first, by serial, whether or not the context is still current.
    RyFramebufferCache::ForgetTexture(serial);
    // A name from an earlier context generation is never passed to glDeleteTextures, because that
    // context's objects are not the current context's.
    if (name != 0 && RyGpuContext::IsCurrent(generation))
        glDeleteTextures(1, &name);
}

bool RyGpuTextureObject::UploadLevel(uint32_t level, const void* data)
{
    // Only slice 0 is written, so other array layers and cube faces get data only through Create;
    // depth formats are refused.
    if (!data || level >= desc.mipLevels || !RyGpuContext::IsCurrent(generation) || RyIsDepthFormat(desc.format))
        return false;
    return UploadImage(name, target, desc, level, 0, data);
}

bool RyGpuTextureObject::GenerateMips()
{
    // GL cannot fill the levels of a block-compressed texture; their files bring them.
    if (!RyGpuContext::IsCurrent(generation) || RyIsDepthFormat(desc.format) || RyIsBlockCompressed(desc.format))
        return false;
    // A single-level texture has nothing to fill but still reports success.
    if (desc.mipLevels > 1)
        glGenerateTextureMipmap(name);
    return true;
}

uint32_t RyGpuTextureObject::ReadBackTexelSize(RyFormat format)
{
    // Each size is the component count of ReadTransfer's layout times the component size; for
    // example, R16G16B16A16_FLOAT comes back as four 4-byte floats, 16 bytes.
    if (RyIsBlockCompressed(format))
        return 4;
    switch (format) {
    case RyFormat::R8G8B8A8_UNORM:
    case RyFormat::R8G8B8A8_UNORM_SRGB: return 4;
    case RyFormat::R16G16B16A16_FLOAT:
    case RyFormat::R32G32B32A32_FLOAT: return 16;
    case RyFormat::R32G32B32_FLOAT: return 12;
    case RyFormat::R32G32_FLOAT: return 8;
    case RyFormat::R32_FLOAT:
    case RyFormat::R16_UNORM:
    case RyFormat::R24G8_TYPELESS:
    case RyFormat::R32_TYPELESS:
    case RyFormat::R16_TYPELESS: return 4;
    default: return 0;
    }
}

bool RyGpuTextureObject::ReadBack(std::vector<uint8_t>& out, uint32_t level) const
{
    out.clear();
    PixelTransfer transfer;
    if (level >= desc.mipLevels || !RyGpuContext::IsCurrent(generation) || !ReadTransfer(desc.format, transfer))
        return false;
    uint32_t w = LevelSize(desc.width, level), h = LevelSize(desc.height, level);
    // Sized from the level's own extent: level 2 of a 100x60 RGBA32F texture is 25x15, so 25*15*16
    // = 6000 bytes.
    out.resize(static_cast<size_t>(w) * h * ReadBackTexelSize(desc.format));
    SetTightPacking();
    // Passing the buffer size lets GL refuse a read that would write past the end of the vector.
    glGetTextureSubImage(name, level, 0, 0, 0, w, h, 1, transfer.format, transfer.type,
                         static_cast<GLsizei>(out.size()), out.data());
    return true;
}

uint32_t RyGpuTextureObject::Name() const
{
    // A stale texture reports 0, so binding it binds no texture.
    return RyGpuContext::IsCurrent(generation) ? name : 0;
}
