/*
 * Implements the row-major 4×4 matrix: row and translation access, a cofactor-based determinant
 * and inverse, builders for translation, scale, rotation, projection and view matrices, and the
 * product and equality operators. Every builder starts from a default Matrix, which is the
 * identity, and either overwrites only the cells it needs or passes all sixteen values to the
 * element constructor. Determinant and Inverted share the local Adjugate routine, which reads the
 * sixteen floats in row order. The product multiplies row by column, so with row vectors the left
 * operand is applied first.
 */
#include "framework/math/Matrix.h"

#include <cmath>

// clang-format off
Matrix::Matrix(float m00, float m01, float m02, float m03,
               float m10, float m11, float m12, float m13,
               float m20, float m21, float m22, float m23,
               float m30, float m31, float m32, float m33)
    : m{{m00, m01, m02, m03}, {m10, m11, m12, m13}, {m20, m21, m22, m23}, {m30, m31, m32, m33}}
{
}
// clang-format on

Vector4 Matrix::Row(int i) const
{
    // Row i is m[i], so with row vectors row 3 holds the translation. There is no range check, and
    // i must be 0 to 3.
    return Vector4(m[i][0], m[i][1], m[i][2], m[i][3]);
}

void Matrix::SetRow(int i, const Vector4& row)
{
    m[i][0] = row.x;
    m[i][1] = row.y;
    m[i][2] = row.z;
    m[i][3] = row.w;
}

Vector3 Matrix::Translation() const
{
    // Only columns 0 to 2 of row 3 are read. Column 3 is the w column and is not part of the
    // translation.
    return Vector3(m[3][0], m[3][1], m[3][2]);
}

void Matrix::SetTranslation(const Vector3& t)
{
    m[3][0] = t.x;
    m[3][1] = t.y;
    m[3][2] = t.z;
}

Matrix Matrix::Transposed() const
{
    // t starts as the identity, and every one of its cells is overwritten below.
    Matrix t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            t.m[r][c] = m[c][r];
    return t;
}

namespace {
// Cofactors of the first column plus the determinant, shared by Determinant and Inverted.
// a is the matrix as 16 floats in row order; inv receives the adjugate in the same order.
float Adjugate(const float* a, float* inv)
{
    // Each inv[k] is a signed 3×3 minor, stored transposed so that inv is the adjugate itself.
    // Dividing inv by the determinant then gives the inverse with no further reordering.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
              a[8] * a[2] * a[5];
    // The determinant is expanded along row 0 of a, using inv[0], inv[4], inv[8] and inv[12],
    // which are the cofactors of that row. For the identity only a[0] × inv[0] = 1 survives.
    return a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
}
}  // namespace

float Matrix::Determinant() const
{
    float adj[16];
    // The adjugate is computed but thrown away; only the determinant is returned.
    return Adjugate(&m[0][0], adj);
}

Matrix Matrix::Inverted(bool* singular) const
{
    float adj[16];
    float det = Adjugate(&m[0][0], adj);
    // Written so that a NaN determinant also counts as singular.
    bool isSingular = !(std::fabs(det) >= 1e-20f);
    // singular may be null. When it is given, it is written in both outcomes. For example,
    // Scale(1e-7f) has a determinant of 1e-21, which is below the threshold, so it is reported as
    // singular.
    if (singular)
        *singular = isSingular;
    if (isSingular)
        return Matrix();
    float invDet = 1.0f / det;
    Matrix r;
    // The 4×4 array is treated as 16 contiguous floats in row order, the same layout that Adjugate
    // reads and fills.
    for (int i = 0; i < 16; ++i)
        (&r.m[0][0])[i] = adj[i] * invDet;
    return r;
}

Matrix& Matrix::operator*=(const Matrix& b)
{
    *this = *this * b;
    return *this;
}

Matrix Matrix::Translation(float x, float y, float z)
{
    // This is the identity with row 3 replaced, so Translation(1, 2, 3) sends the point (0, 0, 0,
    // 1) to (1, 2, 3, 1).
    Matrix r;
    r.m[3][0] = x;
    r.m[3][1] = y;
    r.m[3][2] = z;
    return r;
}

Matrix Matrix::Translation(const Vector3& t)
{
    return Translation(t.x, t.y, t.z);
}

Matrix Matrix::Scale(float x, float y, float z)
{
    // The scale sits on the diagonal and w is left at 1. Scale(2) doubles x, y and z of a point
    // without touching its translation row.
    Matrix r;
    r.m[0][0] = x;
    r.m[1][1] = y;
    r.m[2][2] = z;
    return r;
}

Matrix Matrix::Scale(const Vector3& s)
{
    return Scale(s.x, s.y, s.z);
}
Matrix Matrix::Scale(float s)
{
    return Scale(s, s, s);
}

Matrix Matrix::RotationX(float radians)
{
    // With row vectors, y' = y·c − z·s and z' = y·s + z·c. At 90° this sends (0, 1, 0) to row 1,
    // which is (0, 0, 1).
    float c = std::cos(radians), s = std::sin(radians);
    // clang-format off
    return Matrix(1, 0, 0, 0,
                  0, c, s, 0,
                  0, -s, c, 0,
                  0, 0, 0, 1);
    // clang-format on
}

