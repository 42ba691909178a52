/*
 * Wraps one GL buffer made with immutable storage, whose storage flags Create picks from the
 * Direct3D-style usage. Each write method accepts only its own usage, copies at most byteSize
 * bytes from offset 0 and counts the upload. The buffer records the context generation it was made
 * in, so Name, the writes and the destructor stop touching GL once that context has gone.
 */
#include "framework/gpu/RyGpuBufferObject.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "framework/gpu/RyGpuContext.h"

std::shared_ptr<RyGpuBufferObject> RyGpuBufferObject::Create(const RyBufferDesc& desc, const void* initialData)
{
    if (!RyGpuContext::IsAlive() || desc.byteSize == 0)
        return nullptr;

    // The flags decide which write path works later: Default needs dynamic storage for
    // glNamedBufferSubData, Immutable takes only the initial data, Dynamic adds write mapping and
    // Staging adds read and write mapping.
    GLbitfield flags = 0;
    switch (desc.usage) {
    case RyUsage::Default: flags = GL_DYNAMIC_STORAGE_BIT; break;
    case RyUsage::Immutable: flags = 0; break;
    case RyUsage::Dynamic: flags = GL_MAP_WRITE_BIT | GL_DYNAMIC_STORAGE_BIT; break;
    case RyUsage::Staging: flags = GL_MAP_READ_BIT | GL_MAP_WRITE_BIT | GL_DYNAMIC_STORAGE_BIT; break;
    }

    // Pending errors are drained first so the check after glNamedBufferStorage sees only its own
    // failure.
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint name = 0;
    glCreateBuffers(1, &name);
    if (name == 0)
        return nullptr;
    glNamedBufferStorage(name, desc.byteSize, initialData, flags);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteBuffers(1, &name);
        return nullptr;
    }

    std::shared_ptr<RyGpuBufferObject> buffer(new RyGpuBufferObject());
    buffer->name = name;
    buffer->generation = RyGpuContext::Generation();
    buffer->desc = desc;
    return buffer;
}

RyGpuBufferObject::~RyGpuBufferObject()
{
    if (name != 0 && RyGpuContext::IsCurrent(generation))
        glDeleteBuffers(1, &name);
}

void RyGpuBufferObject::UpdateSubresource(const void* src, uint32_t byteCount)
{
    if (!src || desc.usage != RyUsage::Default || !RyGpuContext::IsCurrent(generation))
        return;
    // With byteCount 300 and a 256-byte buffer, 256 bytes are written; a shorter source updates
    // only its own length.
    uint32_t n = std::min(byteCount, desc.byteSize);
    if (n == 0)
        return;
    glNamedBufferSubData(name, 0, n, src);
    ++uploadCount;
}

bool RyGpuBufferObject::MapWriteDiscard(const void* src, uint32_t byteCount)
{
    if (!src || desc.usage != RyUsage::Dynamic || !RyGpuContext::IsCurrent(generation))
        return false;
    uint32_t n = std::min(byteCount, desc.byteSize);
    if (n == 0)
        return false;
    // The invalidate bit lets GL drop all the old contents, so any bytes past n are undefined
    // afterwards.
    void* mapped = glMapNamedBufferRange(name, 0, n, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT);
    if (!mapped)
        return false;
    std::memcpy(mapped, src, n);
    glUnmapNamedBuffer(name);
    ++uploadCount;
    return true;
}

bool RyGpuBufferObject::MapReadWrite(const void* src, uint32_t byteCount)
{
    if (!src || desc.usage != RyUsage::Staging || !RyGpuContext::IsCurrent(generation))
        return false;
    uint32_t n = std::min(byteCount, desc.byteSize);
    if (n == 0)
        return false;
    // The whole buffer is mapped for reading and writing, so bytes past n keep their contents.
    void* mapped = glMapNamedBufferRange(name, 0, desc.byteSize, GL_MAP_READ_BIT | GL_MAP_WRITE_BIT);
    if (!mapped)
        return false;
    std::memcpy(mapped, src, n);
    glUnmapNamedBuffer(name);
    ++uploadCount;
    return true;
}

bool RyGpuBufferObject::ReadBack(std::vector<uint8_t>& out) const
{
    // Cleared first, so a failed read leaves out empty.
    out.clear();
    if (!RyGpuContext::IsCurrent(generation))
        return false;
    out.resize(desc.byteSize);
    glGetNamedBufferSubData(name, 0, desc.byteSize, out.data());
    return true;
}

uint32_t RyGpuBufferObject::Name() const
{
    return RyGpuContext::IsCurrent(generation) ? name : 0;
}
