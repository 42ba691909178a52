/*
 * Implements three-component vector math, plus the two bridges to Matrix. Transform treats the
 * vector as a point with w = 1, runs it through Vector4::Transform and divides by w.
 * TransformNormal treats it as a direction and reads only the upper 3×3 of the matrix. Everything
 * else is component-wise arithmetic, with Normalized and the distances built on Normalize,
 * LengthSquared and subtraction.
 */
#include "framework/math/Vector3.h"

#include <cmath>

#include "framework/math/Matrix.h"

float Vector3::Length() const
{
    return std::sqrt(LengthSquared());
}
float Vector3::LengthSquared() const
{
    return x * x + y * y + z * z;
}
float Vector3::Dot(const Vector3& v) const
{
    return x * v.x + y * v.y + z * v.z;
}

Vector3 Vector3::Cross(const Vector3& v) const
{
    // (1, 0, 0) crossed with (0, 1, 0) gives (0, 0, 1). The operand order matters, since swapping
    // the operands negates the result.
    return Vector3(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
}

void Vector3::Normalize()
{
    float length = Length();
    // A NaN length fails the test too, so the vector stays as it was.
    if (length > 0.0f) {
        x /= length;
        y /= length;
        z /= length;
    }
}

Vector3 Vector3::Normalized() const
{
    Vector3 v = *this;
    v.Normalize();
    return v;
}

float Vector3::Distance(const Vector3& a, const Vector3& b)
{
    return (a - b).Length();
}
float Vector3::DistanceSquared(const Vector3& a, const Vector3& b)
{
    // This skips the square root, which is enough when distances are only compared.
    return (a - b).LengthSquared();
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t)
{
    return a + (b - a) * t;
}

Vector3 Vector3::Transform(const Vector3& p, const Matrix& m)
{
    Vector4 r = Vector4::Transform(Vector4(p, 1.0f), m);
    // For an affine matrix w stays 1 and the divide changes nothing. After a perspective matrix, w
    // is the view depth.
    if (r.w != 0.0f)
        return Vector3(r.x / r.w, r.y / r.w, r.z / r.w);
    return Vector3(r.x, r.y, r.z);
}

Vector3 Vector3::TransformNormal(const Vector3& v, const Matrix& m)
{
    // Row 3 is never read, so TransformNormal((1, 0, 0), Translation(5, 0, 0)) stays (1, 0, 0).
    return Vector3(v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0],
                   v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
                   v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]);
}

Vector3& Vector3::operator+=(const Vector3& v)
{
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
}
Vector3& Vector3::operator-=(const Vector3& v)
{
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
}
Vector3& Vector3::operator*=(float s)
{
    x *= s;
    y *= s;
    z *= s;
    return *this;
}
Vector3& Vector3::operator/=(float s)
{
    x /= s;
    y /= s;
    z /= s;
    return *this;
}

Vector3 operator+(const Vector3& a, const Vector3& b)
{
    return Vector3(a.x + b.x, a.y + b.y, a.z + b.z);
}
Vector3 operator-(const Vector3& a, const Vector3& b)
{
    return Vector3(a.x - b.x, a.y - b.y, a.z - b.z);
}
Vector3 operator-(const Vector3& v)
{
    return Vector3(-v.x, -v.y, -v.z);
}
Vector3 operator*(const Vector3& v, float s)
{
    return Vector3(v.x * s, v.y * s, v.z * s);
}
Vector3 operator*(float s, const Vector3& v)
{
    return v * s;
}
Vector3 operator*(const Vector3& a, const Vector3& b)
{
    return Vector3(a.x * b.x, a.y * b.y, a.z * b.z);
}
Vector3 operator/(const Vector3& v, float s)
{
    return Vector3(v.x / s, v.y / s, v.z / s);
}
Vector3 operator/(const Vector3& a, const Vector3& b)
{
    // The division is per component with no zero check.
    return Vector3(a.x / b.x, a.y / b.y, a.z / b.z);
}
bool operator==(const Vector3& a, const Vector3& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
bool operator!=(const Vector3& a, const Vector3& b)
{
    return !(a == b);
}
