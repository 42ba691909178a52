/*
 * A two-float vector that defaults to (0, 0). Members give length, dot product, normalisation and
 * compound arithmetic, and free operators give the rest.
 */
#pragma once

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    Vector2() = default;
    Vector2(float x, float y) : x(x), y(y) {}

    float Length() const;
    float LengthSquared() const;
    float Dot(const Vector2& v) const;
    // A zero vector stays zero instead of turning into NaN.
    void Normalize();
    Vector2 Normalized() const;

    static float Distance(const Vector2& a, const Vector2& b);
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);

    Vector2& operator+=(const Vector2& v);
    Vector2& operator-=(const Vector2& v);
    Vector2& operator*=(float s);
    Vector2& operator/=(float s);
};

Vector2 operator+(const Vector2& a, const Vector2& b);
Vector2 operator-(const Vector2& a, const Vector2& b);
Vector2 operator-(const Vector2& v);
Vector2 operator*(const Vector2& v, float s);
Vector2 operator*(float s, const Vector2& v);
// Multiplying two vectors scales each component by its partner; Dot is the scalar product.
Vector2 operator*(const Vector2& a, const Vector2& b);
Vector2 operator/(const Vector2& v, float s);
bool operator==(const Vector2& a, const Vector2& b);
bool operator!=(const Vector2& a, const Vector2& b);