Matrix Matrix::RotationY(float radians)
{
    // At 90°, (1, 0, 0) maps to row 0, which is (0, 0, −1), and (0, 0, 1) maps to row 2, which is
    // (1, 0, 0).
    float c = std::cos(radians), s = std::sin(radians);
    // clang-format off
    return Matrix(c, 0, -s, 0,
                  0, 1, 0, 0,
                  s, 0, c, 0,
                  0, 0, 0, 1);
    // clang-format on
}

Matrix Matrix::RotationZ(float radians)
{
    // At 90°, (1, 0, 0) maps to row 0, which is (0, 1, 0).
    float c = std::cos(radians), s = std::sin(radians);
    // clang-format off
    return Matrix(c, s, 0, 0,
                  -s, c, 0, 0,
                  0, 0, 1, 0,
                  0, 0, 0, 1);
    // clang-format on
}

Matrix Matrix::RotationAxis(const Vector3& n, float radians)
{
    // The axis is not normalised here, so its length also scales the result. This is the
    // axis–angle (Rodrigues) matrix laid out for row vectors. With n = (0, 0, 1), row 0 becomes
    // (c, s, 0), matching RotationZ exactly.
    float c = std::cos(radians), s = std::sin(radians), t = 1.0f - c;
    // clang-format off
    return Matrix(t * n.x * n.x + c, t * n.x * n.y + s * n.z, t * n.x * n.z - s * n.y, 0,
                  t * n.x * n.y - s * n.z, t * n.y * n.y + c, t * n.y * n.z + s * n.x, 0,
                  t * n.x * n.z + s * n.y, t * n.y * n.z - s * n.x, t * n.z * n.z + c, 0,
                  0, 0, 0, 1);
    // clang-format on
}

Matrix Matrix::RotationQuaternion(const Quaternion& q)
{
    // Not normalised on purpose: interpolated animation keys are used as they are.
    float x = q.x, y = q.y, z = q.z, w = q.w;
    // clang-format off
    return Matrix(1 - 2 * y * y - 2 * z * z, 2 * x * y + 2 * z * w, 2 * x * z - 2 * y * w, 0,
                  2 * x * y - 2 * z * w, 1 - 2 * x * x - 2 * z * z, 2 * y * z + 2 * x * w, 0,
                  2 * x * z + 2 * y * w, 2 * y * z - 2 * x * w, 1 - 2 * x * x - 2 * y * y, 0,
                  0, 0, 0, 1);
    // clang-format on
}

Matrix Matrix::PerspectiveFovLH(float fovY, float aspect, float nearZ, float farZ)
{
    // h = cot(fovY / 2), so fovY = 90° gives h = 1, and then an aspect of 2 gives w = 0.5.
    float h = 1.0f / std::tan(fovY * 0.5f);
    float w = h / aspect;
    // z_clip = z·range − range·nearZ and w_clip = z, so depth/w is 0 at nearZ and 1 at farZ. With
    // near = 1 and far = 101, range = 1.01 and z = 101 gives 101·1.01 − 1.01 = 101, divided by 101
    // gives 1.
    float range = farZ / (farZ - nearZ);
    // clang-format off
    return Matrix(w, 0, 0, 0,
                  0, h, 0, 0,
                  0, 0, range, 1,
                  0, 0, -range * nearZ, 0);
    // clang-format on
}

Matrix Matrix::OrthographicLH(float width, float height, float nearZ, float farZ)
{
    // w stays 1, x spans −width/2 to width/2 onto −1 to 1 around the origin, and z maps nearZ to 0
    // and farZ to 1.
    float range = 1.0f / (farZ - nearZ);
    // clang-format off
    return Matrix(2.0f / width, 0, 0, 0,
                  0, 2.0f / height, 0, 0,
                  0, 0, range, 0,
                  0, 0, -range * nearZ, 1);
    // clang-format on
}

Matrix Matrix::LookAtLH(const Vector3& eye, const Vector3& target, const Vector3& up)
{
    // If target equals eye, the zero difference stays zero through Normalized rather than becoming
    // NaN.
    Vector3 zAxis = (target - eye).Normalized();
    // When up is parallel to the view direction, the cross product is zero and Normalized leaves
    // it at zero.
    Vector3 xAxis = up.Cross(zAxis).Normalized();
    // No normalising is needed here, because the cross of two perpendicular unit vectors is
    // already unit length. The axes go into the columns, and the last row's −axis·eye terms send
    // eye to the origin.
    Vector3 yAxis = zAxis.Cross(xAxis);
    // clang-format off
    return Matrix(xAxis.x, yAxis.x, zAxis.x, 0,
                  xAxis.y, yAxis.y, zAxis.y, 0,
                  xAxis.z, yAxis.z, zAxis.z, 0,
                  -xAxis.Dot(eye), -yAxis.Dot(eye), -zAxis.Dot(eye), 1);
    // clang-format on
}

Matrix operator*(const Matrix& a, const Matrix& b)
{
    // r starts as the identity, but all sixteen of its cells are overwritten.
    Matrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.m[i][k] * b.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

bool operator==(const Matrix& a, const Matrix& b)
{
    // The comparison is exact: −0 equals +0, and any NaN cell makes the matrices unequal, even to
    // themselves.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (a.m[i][j] != b.m[i][j])
                return false;
    return true;
}

bool operator!=(const Matrix& a, const Matrix& b)
{
    return !(a == b);
}
