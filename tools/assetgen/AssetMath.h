/*
 * Small value types and inline helpers for the asset generator's geometry and colours; nothing
 * here keeps state. Angles come in as degrees and become quaternions through QuatAxisAngle or
 * RotX/RotY/RotZ. Those quaternions are chained with operator*, applied to points with Rotate, and
 * blended with Slerp. Rotate and Slerp expect unit quaternions, and each builder here returns one.
 */
#pragma once

#include <cmath>

// The little vector maths the asset generator needs. Coordinates are game space: Y up,
// +X right, +Z forward. Quaternions follow the usual right-hand rule on those coordinates
// (Rotate(QuatAxisAngle({0,1,0}, 90), {0,0,1}) gives {1,0,0}); the glTF writer does the
// mirroring into the file's right-handed space.

constexpr float kAssetPi = 3.14159265358979323846f;

inline float Radians(float degrees)
{
    return degrees * kAssetPi / 180.0f;
}

struct Vec2 {
    float x = 0, y = 0;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

inline Vec3 operator+(const Vec3& a, const Vec3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(const Vec3& a, const Vec3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator-(const Vec3& a)
{
    return {-a.x, -a.y, -a.z};
}
inline Vec3 operator*(const Vec3& a, float s)
{
    return {a.x * s, a.y * s, a.z * s};
}
inline Vec3 operator*(float s, const Vec3& a)
{
    return a * s;
}
inline Vec3 Mul(const Vec3& a, const Vec3& b)
{
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
inline float Dot(const Vec3& a, const Vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 Cross(const Vec3& a, const Vec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(const Vec3& a)
{
    return std::sqrt(Dot(a, a));
}
inline Vec3 Normalize(const Vec3& a)
{
    float len = Length(a);
    // Near-zero vectors fall back to straight up, so a zero axis handed to QuatAxisAngle turns
    // about Y instead of producing NaNs.
    return len > 1e-12f ? a * (1.0f / len) : Vec3{0, 1, 0};
}
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t)
{
    return a + (b - a) * t;
}

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
};

inline Quat operator*(const Quat& a, const Quat& b)
{
    // a * b rotates by b first, then by a.
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

inline float Dot(const Quat& a, const Quat& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

inline Quat Normalize(const Quat& q)
{
    float len = std::sqrt(Dot(q, q));
    // A zero quaternion falls back to the identity rotation.
    if (len < 1e-12f)
        return Quat{};
    return {q.x / len, q.y / len, q.z / len, q.w / len};
}

inline Quat QuatAxisAngle(const Vec3& axis, float degrees)
{
    Vec3 n = Normalize(axis);
    // Quaternions store half the angle: 90 degrees gives w = cos 45° ≈ 0.707 and an axis part of
    // sin 45° times the unit axis.
    float half = Radians(degrees) * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

inline Quat RotX(float degrees)
{
    return QuatAxisAngle({1, 0, 0}, degrees);
}
inline Quat RotY(float degrees)
{
    return QuatAxisAngle({0, 1, 0}, degrees);
}
inline Quat RotZ(float degrees)
{
    return QuatAxisAngle({0, 0, 1}, degrees);
}

inline Vec3 Rotate(const Quat& q, const Vec3& v)
{
    Vec3 u{q.x, q.y, q.z};
    // The expanded form of q·v·q⁻¹ for a unit q: v + 2w(u×v) + 2u×(u×v).
    Vec3 t = Cross(u, v) * 2.0f;
    return v + t * q.w + Cross(u, t);
}

// The shortest rotation taking direction `from` onto direction `to`.
inline Quat QuatFromTo(const Vec3& from, const Vec3& to)
{
    Vec3 a = Normalize(from), b = Normalize(to);
    float d = Dot(a, b);
    // For opposite directions the cross product vanishes, so any axis perpendicular to `a` is
    // taken. Crossing with X fails when `a` lies along X, and then Y is used.
    if (d < -0.999999f) {
        Vec3 axis = Cross({1, 0, 0}, a);
        if (Length(axis) < 1e-4f)
            axis = Cross({0, 1, 0}, a);
        return QuatAxisAngle(axis, 180.0f);
    }
    Vec3 c = Cross(a, b);
    // Adding 1 to w halves the angle. For from {0,0,1} and to {1,0,0}: d = 0 and c = {0,1,0}, so
    // {0,1,0,1} normalises to {0,0.707,0,0.707}, a 90° turn about Y.
    return Normalize(Quat{c.x, c.y, c.z, 1.0f + d});
}

inline Quat Slerp(Quat a, Quat b, float t)
{
    float d = Dot(a, b);
    // q and -q are the same rotation, so flipping b takes the shorter arc.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // When the angle is tiny, sin(theta) is close to zero. A normalised linear blend then stands
    // in for the division.
    if (d > 0.9995f) {
        return Normalize(
            Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
    }
    float theta = std::acos(d);
    float sa = std::sin((1 - t) * theta) / std::sin(theta);
    float sb = std::sin(t * theta) / std::sin(theta);
    return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

struct Rgba {
    // Defaults to opaque white, which leaves a tint or colour factor unchanged.
    float r = 1, g = 1, b = 1, a = 1;
};
