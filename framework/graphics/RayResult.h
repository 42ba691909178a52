#pragma once

#include <cfloat>

#include "framework/math/Vector3.h"

// Outcome of a ray test against meshes. Callers start from "nothing hit yet" (the largest
// float) so that several meshes or objects can be tested in turn and the nearest hit kept.
struct RayResult {
    float distance = FLT_MAX;  // in multiples of the ray direction
    bool hit = false;
    Vector3 hitPos;
};
