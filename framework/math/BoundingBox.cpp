/*
 * Box tests on centre and half extents. The ray test clips the ray against the three axis slabs.
 * The box and point tests compare centre gaps per axis. The sphere test is left to BoundingSphere.
 * CreateFromPoints scans strided vertex data for the per-axis minimum and maximum and hands them
 * to CreateFromMinMax.
 */
#include "framework/math/BoundingBox.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "framework/math/BoundingSphere.h"

namespace {
Vector3 PointAt(const Vector3* points, size_t i, size_t strideBytes)
{
    // Vertex arrays interleave positions with other data, so step by bytes and copy.
    Vector3 p;
    std::memcpy(&p, reinterpret_cast<const unsigned char*>(points) + i * strideBytes, sizeof(Vector3));
    return p;
}
}  // namespace

bool BoundingBox::Intersects(const Vector3& origin, const Vector3& direction, float& distance) const
{
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    const float lo[3] = {center.x - extents.x, center.y - extents.y, center.z - extents.z};
    const float hi[3] = {center.x + extents.x, center.y + extents.y, center.z + extents.z};

    // entry becomes the latest near-plane distance and exit the earliest far-plane distance over
    // all axes.
    float entry = -FLT_MAX;
    float exit = FLT_MAX;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(d[axis]) <= 1e-20f) {
            // Running along the slab: either always inside it or never.
            if (!(o[axis] >= lo[axis] && o[axis] <= hi[axis]))
                return false;
            continue;
        }
        // For example, with origin (-5,0,0), direction (1,0,0) and a unit box at the origin, t1 =
        // 4 and t2 = 6, so entry is 4 and exit is 6.
        float t1 = (lo[axis] - o[axis]) / d[axis];
        float t2 = (hi[axis] - o[axis]) / d[axis];
        // An infinite or NaN coordinate gives NaN here. The ray is rejected because fmax and fmin
        // would otherwise quietly drop the NaN.
        if (std::isnan(t1) || std::isnan(t2))
            return false;
        entry = std::fmax(entry, std::fmin(t1, t2));
        exit = std::fmin(exit, std::fmax(t1, t2));
    }
    // exit < 0 means the whole box lies behind the origin. With the origin at the box centre,
    // entry is -1 and exit is 1, so the ray hits.
    if (entry > exit || exit < 0.0f)
        return false;
    distance = entry;
    return true;
}

bool BoundingBox::Intersects(const BoundingSphere& sphere) const
{
    return sphere.Intersects(*this);
}

bool BoundingBox::Intersects(const BoundingBox& box) const
{
    // The boxes overlap when, on every axis, the centre gap is no more than the two half extents
    // added together; touching counts.
    return std::fabs(center.x - box.center.x) <= extents.x + box.extents.x &&
           std::fabs(center.y - box.center.y) <= extents.y + box.extents.y &&
           std::fabs(center.z - box.center.z) <= extents.z + box.extents.z;
}

bool BoundingBox::Contains(const Vector3& point) const
{
    return std::fabs(point.x - center.x) <= extents.x && std::fabs(point.y - center.y) <= extents.y &&
           std::fabs(point.z - center.z) <= extents.z;
}

BoundingBox BoundingBox::CreateFromPoints(const Vector3* points, size_t n, size_t strideBytes)
{
    if (!points || n == 0)
        return BoundingBox();
    Vector3 min = PointAt(points, 0, strideBytes);
    Vector3 max = min;
    for (size_t i = 1; i < n; ++i) {
        Vector3 p = PointAt(points, i, strideBytes);
        min = Vector3(std::fmin(min.x, p.x), std::fmin(min.y, p.y), std::fmin(min.z, p.z));
        max = Vector3(std::fmax(max.x, p.x), std::fmax(max.y, p.y), std::fmax(max.z, p.z));
    }
    return CreateFromMinMax(min, max);
}

BoundingBox BoundingBox::CreateFromMinMax(const Vector3& min, const Vector3& max)
{
    // For example, min (0,0,0) and max (2,4,6) give centre (1,2,3) and extents (1,2,3).
    return BoundingBox((min + max) * 0.5f, (max - min) * 0.5f);
}
