#pragma once

#include <cstddef>

#include "framework/math/Vector2.h"
#include "framework/math/Vector3.h"
#include "framework/math/Vector4.h"

// Vertex of effects, trails and debug lines: 36 bytes, colour as four floats.
struct RyUnlitVertex {
    Vector3 Pos;
    Vector2 UV;
    Vector4 Color;
};
static_assert(sizeof(RyUnlitVertex) == 36, "unlit vertex layout");
static_assert(offsetof(RyUnlitVertex, UV) == 12, "unlit vertex layout");
static_assert(offsetof(RyUnlitVertex, Color) == 20, "unlit vertex layout");
