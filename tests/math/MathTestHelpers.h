/*
 * Gives gtest near-equality checks for Vector3, Vector4 and Matrix that compare each component on
 * its own with EXPECT_NEAR, so a failure names the exact component and the test keeps going; the
 * tolerance defaults to 1e-6.
 */
#pragma once

#include <gtest/gtest.h>

#include "framework/math/Matrix.h"

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-6f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline void ExpectNear(const Vector4& actual, const Vector4& expected, float tolerance = 1e-6f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

inline void ExpectNear(const Matrix& actual, const Matrix& expected, float tolerance = 1e-6f)
{
    /* The streamed index tells which of the 16 entries differs. */
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(actual(r, c), expected(r, c), tolerance) << "element (" << r << ", " << c << ")";
}
