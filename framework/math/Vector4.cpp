/*
 * Implements four-component vector arithmetic and the row-vector product with a Matrix. Transform
 * computes v × m with no perspective divide; Vector3::Transform relies on it and does the divide
 * itself. The remaining operators work on each component independently, and Normalized copies the
 * value and then normalises it.
 */
#include "framework/math/Vector4.h"

#include <cmath>

#include "framework/math/Matrix.h"

float Vector4::Length() const
{
    return std::sqrt(LengthSquared());
}
float Vector4::LengthSquared() const
{
    return x * x + y * y + z * z + w * w;
}
float Vector4::Dot(const Vector4& v) const
{
    return x * v.x + y * v.y + z * v.z + w * v.w;
}

void Vector4::Normalize()
{
    float length = Length();
    // A NaN length fails the test, so the vector is left as it was.
    if (length > 0.0f) {
        x /= length;
        y /= length;
        z /= length;
        w /= length;
    }
}

Vector4 Vector4::Normalized() const
{
    Vector4 v = *this;
    v.Normalize();
    return v;
}

Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t)
{
    // t is not clamped, so values outside 0 to 1 extrapolate.
    return a + (b - a) * t;
}

Vector4 Vector4::Transform(const Vector4& v, const Matrix& m)
{
    // The components are copied into arrays so the loop can index them. out[c] is the sum of
    // in[k]·m[k][c], so (0, 0, 0, 1) × Translation(1, 2, 3) gives (1, 2, 3, 1).
    float in[4] = {v.x, v.y, v.z, v.w};
    float out[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 4; ++k)
            out[c] += in[k] * m.m[k][c];
    return Vector4(out[0], out[1], out[2], out[3]);
}

Vector4& Vector4::operator+=(const Vector4& v)
{
    x += v.x;
    y += v.y;
    z += v.z;
    w += v.w;
    return *this;
}
Vector4& Vector4::operator-=(const Vector4& v)
{
    x -= v.x;
    y -= v.y;
    z -= v.z;
    w -= v.w;
    return *this;
}
Vector4& Vector4::operator*=(float s)
{
    x *= s;
    y *= s;
    z *= s;
    w *= s;
    return *this;
}
Vector4& Vector4::operator/=(float s)
{
    x /= s;
    y /= s;
    z /= s;
    w /= s;
    return *this;
}

Vector4 operator+(const Vector4& a, const Vector4& b)
{
    return Vector4(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w);
}
Vector4 operator-(const Vector4& a, const Vector4& b)
{
    return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w);
}
Vector4 operator-(const Vector4& v)
{
    return Vector4(-v.x, -v.y, -v.z, -v.w);
}
Vector4 operator*(const Vector4& v, float s)
{
    return Vector4(v.x * s, v.y * s, v.z * s, v.w * s);
}
Vector4 operator*(float s, const Vector4& v)
{
    return v * s;
}
Vector4 operator*(const Vector4& a, const Vector4& b)
{
    // This is a per-component product, not a dot product.
    return Vector4(a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w);
}
Vector4 operator/(const Vector4& v, float s)
{
    return Vector4(v.x / s, v.y / s, v.z / s, v.w / s);
}
bool operator==(const Vector4& a, const Vector4& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
bool operator!=(const Vector4& a, const Vector4& b)
{
    return !(a == b);
}
