#include "framework/math/TriangleTests.h"

namespace TriangleTests {
bool Intersects(const Vector3& origin, const Vector3& direction, const Vector3& v0, const Vector3& v1,
                const Vector3& v2, float& distance)
{
    const float epsilon = 1e-20f;
    Vector3 e1 = v1 - v0;
    Vector3 e2 = v2 - v0;
    Vector3 p = direction.Cross(e2);
    float det = e1.Dot(p);

    // Parallel to the plane (or NaN input): never a hit.
    bool front = det >= epsilon;
    bool back = det <= -epsilon;
    if (!front && !back)
        return false;

    // u, v and t are kept scaled by det; the accepting ranges flip with its sign, so both
    // windings hit. Conditions are written as what must hold, so NaN never passes.
    Vector3 s = origin - v0;
    float u = s.Dot(p);
    Vector3 q = s.Cross(e1);
    float v = direction.Dot(q);
    float t = e2.Dot(q);
    bool inside = front ? (u >= 0.0f && u <= det && v >= 0.0f && u + v <= det && t >= 0.0f)
                        : (u <= 0.0f && u >= det && v <= 0.0f && u + v >= det && t <= 0.0f);
    if (!inside)
        return false;
    distance = t / det;
    return true;
}
}  // namespace TriangleTests
