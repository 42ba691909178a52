#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/gpu/RyGpuTypes.h"
#include "framework/math/Vector2.h"
#include "framework/math/Vector3.h"

// The vertex the lit and shadow shaders read: 36 bytes, colour packed with red in the
// lowest byte. A new vertex is opaque white so files without COLOR_0 draw untinted.
struct RyMeshVertex {
    Vector3 Pos;
    Vector2 UV;
    Vector3 Normal;
    uint32_t Color = 0xFFFFFFFFu;
};

// One triangle: three indices into the mesh's vertices (32-bit index buffer).
struct RyMeshFace {
    uint32_t Index[3] = {0, 0, 0};
};

// A run of faces drawn with one material.
struct RyMeshSubset {
    uint32_t MaterialNo = 0;
    uint32_t FaceStart = 0;
    uint32_t FaceCount = 0;
};

static_assert(sizeof(RyMeshVertex) == 36, "the vertex layout is shared with the shaders");
static_assert(offsetof(RyMeshVertex, UV) == 12, "vertex layout");
static_assert(offsetof(RyMeshVertex, Normal) == 20, "vertex layout");
static_assert(offsetof(RyMeshVertex, Color) == 32, "vertex layout");
// RyMeshVertex as the lit and unlit programs read it. Nothing is read past the 36 bytes.
inline constexpr RyInputElement kMeshVertexLayout[] = {
    {0, RyFormat::R32G32B32_FLOAT, offsetof(RyMeshVertex, Pos)},
    {1, RyFormat::R32G32_FLOAT, offsetof(RyMeshVertex, UV)},
    {2, RyFormat::R32G32B32_FLOAT, offsetof(RyMeshVertex, Normal)},
    {3, RyFormat::R8G8B8A8_UNORM, offsetof(RyMeshVertex, Color)},
};
constexpr int kMeshVertexLayoutCount = sizeof(kMeshVertexLayout) / sizeof(kMeshVertexLayout[0]);

static_assert(sizeof(RyMeshFace) == 12, "faces are uploaded as the index buffer");
static_assert(sizeof(RyMeshSubset) == 12, "subset layout");
