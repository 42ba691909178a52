/*
 * Implements two-component vector arithmetic: length, dot product, normalisation, distance and
 * blending, plus compound and free operators that all work component by component. Normalized
 * copies and then normalises, while Distance and Lerp are built from the subtraction and scaling
 * operators.
 */
#include "framework/math/Vector2.h"

#include <cmath>

float Vector2::Length() const
{
    return std::sqrt(LengthSquared());
}
float Vector2::LengthSquared() const
{
    return x * x + y * y;
}
float Vector2::Dot(const Vector2& v) const
{
    return x * v.x + y * v.y;
}

void Vector2::Normalize()
{
    float length = Length();
    // Only a positive length divides. A NaN length fails the test, so the vector is left
    // unchanged.
    if (length > 0.0f) {
        x /= length;
        y /= length;
    }
}

Vector2 Vector2::Normalized() const
{
    Vector2 v = *this;
    v.Normalize();
    return v;
}

float Vector2::Distance(const Vector2& a, const Vector2& b)
{
    return (a - b).Length();
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t)
{
    // t is not clamped, so t = 2 gives a + 2(b − a).
    return a + (b - a) * t;
}

Vector2& Vector2::operator+=(const Vector2& v)
{
    x += v.x;
    y += v.y;
    return *this;
}
Vector2& Vector2::operator-=(const Vector2& v)
{
    x -= v.x;
    y -= v.y;
    return *this;
}
Vector2& Vector2::operator*=(float s)
{
    x *= s;
    y *= s;
    return *this;
}
Vector2& Vector2::operator/=(float s)
{
    // There is no zero check, so dividing by 0 follows float rules and gives infinities or NaN.
    x /= s;
    y /= s;
    return *this;
}

Vector2 operator+(const Vector2& a, const Vector2& b)
{
    return Vector2(a.x + b.x, a.y + b.y);
}
Vector2 operator-(const Vector2& a, const Vector2& b)
{
    return Vector2(a.x - b.x, a.y - b.y);
}
Vector2 operator-(const Vector2& v)
{
    return Vector2(-v.x, -v.y);
}
Vector2 operator*(const Vector2& v, float s)
{
    return Vector2(v.x * s, v.y * s);
}
Vector2 operator*(float s, const Vector2& v)
{
    return v * s;
}
Vector2 operator*(const Vector2& a, const Vector2& b)
{
    // This is a per-component product, not a dot product: (2, 3) * (4, 5) = (8, 15).
    return Vector2(a.x * b.x, a.y * b.y);
}
Vector2 operator/(const Vector2& v, float s)
{
    return Vector2(v.x / s, v.y / s);
}
bool operator==(const Vector2& a, const Vector2& b)
{
    return a.x == b.x && a.y == b.y;
}
bool operator!=(const Vector2& a, const Vector2& b)
{
    return !(a == b);
}
