#pragma once

#include <cstddef>

#include "framework/math/Vector3.h"

struct BoundingSphere;

// Axis-aligned box given by its centre and half extents.
struct BoundingBox {
    Vector3 center;
    Vector3 extents;

    BoundingBox() = default;
    BoundingBox(const Vector3& center, const Vector3& extents) : center(center), extents(extents) {}

    // Slab test. Returns the entering distance along the ray (in multiples of direction),
    // which is negative when the origin is inside the box. An axis the ray runs parallel
    // to (|component| <= 1e-20) rejects the ray when the origin lies outside that slab.
    bool Intersects(const Vector3& origin, const Vector3& direction, float& distance) const;
    bool Intersects(const BoundingSphere& sphere) const;
    bool Intersects(const BoundingBox& box) const;
    // Points on the faces count as inside.
    bool Contains(const Vector3& point) const;

    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }

    // The min/max box of n points that are strideBytes apart (vertex arrays); n = 0 gives an
    // empty box at the origin.
    static BoundingBox CreateFromPoints(const Vector3* points, size_t n, size_t strideBytes = sizeof(Vector3));
    static BoundingBox CreateFromMinMax(const Vector3& min, const Vector3& max);
};
