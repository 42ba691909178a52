/*
 * Wraps one GPU texture object together with the render-target, shader-resource and depth-stencil
 * views its bind flags call for. Every creation path first releases the old views and then goes
 * through BuildViews. The paths are a description, a sized colour or depth target, an existing
 * object, or a decoded file or in-memory picture. BuildViews makes one view per flag and records
 * the description only when all of them succeed. On any failure Fail also clears the description,
 * so the texture then reports size 0. Resource reaches the object through whichever view exists.
 */
#include "framework/graphics/RyTexture.h"

#include <cstdio>
#include <memory>

#include "framework/gpu/RyGpuFormat.h"
#include "framework/gpu/RyGpuTextureObject.h"
#include "framework/gpu/RyGpuView.h"
#include "framework/graphics/RyImageDecode.h"

bool RyTexture::BuildViews(const std::shared_ptr<RyGpuTextureObject>& resource)
{
    // A null object means the creation failed.
    if (!resource)
        return false;
    // The views follow the flags and format of the object actually made, not of the request.
    const RyTextureDesc& made = resource->Desc();
    if (made.bindFlags & RyBind::RenderTarget) {
        rtv = RyGpuView::Create(RyViewKind::RenderTarget, resource, made.format);
        if (!rtv)
            return false;
    }
    if (made.bindFlags & RyBind::ShaderResource) {
        // The shader-resource view derives its format from the whole description and the depth
        // view from the format. In this way the shadow map's R32_TYPELESS depth target gets both
        // views.
        srv = RyGpuView::Create(RyViewKind::ShaderResource, resource, RySrvFormat(made));
        if (!srv)
            return false;
    }
    if (made.bindFlags & RyBind::DepthStencil) {
        dsv = RyGpuView::Create(RyViewKind::DepthStencil, resource, RyDsvFormat(made.format));
        // A view that fails here leaves the earlier views set; every caller then calls Fail, which
        // clears them.
        if (!dsv)
            return false;
    }
    // The description is recorded only once every requested view exists.
    desc = made;
    return true;
}

void RyTexture::Fail()
{
    srv.reset();
    rtv.reset();
    dsv.reset();
    filePath.clear();
    // A failed texture reports size 0, never the size of what it held before.
    desc = RyTextureDesc();
}

bool RyTexture::Create(const RyTextureDesc& requested, const void* initialData)
{
    // Release drops the views and path, while the description stays until BuildViews or Fail
    // replaces it.
    Release();
    if (!BuildViews(RyGpuTextureObject::Create(requested, initialData))) {
        Fail();
        return false;
    }
    return true;
}

namespace {
// The three sized creations differ only in their bind and misc flags: one level, one sample,
// default usage, no CPU access.
RyTextureDesc SingleLevelDesc(uint32_t width, uint32_t height, RyFormat format, uint32_t arraySize, unsigned bindFlags,
                              unsigned miscFlags)
{
    // Fields not set here keep RyTextureDesc's defaults.
    RyTextureDesc request;
    request.width = width;
    request.height = height;
    request.mipLevels = 1;
    request.arraySize = arraySize;
    request.format = format;
    request.bindFlags = bindFlags;
    request.miscFlags = miscFlags;
    return request;
}
}  // namespace

bool RyTexture::Create(uint32_t width, uint32_t height, RyFormat format, uint32_t arraySize, const void* initialData)
{
    return Create(SingleLevelDesc(width, height, format, arraySize, RyBind::ShaderResource, 0), initialData);
}

bool RyTexture::CreateColorTarget(uint32_t width, uint32_t height, RyFormat format, uint32_t arraySize,
                                  const void* initialData, unsigned miscFlags)
{
    return Create(
        SingleLevelDesc(width, height, format, arraySize, RyBind::ShaderResource | RyBind::RenderTarget, miscFlags),
        initialData);
}

bool RyTexture::CreateDepthTarget(uint32_t width, uint32_t height, RyFormat format, uint32_t arraySize,
                                  const void* initialData, unsigned miscFlags)
{
    return Create(
        SingleLevelDesc(width, height, format, arraySize, RyBind::ShaderResource | RyBind::DepthStencil, miscFlags),
        initialData);
}

