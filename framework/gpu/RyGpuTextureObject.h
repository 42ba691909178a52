#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/gpu/RyGpuTypes.h"

// One GL texture (2D, 2D array or cube) with the Direct3D description it was made from.
// Every texture gets a serial number that is never reused, so render-target caches can
// key on it safely (GL names are recycled after deletion).
class RyGpuTextureObject {
public:
    // Immutable storage with exactly desc.mipLevels levels (0 = full chain). initialData
    // fills level 0 of every slice, tightly packed (whole 4x4 blocks for a block-compressed
    // format, RyLevelByteSize bytes per slice). Null on a bad description or without a live
    // context.
    static std::shared_ptr<RyGpuTextureObject> Create(const RyTextureDesc& desc, const void* initialData);
    ~RyGpuTextureObject();
    RyGpuTextureObject(const RyGpuTextureObject&) = delete;
    RyGpuTextureObject& operator=(const RyGpuTextureObject&) = delete;

    // Writes one level of slice 0 (colour formats only), tightly packed rows, top row first;
    // RyLevelByteSize bytes.
    bool UploadLevel(uint32_t level, const void* data);
    // Fills the levels below 0 from level 0 (not for depth or block-compressed formats).
    bool GenerateMips();
    // Copies one level of slice 0 back, top row first: 4 bytes per texel for RGBA8 (sRGB
    // values as stored) and for the block-compressed formats (decoded), one float per texel
    // for R32_FLOAT and the depth formats (depth values), 4 floats for the float colour formats.
    bool ReadBack(std::vector<uint8_t>& out, uint32_t level = 0) const;
    // A texel count of level 0 times the read-back texel size.
    static uint32_t ReadBackTexelSize(RyFormat format);

    // The GL name; 0 once the context it was made in is gone, so a stale object binds nothing.
    uint32_t Name() const;
    uint32_t Target() const { return target; }  // GL_TEXTURE_2D, _2D_ARRAY or _CUBE_MAP
    uint64_t Serial() const { return serial; }
    const RyTextureDesc& Desc() const { return desc; }
    uint32_t LevelCount() const { return desc.mipLevels; }

private:
    RyGpuTextureObject() = default;
    uint32_t name = 0;
    uint32_t target = 0;
    uint32_t generation = 0;
    uint64_t serial = 0;
    RyTextureDesc desc;
};
