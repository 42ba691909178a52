#pragma once

#include <cstddef>

#include "framework/math/Vector2.h"
#include "framework/math/Vector3.h"

// Vertex of sprites and full-screen passes: 20 bytes.
struct RyScreenVertex {
    Vector3 Pos;
    Vector2 UV;
};
static_assert(sizeof(RyScreenVertex) == 20, "screen vertex layout");
static_assert(offsetof(RyScreenVertex, UV) == 12, "screen vertex layout");
