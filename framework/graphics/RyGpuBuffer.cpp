#include "framework/graphics/RyGpuBuffer.h"

#include "framework/gpu/RyGpuBufferObject.h"

bool RyGpuBuffer::Create(unsigned bindFlags, uint32_t size, RyUsage bufferUsage, const void* initialData)
{
    Release();
    // Constant buffers are read in whole 16-byte registers.
    if (bindFlags == RyBind::ConstantBuffer && size % 16 != 0)
        return false;
    RyBufferDesc desc;
    desc.byteSize = size;
    desc.usage = bufferUsage;
    desc.bindFlags = bufferUsage == RyUsage::Staging ? 0 : bindFlags;
    buffer = RyGpuBufferObject::Create(desc, initialData);
    if (!buffer)
        return false;
    byteSize = size;
    usage = bufferUsage;
    return true;
}

void RyGpuBuffer::Upload(const void* src, uint32_t byteCount)
{
    if (!buffer || !src)
        return;
    // The object clamps every write to the buffer's size, so a long count never runs
    // past the mapping and a short source is never read beyond byteCount.
    switch (usage) {
    case RyUsage::Dynamic: buffer->MapWriteDiscard(src, byteCount); break;
    case RyUsage::Default: buffer->UpdateSubresource(src, byteCount); break;
    case RyUsage::Staging: buffer->MapReadWrite(src, byteCount); break;
    default: break;
    }
}

void RyGpuBuffer::Release()
{
    buffer.reset();
    byteSize = 0;
    usage = RyUsage::Default;
}
