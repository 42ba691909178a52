#include <gtest/gtest.h>

#include "framework/math/EulerTransform.h"
#include "framework/math/MathConstants.h"
#include "tests/math/MathTestHelpers.h"

namespace {

Matrix RotationDegrees(float x, float y, float z)
{
    return Matrix::RotationX(x * kDegToRad) * Matrix::RotationY(y * kDegToRad) * Matrix::RotationZ(z * kDegToRad);
}

}  // namespace

TEST(EulerTransform, AnglesOfXYZRotationsComeBack)
{
    const Vector3 angles[] = {
        {0, 0, 0}, {10, 20, 30}, {-170, 89, 45}, {120, -60, -150}, {0, -89.5f, 0}, {179, 1, -179},
    };
    for (const Vector3& a : angles) {
        SCOPED_TRACE(testing::Message() << a.x << " " << a.y << " " << a.z);
        EXPECT_EQ(EulerTransform::Rotation(a), RotationDegrees(a.x, a.y, a.z));
        ExpectNear(EulerTransform::AnglesDegrees(RotationDegrees(a.x, a.y, a.z)), a, 1e-3f);
        // Scale does not disturb them: the rows are normalised first.
        ExpectNear(EulerTransform::AnglesDegrees(Matrix::Scale(2, 0.5f, 3) * RotationDegrees(a.x, a.y, a.z)), a, 1e-3f);
    }
}

TEST(EulerTransform, DecomposeGivesBackThePartsOfAComposedMatrix)
{
    struct Case {
        Vector3 scale;
        Vector3 degrees;
        Vector3 position;
    };
    const Case cases[] = {
        {{1, 1, 1}, {0, 0, 0}, {0, 0, 0}},
        {{2, 3, 4}, {10, 20, 30}, {1, 2.5f, -3}},
        // A mirror is put on x.
        {{-1, 2, 1}, {30, 0, 0}, {0, 0, 0}},
        // A quarter turn about y: x and z are one turn, written all as x.
        {{1, 1, 1}, {25, 90, 0}, {4, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees.x << " " << c.degrees.y << " " << c.degrees.z);
        const Matrix m = Matrix::Scale(c.scale) * EulerTransform::Rotation(c.degrees) * Matrix::Translation(c.position);
        Vector3 position;
        Vector3 degrees;
        Vector3 scale;
        EulerTransform::Decompose(m, position, degrees, scale);
        ExpectNear(position, c.position, 1e-5f);
        // Rounded: the float noise of the matrix is gone, not just small.
        ExpectNear(degrees, c.degrees, 0.0f);
        ExpectNear(scale, c.scale, 0.0f);
    }
}

TEST(EulerTransform, ComposePlacesTheRotationAtThePosition)
{
    const Matrix m = EulerTransform::Compose(Vector3(1, 2, 3), Vector3(0, 90, 0));
    ExpectNear(m, RotationDegrees(0, 90, 0) * Matrix::Translation(1, 2, 3));
}
