#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/gpu/RyGpuTypes.h"

class RyGpuTextureObject;
class RyGpuView;
struct RyTextureImage;

// One 2D texture with the views its bind flags allow. Shared by models, materials, the
// resource cache and shaders.
class RyTexture {
public:
    RyTexture() = default;
    RyTexture(const RyTexture&) = delete;
    RyTexture& operator=(const RyTexture&) = delete;

    // Decodes a texture file (top row first): PNG/JPEG/BMP/TGA into RGBA8, Radiance HDR into
    // 32-bit float RGBA, DDS in its own format with the levels it stores. A single level gets
    // a full mip chain when generateMips is set (not for block-compressed formats). False for
    // an empty path, a missing or broken file, a picture beyond the size limits of
    // RyImageDecode.h, or no GL context; the texture is then empty (size 0). A file refused
    // for what it is (a DDS cube map or array, an unsupported DDS format) is also reported
    // with a "Warn:" line on standard output.
    bool Load(const std::string& path, bool asRenderTarget = false, bool asDepthTarget = false,
              bool generateMips = true);
    // The same for a picture held in memory (a texture embedded in a model file); the file
    // path stays empty.
    bool LoadFromMemory(const uint8_t* bytes, size_t size, bool generateMips = true);
    // initialData fills level 0 of each slice, tightly packed.
    bool Create(const RyTextureDesc& desc, const void* initialData = nullptr);
    // One level, default usage, shader resource only.
    bool Create(uint32_t width, uint32_t height, RyFormat format, uint32_t arraySize = 1,
                const void* initialData = nullptr);
    // Shader resource and render target.
    bool CreateColorTarget(uint32_t width, uint32_t height, RyFormat format, uint32_t arraySize = 1,
                           const void* initialData = nullptr, unsigned miscFlags = 0);
    // Shader resource and depth stencil; format R24G8_TYPELESS, R32_TYPELESS or R16_TYPELESS.
    bool CreateDepthTarget(uint32_t width, uint32_t height, RyFormat format, uint32_t arraySize = 1,
                           const void* initialData = nullptr, unsigned miscFlags = 0);
    // Wraps an existing GPU texture, building the views its bind flags allow.
    bool Create(const std::shared_ptr<RyGpuTextureObject>& resource);
    // Drops the views and the path. The description stays (as Direct3D's wrapper kept it).
    void Release();

    const RyTextureDesc& Desc() const { return desc; }
    uint32_t Width() const { return desc.width; }
    uint32_t Height() const { return desc.height; }
    const std::string& FilePath() const { return filePath; }
    bool HasSRV() const { return srv != nullptr; }
    const std::shared_ptr<RyGpuView>& SRV() const { return srv; }
    const std::shared_ptr<RyGpuView>& RTV() const { return rtv; }
    const std::shared_ptr<RyGpuView>& DSV() const { return dsv; }
    // The GPU texture behind the views (null when empty).
    std::shared_ptr<RyGpuTextureObject> Resource() const;

private:
    friend class RyGraphicsDevice;  // gives the pre-Init back buffer its size
    bool BuildViews(const std::shared_ptr<RyGpuTextureObject>& resource);
    bool CreateFromImage(const RyTextureImage& image, bool asRenderTarget, bool asDepthTarget, bool generateMips);
    void Fail();

    std::shared_ptr<RyGpuView> srv;
    std::shared_ptr<RyGpuView> rtv;
    std::shared_ptr<RyGpuView> dsv;
    RyTextureDesc desc;
    std::string filePath;
};
