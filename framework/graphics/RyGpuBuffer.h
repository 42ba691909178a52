#pragma once

#include <cstdint>
#include <memory>

#include "framework/gpu/RyGpuTypes.h"

class RyGpuBufferObject;

// One vertex, index or constant buffer. One owner releases it; copies are not allowed.
class RyGpuBuffer {
public:
    RyGpuBuffer() = default;
    ~RyGpuBuffer() = default;
    RyGpuBuffer(const RyGpuBuffer&) = delete;
    RyGpuBuffer& operator=(const RyGpuBuffer&) = delete;
    RyGpuBuffer(RyGpuBuffer&&) = default;
    RyGpuBuffer& operator=(RyGpuBuffer&&) = default;

    // Releases any previous buffer first. Fails, leaving the wrapper empty, for a constant
    // buffer whose size is not a multiple of 16, a size of 0, or without a GL context.
    // Staging buffers get no bind flags.
    bool Create(unsigned bindFlags, uint32_t byteSize, RyUsage usage, const void* initialData = nullptr);
    // Writes min(byteCount, ByteSize()) bytes from src: discard-mapping for dynamic
    // buffers, read-write mapping for staging buffers, a plain update for default ones.
    // Immutable buffers and empty wrappers ignore it.
    void Upload(const void* src, uint32_t byteCount);
    void Release();

    uint32_t ByteSize() const { return byteSize; }
    RyUsage Usage() const { return usage; }
    bool IsValid() const { return buffer != nullptr; }
    // The GPU object for binding calls (null when empty).
    const std::shared_ptr<RyGpuBufferObject>& Buffer() const { return buffer; }

private:
    std::shared_ptr<RyGpuBufferObject> buffer;
    uint32_t byteSize = 0;
    RyUsage usage = RyUsage::Default;
};
