#pragma once

#include "framework/math/Vector3.h"

namespace TriangleTests {
// Two-sided ray/triangle test (Möller–Trumbore). Points of the ray are origin + t × direction.
// A triangle the ray runs parallel to (|det| < 1e-20) is never hit; a hit needs t >= 0, so an
// origin lying on the triangle hits at 0. On a hit, distance = t; otherwise it is untouched.
bool Intersects(const Vector3& origin, const Vector3& direction, const Vector3& v0, const Vector3& v1,
                const Vector3& v2, float& distance);
}  // namespace TriangleTests
