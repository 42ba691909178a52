#pragma once

#include "framework/graphics/RyGpuBuffer.h"

// A constant buffer with a CPU copy of its contents and a dirty flag, so any number of
// edits between two draws cost one upload.
template <class T>
class RyConstantBlock {
    static_assert(sizeof(T) % 16 == 0, "constant blocks are whole multiples of 16 bytes");

public:
    bool Create() { return buffer.Create(RyBind::ConstantBuffer, sizeof(T), RyUsage::Dynamic, &data); }
    bool Create(const T& initial)
    {
        data = initial;
        return Create();
    }
    // For writing: marks the block for the next Commit.
    T& Edit()
    {
        dirty = true;
        return data;
    }
    const T& Get() const { return data; }
    // Uploads when something changed since the last Commit. Called just before a draw.
    void Commit()
    {
        if (!dirty)
            return;
        buffer.Upload(&data, sizeof(T));
        dirty = false;
    }
    void Release()
    {
        buffer.Release();
        dirty = true;
    }
    bool IsDirty() const { return dirty; }
    RyGpuBuffer& Buffer() { return buffer; }

private:
    RyGpuBuffer buffer;
    alignas(16) T data{};
    bool dirty = true;
};
