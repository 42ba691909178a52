#pragma once

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    Quaternion() = default;
    Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static Quaternion Identity() { return Quaternion(); }

    float Length() const;
    float Dot(const Quaternion& q) const;
    // A zero quaternion stays zero.
    void Normalize();
    Quaternion Normalized() const;

    // Component-wise and deliberately not renormalised: animation keys are blended
    // this way and the resulting matrix keeps the slight shrink between keys.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
};

bool operator==(const Quaternion& a, const Quaternion& b);
bool operator!=(const Quaternion& a, const Quaternion& b);
