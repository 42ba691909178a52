/*
 * Implements quaternion length, dot product, normalisation, component-wise blending and exact
 * equality. Normalized copies the value and runs Normalize on the copy.
 */
#include "framework/math/Quaternion.h"

#include <cmath>

float Quaternion::Length() const
{
    // The length is the square root of the quaternion dotted with itself.
    return std::sqrt(Dot(*this));
}
float Quaternion::Dot(const Quaternion& q) const
{
    return x * q.x + y * q.y + z * q.z + w * q.w;
}

void Quaternion::Normalize()
{
    float length = Length();
    // A NaN length also fails this test, so that quaternion is left as it was.
    if (length > 0.0f) {
        x /= length;
        y /= length;
        z /= length;
        w /= length;
    }
}

Quaternion Quaternion::Normalized() const
{
    Quaternion q = *this;
    q.Normalize();
    return q;
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t)
{
    // t is not clamped, so values outside 0 to 1 extrapolate past a or b.
    return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t);
}

bool operator==(const Quaternion& a, const Quaternion& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

bool operator!=(const Quaternion& a, const Quaternion& b)
{
    return !(a == b);
}
