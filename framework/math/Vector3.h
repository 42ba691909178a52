#pragma once

struct Matrix;

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vector3() = default;
    Vector3(float x, float y, float z) : x(x), y(y), z(z) {}

    float Length() const;
    float LengthSquared() const;
    float Dot(const Vector3& v) const;
    Vector3 Cross(const Vector3& v) const;
    // A zero vector stays zero instead of turning into NaN: a camera looking straight
    // down and a degenerate ray both rely on it.
    void Normalize();
    Vector3 Normalized() const;

    static float Distance(const Vector3& a, const Vector3& b);
    static float DistanceSquared(const Vector3& a, const Vector3& b);
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    // (p, 1) × m, divided by w unless w is 0.
    static Vector3 Transform(const Vector3& p, const Matrix& m);
    // (v, 0) × m: only the upper 3×3 applies, so translation is ignored.
    static Vector3 TransformNormal(const Vector3& v, const Matrix& m);

    Vector3& operator+=(const Vector3& v);
    Vector3& operator-=(const Vector3& v);
    Vector3& operator*=(float s);
    Vector3& operator/=(float s);
};

Vector3 operator+(const Vector3& a, const Vector3& b);
Vector3 operator-(const Vector3& a, const Vector3& b);
Vector3 operator-(const Vector3& v);
Vector3 operator*(const Vector3& v, float s);
Vector3 operator*(float s, const Vector3& v);
Vector3 operator*(const Vector3& a, const Vector3& b);
Vector3 operator/(const Vector3& v, float s);
Vector3 operator/(const Vector3& a, const Vector3& b);
bool operator==(const Vector3& a, const Vector3& b);
bool operator!=(const Vector3& a, const Vector3& b);
