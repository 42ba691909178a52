#include "framework/math/BoundingSphere.h"

#include <cmath>
#include <cstring>

#include "framework/math/BoundingBox.h"

namespace {
Vector3 PointAt(const Vector3* points, size_t i, size_t strideBytes)
{
    Vector3 p;
    std::memcpy(&p, reinterpret_cast<const unsigned char*>(points) + i * strideBytes, sizeof(Vector3));
    return p;
}
}  // namespace

bool BoundingSphere::Intersects(const BoundingSphere& other) const
{
    float r = radius + other.radius;
    return Vector3::DistanceSquared(center, other.center) <= r * r;
}

bool BoundingSphere::Intersects(const BoundingBox& box) const
{
    Vector3 lo = box.Min(), hi = box.Max();
    Vector3 closest(std::fmin(std::fmax(center.x, lo.x), hi.x), std::fmin(std::fmax(center.y, lo.y), hi.y),
                    std::fmin(std::fmax(center.z, lo.z), hi.z));
    return Vector3::DistanceSquared(center, closest) <= radius * radius;
}

bool BoundingSphere::Contains(const Vector3& point) const
{
    return Vector3::DistanceSquared(center, point) <= radius * radius;
}

BoundingSphere BoundingSphere::CreateFromPoints(const Vector3* points, size_t n, size_t strideBytes)
{
    if (!points || n == 0)
        return BoundingSphere();

    // Ritter: start from the widest of the three axis-extreme pairs, then grow the sphere
    // just enough to take in each point that lies outside.
    Vector3 minPt[3], maxPt[3];
    for (int a = 0; a < 3; ++a)
        minPt[a] = maxPt[a] = PointAt(points, 0, strideBytes);
    for (size_t i = 1; i < n; ++i) {
        Vector3 p = PointAt(points, i, strideBytes);
        const float pc[3] = {p.x, p.y, p.z};
        for (int a = 0; a < 3; ++a) {
            const float lo[3] = {minPt[a].x, minPt[a].y, minPt[a].z};
            const float hi[3] = {maxPt[a].x, maxPt[a].y, maxPt[a].z};
            if (pc[a] < lo[a])
                minPt[a] = p;
            if (pc[a] > hi[a])
                maxPt[a] = p;
        }
    }
    int widest = 0;
    float widestSq = -1.0f;
    for (int a = 0; a < 3; ++a) {
        float d = Vector3::DistanceSquared(minPt[a], maxPt[a]);
        if (d > widestSq) {
            widestSq = d;
            widest = a;
        }
    }
    Vector3 c = (minPt[widest] + maxPt[widest]) * 0.5f;
    float r = std::sqrt(widestSq) * 0.5f;

    for (size_t i = 0; i < n; ++i) {
        Vector3 p = PointAt(points, i, strideBytes);
        float d = Vector3::Distance(c, p);
        if (d > r) {
            float newR = (r + d) * 0.5f;
            c += (p - c) * ((newR - r) / d);
            r = newR;
        }
    }
    // Ritter can be a third too large (a cube's corners, for one); the sphere around the
    // points' box centre is sometimes tighter, so keep whichever is smaller. Measuring the
    // final radius directly also makes up for rounding in the growth steps above.
    Vector3 boxCenter = BoundingBox::CreateFromPoints(points, n, strideBytes).center;
    float ritterSq = 0.0f, boxSq = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        Vector3 p = PointAt(points, i, strideBytes);
        ritterSq = std::fmax(ritterSq, Vector3::DistanceSquared(c, p));
        boxSq = std::fmax(boxSq, Vector3::DistanceSquared(boxCenter, p));
    }
    if (boxSq < ritterSq) {
        c = boxCenter;
        ritterSq = boxSq;
    }
    // A small margin so that Contains holds for every point despite rounding in sqrt.
    r = std::sqrt(ritterSq) * (1.0f + 1e-6f);
    return BoundingSphere(c, r);
}