bool RyTexture::Create(const std::shared_ptr<RyGpuTextureObject>& resource)
{
    Release();
    if (!BuildViews(resource)) {
        Fail();
        return false;
    }
    return true;
}

bool RyTexture::Load(const std::string& path, bool asRenderTarget, bool asDepthTarget, bool generateMips)
{
    Release();
    // Paths are UTF-8 byte strings and go to the file system unchanged.
    RyTextureImage image;
    std::string warning;
    // An empty path fails without decoding; a message is printed only when the decoder left a
    // warning.
    if (path.empty() || !RyDecodeTextureFile(path, image, warning)) {
        if (!warning.empty()) {
            std::printf("Warn: %s: %s\n", path.c_str(), warning.c_str());
            std::fflush(stdout);
        }
        Fail();
        return false;
    }
    if (!CreateFromImage(image, asRenderTarget, asDepthTarget, generateMips)) {
        Fail();
        return false;
    }
    // The path is kept only on success, since Fail has cleared it otherwise.
    filePath = path;
    return true;
}

bool RyTexture::LoadFromMemory(const uint8_t* bytes, size_t size, bool generateMips)
{
    Release();
    RyTextureImage image;
    std::string warning;
    if (!RyDecodeTextureImage(bytes, size, image, warning)) {
        if (!warning.empty()) {
            std::printf("Warn: embedded picture: %s\n", warning.c_str());
            std::fflush(stdout);
        }
        Fail();
        return false;
    }
    if (!CreateFromImage(image, false, false, generateMips)) {
        Fail();
        return false;
    }
    return true;
}

bool RyTexture::CreateFromImage(const RyTextureImage& image, bool asRenderTarget, bool asDepthTarget, bool generateMips)
{
    // Rows arrive top first, so v = 0 is the top of the picture as the game's uv maths
    // expect. Levels the file brings are kept; a single level gets a full chain when asked,
    // except for block-compressed pictures, whose levels GL cannot make.
    const uint32_t fileLevels = static_cast<uint32_t>(image.levels.size());
    // Example: a single-level picture with generateMips gets mipLevels 0 and GenerateMips. A file
    // with 10 levels keeps all 10, and a single-level block-compressed picture stays at one level.
    const bool makeLevels = generateMips && fileLevels == 1 && !RyIsBlockCompressed(image.format);
    RyTextureDesc request;
    request.width = image.width;
    request.height = image.height;
    request.mipLevels = makeLevels ? 0 : fileLevels;  // 0 = full chain
    request.arraySize = 1;
    request.format = image.format;
    request.bindFlags = RyBind::ShaderResource;
    if (asRenderTarget)
        request.bindFlags |= RyBind::RenderTarget;
    if (asDepthTarget)
        request.bindFlags |= RyBind::DepthStencil;
    // This check comes before levels[0] is indexed; with no levels the callers fall into Fail.
    if (fileLevels == 0)
        return false;

    std::shared_ptr<RyGpuTextureObject> resource = RyGpuTextureObject::Create(request, image.levels[0].data());
    if (resource) {
        // Level 0 went in at creation, so uploads start at level 1.
        for (uint32_t level = 1; level < fileLevels; ++level) {
            resource->UploadLevel(level, image.levels[level].data());
        }
        if (makeLevels)
            resource->GenerateMips();
    }
    // A null resource makes BuildViews return false.
    return BuildViews(resource);
}

void RyTexture::Release()
{
    // Only the views and path are dropped; desc is left as it is.
    srv.reset();
    rtv.reset();
    dsv.reset();
    filePath.clear();
}

std::shared_ptr<RyGpuTextureObject> RyTexture::Resource() const
{
    // Every view is made from the same object in BuildViews, so whichever is found first yields
    // that object; null when there is no view.
    if (srv)
        return srv->Texture();
    if (rtv)
        return rtv->Texture();
    if (dsv)
        return dsv->Texture();
    return nullptr;
}
