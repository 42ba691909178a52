/*
 * Checks TriangleTests::Intersects against a right triangle in the z = 0 plane. Every case runs
 * with both vertex orders, so a hit must not depend on which face the ray meets. Distances count
 * in multiples of the direction, and a miss must leave the output value as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "framework/math/TriangleTests.h"

struct TriangleCase {
    const char* name;
    Vector3 origin;
    Vector3 direction;
    bool hit;
    float distance;
};

TEST(TriangleTests, AcceptanceRulesHoldForBothWindings)
{
    // The legs lie along x and y with length 1, so inside means x, y ≥ 0 and x + y ≤ 1, with edges
    // and vertices counting; "slanted" reaches (-1,0.25,-1) + 1·(1.25,0,1) = (0.25,0.25,0).
    const Vector3 a(0, 0, 0), b(0, 1, 0), c(1, 0, 0);
    const TriangleCase cases[] = {
        {"straight through", {0.25f, 0.25f, -1}, {0, 0, 1}, true, 1},
        {"from the other side", {0.25f, 0.25f, 3}, {0, 0, -1}, true, 3},
        {"long direction scales the distance", {0.25f, 0.25f, -1}, {0, 0, 2}, true, 0.5f},
        {"origin on the triangle hits at 0", {0.25f, 0.25f, 0}, {0, 0, 1}, true, 0},
        {"triangle behind the ray", {0.25f, 0.25f, 1}, {0, 0, 1}, false, 0},
        {"on a vertex", {0, 0, -1}, {0, 0, 1}, true, 1},
        {"on the long edge", {0.5f, 0.5f, -1}, {0, 0, 1}, true, 1},
        {"just past the long edge", {0.5f, 0.501f, -1}, {0, 0, 1}, false, 0},
        {"outside", {-0.1f, 0.5f, -1}, {0, 0, 1}, false, 0},
        {"slanted", {-1, 0.25f, -1}, {1.25f, 0, 1}, true, 1},
        {"parallel in the plane", {-1, 0.25f, 0}, {1, 0, 0}, false, 0},
        {"parallel above the plane", {0.25f, 0.25f, 1}, {1, 0, 0}, false, 0},
        // Would touch the edge at t = 1 if the tiny determinant were accepted.
        {"nearly parallel (|det| < 1e-20)", {-1, 0.25f, -1e-21f}, {1, 0, 1e-21f}, false, 0},
        {"zero direction", {0.25f, 0.25f, 0}, {0, 0, 0}, false, 0},
        {"NaN origin", {NAN, 0.25f, -1}, {0, 0, 1}, false, 0},
    };
    for (const TriangleCase& t : cases) {
        for (bool flipped : {false, true}) {
            SCOPED_TRACE(std::string(t.name) + (flipped ? " (flipped winding)" : ""));
            // A sentinel that no hit returns.
            float distance = 123.0f;
            bool hit = flipped ? TriangleTests::Intersects(t.origin, t.direction, a, c, b, distance)
                               : TriangleTests::Intersects(t.origin, t.direction, a, b, c, distance);
            EXPECT_EQ(hit, t.hit);
            EXPECT_NEAR(distance, t.hit ? t.distance : 123.0f, 1e-6f);
        }
    }
}

TEST(TriangleTests, DegenerateTriangleIsNeverHit)
{
    float distance = 0;
    // Collinear vertices, or three equal ones, span no area, so even a ray through their points
    // misses.
    EXPECT_FALSE(TriangleTests::Intersects({0.5f, 0, -1}, {0, 0, 1}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, distance));
    EXPECT_FALSE(TriangleTests::Intersects({0, 0, -1}, {0, 0, 1}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, distance));
}
