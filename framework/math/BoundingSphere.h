#pragma once

#include <cstddef>

#include "framework/math/Vector3.h"

struct BoundingBox;

struct BoundingSphere {
    Vector3 center;
    float radius = 0.0f;

    BoundingSphere() = default;
    BoundingSphere(const Vector3& center, float radius) : center(center), radius(radius) {}

    // Touching spheres intersect.
    bool Intersects(const BoundingSphere& other) const;
    bool Intersects(const BoundingBox& box) const;
    // Points on the surface count as inside.
    bool Contains(const Vector3& point) const;

    // A sphere enclosing all n points (strideBytes apart), not necessarily the smallest;
    // n = 0 gives radius 0 at the origin.
    static BoundingSphere CreateFromPoints(const Vector3* points, size_t n, size_t strideBytes = sizeof(Vector3));
};
