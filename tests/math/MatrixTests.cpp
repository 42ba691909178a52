/*
 * Pins down the Matrix conventions: row vectors, so a product applies its left operand first and
 * translation sits in row 3; left-handed rotations; perspective and orthographic projections that
 * map depth to 0..1; look-at views; inversion with a singular flag; row access and transpose.
 * Expected rows are worked out by hand, so the tests also record the memory layout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

#include "framework/math/MathConstants.h"
#include "framework/math/Matrix.h"
#include "tests/math/MathTestHelpers.h"

// Matrices are copied into shader constant blocks as raw memory.
static_assert(sizeof(Matrix) == 64, "Matrix must be 16 packed floats");
static_assert(std::is_trivially_copyable<Matrix>::value && std::is_standard_layout<Matrix>::value,
              "Matrix is uploaded with memcpy");

TEST(Matrix, DefaultIsIdentity)
{
    // Default construction gives identity, not zero.
    Matrix m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(m(r, c), r == c ? 1.0f : 0.0f);
}

struct RotationCase {
    const char* name;
    Matrix rotation;
    Vector3 row0, row1, row2;
};

TEST(Matrix, RotationsByNinetyDegreesHaveTheLeftHandedRows)
{
    // Row i is the image of axis i under a row vector times the matrix: RotationX sends y to +z
    // and z to -y. RotationAxis about each principal axis must match the dedicated builder.
    const float a = 90.0f * kDegToRad;
    const RotationCase cases[] = {
        {"X", Matrix::RotationX(a), {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        // A character turned by Rot [0, 90, 0] faces +X: its forward row 2 is (1, 0, 0).
        // clang-format off
        {"Y", Matrix::RotationY(a), {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
        {"Z", Matrix::RotationZ(a), {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
        {"axis X", Matrix::RotationAxis({1, 0, 0}, a), {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {"axis Y", Matrix::RotationAxis({0, 1, 0}, a), {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
        {"axis Z", Matrix::RotationAxis({0, 0, 1}, a), {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
    };
    for (const RotationCase& c : cases)
    // clang-format on
    {
        SCOPED_TRACE(c.name);
        ExpectNear(c.rotation.Row(0), Vector4(c.row0, 0));
        ExpectNear(c.rotation.Row(1), Vector4(c.row1, 0));
        ExpectNear(c.rotation.Row(2), Vector4(c.row2, 0));
        ExpectNear(c.rotation.Row(3), Vector4(0, 0, 0, 1));
    }
}

// For (x,y,z,w) = (1,2,3,4), the top-left entry is 1 - 2(y²+z²) = 1 - 2(4+9) = -25 and the next is
// 2(xy+zw) = 2(2+12) = 28.
TEST(Matrix, QuaternionFormulaIsAppliedAsWrittenWithoutNormalising)
{
    // (1, 2, 3, 4) is far from unit length, so every term of the formula shows.
    Matrix m = Matrix::RotationQuaternion(Quaternion(1, 2, 3, 4));
    // clang-format off
    ExpectNear(m, Matrix(-25, 28, -10, 0,
                         -20, -19, 20, 0,
                         22, 4, -9, 0,
                         0, 0, 0, 1));
    // clang-format on
    EXPECT_EQ(Matrix::RotationQuaternion(Quaternion()), Matrix::Identity());
}

TEST(Matrix, QuaternionAndAxisAngleAgree)
{
    Vector3 axis = Vector3(1, -2, 3).Normalized();
    for (float degrees : {-170.0f, -45.0f, 30.0f, 90.0f, 135.0f}) {
        SCOPED_TRACE(degrees);
        float half = degrees * kDegToRad * 0.5f;
        float s = std::sin(half);
        // (axis·sin(θ/2), cos(θ/2)) has unit length because the axis is normalized; -170 and 135
        // go past a quarter turn.
        Quaternion q(axis.x * s, axis.y * s, axis.z * s, std::cos(half));
        ExpectNear(Matrix::RotationQuaternion(q), Matrix::RotationAxis(axis, degrees * kDegToRad), 1e-5f);
    }
}

TEST(Matrix, ProductAppliesTheLeftOperandFirst)
{
    Matrix scaleThenMove = Matrix::Scale(2) * Matrix::Translation(1, 2, 3);
    Matrix moveThenScale = Matrix::Translation(1, 2, 3) * Matrix::Scale(2);
    // (1,1,1) scaled to (2,2,2) and then moved gives (3,4,5); moved first to (2,3,4) and then
    // scaled it gives (4,6,8).
    ExpectNear(Vector3::Transform({1, 1, 1}, scaleThenMove), {3, 4, 5});
    ExpectNear(Vector3::Transform({1, 1, 1}, moveThenScale), {4, 6, 8});
    // Row 3 holds the trailing translation unscaled.
    EXPECT_EQ(scaleThenMove.Translation(), Vector3(1, 2, 3));

    // A general product against composing the transforms one by one.
    Matrix a = Matrix::RotationX(0.3f) * Matrix::Scale(1, 2, 3) * Matrix::Translation(4, -5, 6);
    Matrix b = Matrix::RotationAxis(Vector3(1, 1, 0).Normalized(), 1.1f) * Matrix::Translation(-1, 0, 2);
    Vector3 p(0.5f, -1.5f, 2.5f);
    ExpectNear(Vector3::Transform(p, a * b), Vector3::Transform(Vector3::Transform(p, a), b), 1e-5f);

    Matrix c = a;
    c *= b;
    // The in-place product must give exactly the same floats as operator*, not merely close ones.
    EXPECT_EQ(c, a * b);
}

TEST(Matrix, PerspectiveForThe1280By720Camera)
{
    // y gets 1/tan(30°) = 1.7320508, and x divides that by the aspect 1280/720 to give 0.9742786.
    // z is far/(far-near) = 1000/999.99 ≈ 1.00001, the offset is -near·far/(far-near) ≈
    // -0.0100001, and the 1 in row 2, column 3 copies view z into w.
    Matrix p = Matrix::PerspectiveFovLH(60.0f * kDegToRad, 1280.0f / 720.0f, 0.01f, 1000.0f);
    ExpectNear(p.Row(0), Vector4(1.7320508f * 720.0f / 1280.0f, 0, 0, 0));
    EXPECT_NEAR(p(0, 0), 0.9742786f, 1e-6f);
    ExpectNear(p.Row(1), Vector4(0, 1.7320508f, 0, 0));
    ExpectNear(p.Row(2), Vector4(0, 0, 1.00001f, 1));
    ExpectNear(p.Row(3), Vector4(0, 0, -0.0100001f, 0));

    // Depth runs 0 at the near plane to 1 at the far plane after the divide by w.
    EXPECT_NEAR(Vector3::Transform({0, 0, 0.01f}, p).z, 0.0f, 1e-6f);
    // At z = 1000: 1000·1.00001 - 0.0100001 ≈ 1000, and dividing by w = 1000 gives 1; at z = 0.01
    // the two terms cancel.
    EXPECT_NEAR(Vector3::Transform({0, 0, 1000.0f}, p).z, 1.0f, 1e-6f);
}

TEST(Matrix, OrthographicMapsTheDepthRangeToZeroOne)
{
    // Width 50 gives 2/50 = 0.04; depth gives 1/(100-0) = 0.01, with no offset because near is 0.
    Matrix shadow = Matrix::OrthographicLH(50, 50, 0, 100);
    // clang-format off
    ExpectNear(shadow, Matrix(0.04f, 0, 0, 0,
                              0, 0.04f, 0, 0,
                              0, 0, 0.01f, 0,
                              0, 0, 0, 1));
    // clang-format on

    Matrix o = Matrix::OrthographicLH(20, 10, 10, 110);
    // Here x·0.1, y·0.2 and z·0.01 - 0.1, so (10,5,10) maps to (1,1,0) and (-10,-5,110) to
    // (-1,-1,1).
    ExpectNear(Vector3::Transform({10, 5, 10}, o), {1, 1, 0});
    ExpectNear(Vector3::Transform({-10, -5, 110}, o), {-1, -1, 1});
}

TEST(Matrix, LookAtPutsTheTargetOnThePositiveZAxis)
{
    // The eye is 5 behind the origin, so the origin lands at view z = 5.
    Matrix view = Matrix::LookAtLH({0, 0, -5}, {0, 0, 0}, {0, 1, 0});
    ExpectNear(Vector3::Transform({0, 0, 0}, view), {0, 0, 5});
    ExpectNear(Vector3::Transform({0, 0, -5}, view), {0, 0, 0});
    // Left-handed, Y up, looking along +Z: +X is to the right, +Y is up.
    ExpectNear(Vector3::Transform({1, 2, 0}, view), {1, 2, 5});

    Matrix side = Matrix::LookAtLH({1, 2, 3}, {11, 2, 3}, {0, 1, 0});
    ExpectNear(Vector3::Transform({2, 2, 3}, side), {0, 0, 1});
    // Looking along +X, the right-hand side is −Z.
    ExpectNear(Vector3::Transform({1, 2, 2}, side), {1, 0, 0});
}

TEST(Matrix, InverseRoundTrips)
{
    const Matrix cases[] = {
        Matrix::Scale(2, 3, 4) * Matrix::RotationAxis(Vector3(1, 2, 3).Normalized(), 0.7f) *
            // clang-format off
            Matrix::Translation(10, -20, 30),
        Matrix::LookAtLH({3, 4, -5}, {0, 1, 0}, {0, 1, 0}),
        Matrix::PerspectiveFovLH(1.0f, 1.5f, 0.1f, 100.0f),
        Matrix(1, 2, 3, 4, 0, 1, 5, 6, 7, 0, 1, 8, 2, 3, 0, 1),
    };
    for (const Matrix& m : cases)
    // clang-format on
    {
        // Starting at true proves that Inverted clears the flag on success.
        bool singular = true;
        Matrix inverse = m.Inverted(&singular);
        EXPECT_FALSE(singular);
        ExpectNear(m * inverse, Matrix::Identity(), 1e-4f);
        ExpectNear(inverse * m, Matrix::Identity(), 1e-4f);
    }
    // A scale's determinant is the product 2·3·4 = 24; a rotation's is 1.
    EXPECT_NEAR(Matrix::Scale(2, 3, 4).Determinant(), 24.0f, 1e-5f);
    EXPECT_NEAR(Matrix::RotationY(0.4f).Determinant(), 1.0f, 1e-6f);
}

TEST(Matrix, SingularInverseIsFlaggedAndGivesIdentity)
{
    // A z scale of 0 makes the determinant 0.
    Matrix flat = Matrix::Scale(1, 1, 0) * Matrix::Translation(5, 6, 7);
    bool singular = false;
    EXPECT_EQ(flat.Inverted(&singular), Matrix::Identity());
    EXPECT_TRUE(singular);

    Matrix zero(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    // Reset before each call, so that call alone must set the flag.
    singular = false;
    EXPECT_EQ(zero.Inverted(&singular), Matrix::Identity());
    EXPECT_TRUE(singular);

    // det = 1e-24: invertible on paper, but below the 1e-20 threshold.
    singular = false;
    EXPECT_EQ(Matrix::Scale(1e-8f).Inverted(&singular), Matrix::Identity());
    EXPECT_TRUE(singular);

    // No flag pointer: still no division by zero.
    EXPECT_EQ(flat.Inverted(), Matrix::Identity());
}

TEST(Matrix, RowAccessAndTranspose)
{
    Matrix m;
    m.SetRow(1, {1, 2, 3, 4});
    // SetTranslation writes x, y and z of row 3 and keeps its w of 1.
    m.SetTranslation({7, 8, 9});
    EXPECT_EQ(m.Row(1), Vector4(1, 2, 3, 4));
    EXPECT_EQ(m.Row(3), Vector4(7, 8, 9, 1));
    EXPECT_EQ(m(1, 2), 3.0f);
    Matrix t = m.Transposed();
    // Transposed swaps (r,c): t(2,1) = m(1,2) = 3 and t(0,3) = m(3,0) = 7.
    EXPECT_EQ(t(2, 1), 3.0f);
    EXPECT_EQ(t(0, 3), 7.0f);
    EXPECT_EQ(t.Transposed(), m);
}
