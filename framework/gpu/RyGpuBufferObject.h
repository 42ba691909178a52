#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/gpu/RyGpuTypes.h"

// One GL buffer with Direct3D's usage rules. Created only through Create, which fails
// (null) without a live GL context.
class RyGpuBufferObject {
public:
    // Null when the context is gone, the size is 0, or GL refuses the storage.
    static std::shared_ptr<RyGpuBufferObject> Create(const RyBufferDesc& desc, const void* initialData);
    ~RyGpuBufferObject();
    RyGpuBufferObject(const RyGpuBufferObject&) = delete;
    RyGpuBufferObject& operator=(const RyGpuBufferObject&) = delete;

    // Default usage: writes min(count, size) bytes at offset 0 (the source may be shorter
    // than the buffer).
    void UpdateSubresource(const void* src, uint32_t byteCount);
    // Dynamic usage: the old contents are discarded; min(count, size) bytes are written.
    bool MapWriteDiscard(const void* src, uint32_t byteCount);
    // Staging usage: read-write mapping; min(count, size) bytes are written.
    bool MapReadWrite(const void* src, uint32_t byteCount);
    // Copies the whole buffer back to the CPU (tests, tools).
    bool ReadBack(std::vector<uint8_t>& out) const;

    // The GL name; 0 once the context it was made in is gone, so a stale object binds nothing.
    uint32_t Name() const;
    const RyBufferDesc& Desc() const { return desc; }
    uint32_t ByteSize() const { return desc.byteSize; }
    // Number of successful writes since creation; lets tests prove lazy uploads.
    uint32_t UploadCount() const { return uploadCount; }

private:
    RyGpuBufferObject() = default;
    uint32_t name = 0;
    uint32_t generation = 0;
    RyBufferDesc desc;
    uint32_t uploadCount = 0;
};
