/*
 * Checks the small value types used in vertices and constant blocks: sizes and layout, zero
 * defaults and the identity quaternion, normalising zero without NaN, Vector3 arithmetic and the
 * left-handed cross product, point and direction transforms, quaternion lerp, and Color packed to
 * RGBA8 with red in the low byte.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

#include "framework/math/Color.h"
#include "framework/math/Matrix.h"
#include "framework/math/Vector2.h"
#include "tests/math/MathTestHelpers.h"

// Vertex and constant-block structs embed these types and are copied as raw memory.
static_assert(sizeof(Vector2) == 8 && sizeof(Vector3) == 12 && sizeof(Vector4) == 16, "packed vectors");
static_assert(sizeof(Quaternion) == 16 && sizeof(Color) == 16, "packed quaternion and colour");
static_assert(std::is_trivially_copyable<Vector3>::value && std::is_standard_layout<Vector3>::value, "");
static_assert(std::is_trivially_copyable<Vector4>::value && std::is_standard_layout<Vector4>::value, "");
static_assert(std::is_trivially_copyable<Color>::value && std::is_standard_layout<Color>::value, "");
static_assert(std::is_trivially_copyable<Quaternion>::value && std::is_standard_layout<Quaternion>::value, "");

TEST(Vector, DefaultsAreZeroAndQuaternionIsIdentity)
{
    EXPECT_EQ(Vector2(), Vector2(0, 0));
    EXPECT_EQ(Vector3(), Vector3(0, 0, 0));
    EXPECT_EQ(Vector4(), Vector4(0, 0, 0, 0));
    EXPECT_EQ(Quaternion(), Quaternion(0, 0, 0, 1));
    EXPECT_EQ(Color(), Color(0, 0, 0, 0));
}

// A zero vector or quaternion stays zero rather than being divided by a length of 0.
TEST(Vector, NormalizingZeroStaysZero)
{
    Vector2 v2;
    v2.Normalize();
    EXPECT_EQ(v2, Vector2());
    Vector3 v3;
    v3.Normalize();
    EXPECT_EQ(v3, Vector3());
    EXPECT_EQ(Vector3().Normalized(), Vector3());
    Vector4 v4;
    v4.Normalize();
    EXPECT_EQ(v4, Vector4());
    Quaternion q(0, 0, 0, 0);
    q.Normalize();
    EXPECT_EQ(q, Quaternion(0, 0, 0, 0));

    EXPECT_NEAR(Vector2(3, 4).Normalized().Length(), 1.0f, 1e-6f);
    ExpectNear(Vector3(0, -3, 4).Normalized(), {0, -0.6f, 0.8f});
    ExpectNear(Vector4(0, 0, 0, 5).Normalized(), {0, 0, 0, 1});
}

TEST(Vector, Vector3Arithmetic)
{
    // a*b multiplies component by component; the dot product is 4 - 10 + 18 = 12, and the distance
    // from (1,1,1) to (4,5,1) is the 3-4-5 hypotenuse 5.
    Vector3 a(1, 2, 3), b(4, -5, 6);
    EXPECT_EQ(a + b, Vector3(5, -3, 9));
    EXPECT_EQ(a - b, Vector3(-3, 7, -3));
    EXPECT_EQ(-a, Vector3(-1, -2, -3));
    EXPECT_EQ(a * 2.0f, 2.0f * a);
    EXPECT_EQ(a * b, Vector3(4, -10, 18));
    EXPECT_EQ(b / 2.0f, Vector3(2, -2.5f, 3));
    EXPECT_FLOAT_EQ(a.Dot(b), 12.0f);
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {4, 5, 1}), 5.0f);
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(2.5f, -1.5f, 4.5f));
    Vector3 c = a;
    c += b;
    c -= a;
    c *= 3.0f;
    c /= 3.0f;
    EXPECT_EQ(c, b);
    EXPECT_TRUE(a != b);

    // Left-handed basis: X × Y = Z; the cross product is anti-commutative.
    EXPECT_EQ(Vector3(1, 0, 0).Cross({0, 1, 0}), Vector3(0, 0, 1));
    // (2·6 - 3·(-5), 3·4 - 1·6, 1·(-5) - 2·4) = (27, 6, -13).
    EXPECT_EQ(a.Cross(b), Vector3(27, 6, -13));
    EXPECT_EQ(b.Cross(a), -a.Cross(b));
}

TEST(Vector, TransformDividesByWOnlyWhenItIsNotZero)
{
    Matrix m = Matrix::Translation(1, 2, 3);
    m(0, 3) = 1.0f;  // w = x + 1
    // (1,0,0) moves to (2,2,3) with w = 2, which divides to (1,1,1.5).
    ExpectNear(Vector3::Transform({1, 0, 0}, m), {1, 1, 1.5f});

    Matrix noW = Matrix::Scale(2);
    noW(3, 3) = 0.0f;  // w is always 0
    // With w at 0 the scaled point comes back undivided.
    ExpectNear(Vector3::Transform({1, 2, 3}, noW), {2, 4, 6});

    // Directions ignore translation and w.
    ExpectNear(Vector3::TransformNormal({1, 0, 0}, m * Matrix::RotationY(90 * 0.017453292f)), {0, 0, -1});
    // Vector4::Transform keeps w: with w = 1 the translation is added and w stays 1.
    ExpectNear(Vector4::Transform({1, 2, 3, 1}, Matrix::Translation(10, 20, 30)), {11, 22, 33, 1});
}

TEST(Quaternion, LerpIsComponentWiseWithoutRenormalising)
{
    Quaternion a, b(0, 1, 0, 0);
    // The midpoint of identity and (0,1,0,0) is (0,0.5,0,0.5), with length √0.5 ≈ 0.707.
    Quaternion mid = Quaternion::Lerp(a, b, 0.5f);
    EXPECT_EQ(mid, Quaternion(0, 0.5f, 0, 0.5f));
    EXPECT_NEAR(mid.Length(), std::sqrt(0.5f), 1e-6f);
    EXPECT_EQ(Quaternion::Lerp(a, b, 0.0f), a);
    EXPECT_EQ(Quaternion::Lerp(a, b, 1.0f), b);
}

struct PackCase {
    Color color;
    uint32_t packed;
};

TEST(Color, PacksRedIntoTheLowestByte)
{
    // Channels are clamped to 0..1, scaled by 255 and rounded: 0.5→0x80, 0.25→0x40, 0.75→0xBF,
    // 0.2→0x33, packed alpha high to red low as 0x33BF4080. The three-argument Color packs alpha
    // 0xFF, and a NaN red packs as 0.
    const PackCase cases[] = {
        {Color(1, 0, 0, 0), 0x000000FFu},
        {Color(0, 1, 0, 0), 0x0000FF00u},
        {Color(0, 0, 1, 0), 0x00FF0000u},
        {Color(0, 0, 0, 1), 0xFF000000u},
        {Color(1, 1, 1), 0xFFFFFFFFu},
        {Color(), 0u},
        {Color(0.5f, 0.25f, 0.75f, 0.2f), 0x33BF4080u},  // 127.5 rounds to 128, 63.75 to 64
        {Color(2.0f, -1.0f, 1.5f, -0.5f), 0x00FF00FFu},  // clamped
        {Color(NAN, 0, 0, 1), 0xFF000000u},
    };
    for (const PackCase& c : cases)
        EXPECT_EQ(c.color.ToRGBA8(), c.packed) << std::hex << c.packed;

    // Red comes from the low byte: 0x10 = 16, 0x20 = 32, 0x40 = 64, 0x80 = 128, each over 255, and
    // packing again gives the same word.
    Color back = Color::FromRGBA8(0x80402010u);
    EXPECT_FLOAT_EQ(back.r, 16 / 255.0f);
    EXPECT_FLOAT_EQ(back.g, 32 / 255.0f);
    EXPECT_FLOAT_EQ(back.b, 64 / 255.0f);
    EXPECT_FLOAT_EQ(back.a, 128 / 255.0f);
    EXPECT_EQ(back.ToRGBA8(), 0x80402010u);
}

TEST(Color, Arithmetic)
{
    // Scalar products scale alpha too and are not clamped, so b and a reach 2.
    EXPECT_EQ(Color(0.5f, 0.25f, 1, 1) * 2.0f, Color(1, 0.5f, 2, 2));
    EXPECT_EQ(2.0f * Color(0.5f, 0.25f, 1, 1), Color(1, 0.5f, 2, 2));
    EXPECT_EQ(Color(0.5f, 0.25f, 1, 0) + Color(0.5f, 0.25f, 0, 1), Color(1, 0.5f, 1, 1));
}
