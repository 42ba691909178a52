#pragma once

#include "framework/graphics/RyGpuBuffer.h"
#include "framework/graphics/RyShaderBlocks.h"
#include "framework/math/WorldBox.h"

// The point lights one draw of the lit shader walks (block b9): only those whose radius
// reaches the draw's world bounds. A light that does not reach a pixel adds exactly nothing
// to it, and the lights keep their order, so the pixels are the same as with the whole table.
class RyDrawLights {
public:
    static constexpr int kSlot = 9;

    bool Create();
    void Release();
    // Picks the lights of table that reach worldBounds (at most limit of them: the nearest,
    // kept in table order) and uploads them when they differ from the last upload.
    void Select(const cbLight& table, const WorldBox& worldBounds, int limit);
    const cbDrawLights& Get() const { return block; }
    RyGpuBuffer& Buffer() { return buffer; }

    // The lights of table that reach box into selected, as above.
    static void Pick(const cbLight& table, const WorldBox& box, int limit, cbDrawLights& selected);

private:
    RyGpuBuffer buffer;
    cbDrawLights block;
    cbDrawLights uploaded;
    bool hasUpload = false;
};
