#pragma once

#include "framework/math/Quaternion.h"
#include "framework/math/Vector3.h"
#include "framework/math/Vector4.h"

// Row-major 4×4, used with row vectors: a point transforms as p × M, translation lives in
// row 3, and A × B applies A first. Left-handed, Y up. Stored exactly as the shaders read it.
struct Matrix {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    Matrix() = default;
    // clang-format off
    Matrix(float m00, float m01, float m02, float m03,
           float m10, float m11, float m12, float m13,
           float m20, float m21, float m22, float m23,
           float m30, float m31, float m32, float m33);
    // clang-format on

    float& operator()(int r, int c) { return m[r][c]; }
    float operator()(int r, int c) const { return m[r][c]; }

    Vector4 Row(int i) const;
    void SetRow(int i, const Vector4& row);
    Vector3 Translation() const;
    void SetTranslation(const Vector3& t);

    Matrix Transposed() const;
    float Determinant() const;
    // General cofactor inverse. A matrix with |det| < 1e-20 (or a NaN determinant) has no
    // usable inverse: *singular is set and the identity is returned.
    Matrix Inverted(bool* singular = nullptr) const;

    Matrix& operator*=(const Matrix& b);

    static Matrix Identity() { return Matrix(); }
    static Matrix Translation(float x, float y, float z);
    static Matrix Translation(const Vector3& t);
    static Matrix Scale(float x, float y, float z);
    static Matrix Scale(const Vector3& s);
    static Matrix Scale(float s);
    static Matrix RotationX(float radians);
    static Matrix RotationY(float radians);
    static Matrix RotationZ(float radians);
    static Matrix RotationAxis(const Vector3& unitAxis, float radians);
    static Matrix RotationQuaternion(const Quaternion& q);
    // Depth maps to 0..1 (near..far).
    static Matrix PerspectiveFovLH(float fovY, float aspect, float nearZ, float farZ);
    static Matrix OrthographicLH(float width, float height, float nearZ, float farZ);
    static Matrix LookAtLH(const Vector3& eye, const Vector3& target, const Vector3& up);
};

Matrix operator*(const Matrix& a, const Matrix& b);
bool operator==(const Matrix& a, const Matrix& b);
bool operator!=(const Matrix& a, const Matrix& b);
