/*
 * Four-float vector, zero by default, that can be built from a Vector3 plus w. Members give
 * length, dot product, normalisation, blending and the row-vector transform; free operators work
 * per component.
 */
#pragma once

#include "framework/math/Vector3.h"

struct Matrix;

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    Vector4() = default;
    Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    // w = 1 makes a point that picks up translation in Transform, while w = 0 makes a direction
    // that does not.
    Vector4(const Vector3& v, float w) : x(v.x), y(v.y), z(v.z), w(w) {}

    // Drops w without dividing by it.
    Vector3 XYZ() const { return Vector3(x, y, z); }

    float Length() const;
    float LengthSquared() const;
    float Dot(const Vector4& v) const;
    // A zero vector stays zero instead of turning into NaN.
    void Normalize();
    Vector4 Normalized() const;

    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t);
    // v × m, no divide.
    static Vector4 Transform(const Vector4& v, const Matrix& m);

    Vector4& operator+=(const Vector4& v);
    Vector4& operator-=(const Vector4& v);
    Vector4& operator*=(float s);
    Vector4& operator/=(float s);
};

Vector4 operator+(const Vector4& a, const Vector4& b);
Vector4 operator-(const Vector4& a, const Vector4& b);
Vector4 operator-(const Vector4& v);
Vector4 operator*(const Vector4& v, float s);
Vector4 operator*(float s, const Vector4& v);
Vector4 operator*(const Vector4& a, const Vector4& b);
Vector4 operator/(const Vector4& v, float s);
bool operator==(const Vector4& a, const Vector4& b);
bool operator!=(const Vector4& a, const Vector4& b);
