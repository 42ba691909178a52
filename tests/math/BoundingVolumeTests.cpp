/*
 * Checks the math library's bounding volumes one case at a time: rays against a box, boxes and
 * spheres fitted to strided vertex data, overlap and containment between boxes and spheres, and
 * the axis-aligned WorldBox, which is placed by a matrix, grown, tested against a sphere and
 * culled against a view. Most tests run a table of cases through one call and compare the results
 * with worked values. SCOPED_TRACE or a streamed label makes a failing row name itself. Boxes are
 * built from a center and half-extents, so {0,0,0},{1,1,1} spans -1 to 1 on each axis.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "framework/math/BoundingBox.h"
#include "framework/math/BoundingSphere.h"
#include "framework/math/MathConstants.h"
#include "framework/math/WorldBox.h"
#include "tests/math/MathTestHelpers.h"

// One ray against the fixed box: the expected hit flag and, for a hit, the entry parameter s in
// units of the direction, so the hit point is origin + s * direction.
struct SlabCase {
    const char* name;
    Vector3 origin;
    Vector3 direction;
    bool hit;
    float distance;
};

TEST(BoundingBox, RaySlabTest)
{
    // For example, from (-5,-3,0) along (1,1,0) the x slab gives s in [4,6] and the y slab gives
    // [2,4], so entry 4 equals exit 4 and it hits; from (-5,-8,0) the y slab gives [7,9], and
    // entry 7 beyond exit 6 is a miss.
    const BoundingBox box({0, 0, 0}, {1, 1, 1});
    const SlabCase cases[] = {
        {"straight in", {-5, 0, 0}, {1, 0, 0}, true, 4},
        {"measured in multiples of a long direction", {-5, 0, 0}, {2, 0, 0}, true, 2},
        {"origin inside: negative entry", {0, 0, 0}, {1, 0, 0}, true, -1},
        {"origin on a face pointing out: exit 0 still counts", {1, 0, 0}, {1, 0, 0}, true, -2},
        {"box behind the ray: exit < 0", {5, 0, 0}, {1, 0, 0}, false, 0},
        {"parallel inside the other slabs", {-5, 0.5f, -0.5f}, {1, 0, 0}, true, 4},
        {"parallel on a slab plane", {-5, 1, 1}, {1, 0, 0}, true, 4},
        {"parallel outside a slab", {-5, 2, 0}, {1, 0, 0}, false, 0},
        {"tiny components inside their slabs are ignored", {0, 0, -5}, {1e-21f, 1e-21f, 1}, true, 4},
        // Taken literally, this ray would enter the box near s = 5e19.
        {"components of 1e-20 count as parallel", {0, 1.5f, -1.5f}, {0, -1e-20f, 1e-20f}, false, 0},
        {"diagonal touching an edge: entry == exit", {-5, -3, 0}, {1, 1, 0}, true, 4},
        {"diagonal passing by: exit < entry", {-5, -8, 0}, {1, 1, 0}, false, 0},
        {"zero direction inside", {0.5f, 0.5f, 0.5f}, {0, 0, 0}, true, -FLT_MAX},
        {"zero direction outside", {3, 0, 0}, {0, 0, 0}, false, 0},
        {"NaN direction", {-5, 0, 0}, {NAN, 0, 0}, false, 0},
    };
    for (const SlabCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Seeded with a value that no case expects, so a miss that still writes the distance fails
        // the check below.
        float distance = 123.0f;
        EXPECT_EQ(box.Intersects(c.origin, c.direction, distance), c.hit);
        // A miss leaves the distance untouched.
        EXPECT_FLOAT_EQ(distance, c.hit ? c.distance : 123.0f);
    }

    float distance = 0;
    // Spans x 9..11, y -2..2, z -3..3: the first ray at y 1.5, z -2.5 lies inside both parallel
    // slabs and enters at x = 9, while y 2.5 is past the y slab.
    BoundingBox offset({10, 0, 0}, {1, 2, 3});
    EXPECT_TRUE(offset.Intersects({0, 1.5f, -2.5f}, {1, 0, 0}, distance));
    EXPECT_FLOAT_EQ(distance, 9.0f);
    EXPECT_FALSE(offset.Intersects({0, 2.5f, 0}, {1, 0, 0}, distance));
}

TEST(BoundingBox, FromPointsWithStrideAndContainment)
{
    // Extra fields sit between positions, so reading with a stride of sizeof(Vector3) would take
    // uv and color as coordinates.
    struct Vertex {
        Vector3 position;
        float uv[2];
        unsigned color;
    };
    const Vertex vertices[] = {{{1, -2, 3}, {9, 9}, 0}, {{-1, 4, 0}, {9, 9}, 0}, {{0, 0, -5}, {9, 9}, 0}};
    // Pointer to the first position, a count and a stride in bytes; each component of the min and
    // max comes from a different vertex.
    BoundingBox box = BoundingBox::CreateFromPoints(&vertices[0].position, 3, sizeof(Vertex));
    ExpectNear(box.Min(), {-1, -2, -5});
    ExpectNear(box.Max(), {1, 4, 3});
    for (const Vertex& v : vertices)
        EXPECT_TRUE(box.Contains(v.position));
    EXPECT_FALSE(box.Contains({0, 4.01f, 0}));

    // A null pointer with no points gives a zero box.
    BoundingBox empty = BoundingBox::CreateFromPoints(nullptr, 0);
    EXPECT_EQ(empty.center, Vector3());
    EXPECT_EQ(empty.extents, Vector3());
}

TEST(BoundingVolumes, Overlaps)
{
    BoundingBox box({0, 0, 0}, {1, 1, 1});
    EXPECT_TRUE(box.Intersects(BoundingSphere({2, 0, 0}, 1)));      // touching a face
    EXPECT_FALSE(box.Intersects(BoundingSphere({2, 2, 0}, 1.4f)));  // near a corner, gap 0.014
    // The nearest box point is (1,1,0), at distance √2 ≈ 1.414 from the center, so 1.4 falls short
    // and 1.5 reaches; this also covers the call made from the sphere side.
    EXPECT_TRUE(BoundingSphere({2, 2, 0}, 1.5f).Intersects(box));
    EXPECT_TRUE(box.Intersects(BoundingBox({2, 0, 0}, {1, 1, 1})));
    // Boxes that meet at x = 1 overlap; moved 0.1 further they leave a gap.
    EXPECT_FALSE(box.Intersects(BoundingBox({2.1f, 0, 0}, {1, 1, 1})));

    BoundingSphere s({0, 0, 0}, 1);
    // The center distance of 3 equals the radius sum 1 + 2, and touching counts.
    EXPECT_TRUE(s.Intersects(BoundingSphere({3, 0, 0}, 2)));
    EXPECT_FALSE(s.Intersects(BoundingSphere({3.01f, 0, 0}, 2)));
    EXPECT_TRUE(s.Contains({0, 1, 0}));
    EXPECT_FALSE(s.Contains({0, 1.01f, 0}));
}

TEST(BoundingSphere, FromPointsEnclosesEveryPoint)
{
    std::vector<std::vector<Vector3>> sets;
    sets.push_back({{3, -4, 5}});
    sets.push_back(
        {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {-1, 1, 1}, {1, 1, 1}});
    sets.push_back({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {10, 0, 0}});
    // A cloud where the first guess from the axis extremes misses points.
    std::vector<Vector3> cloud;
    unsigned seed = 12345;
    // A fixed seed makes the cloud the same on every run; 16 bits above the low 8 map to [-100,
    // 100].
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<float>((seed >> 8) & 0xFFFF) / 65535.0f * 200.0f - 100.0f;
    };
    for (int i = 0; i < 1000; ++i)
        cloud.push_back({next(), next() * 0.1f, next() + 500.0f});
    sets.push_back(cloud);

    for (const std::vector<Vector3>& points : sets) {
        SCOPED_TRACE(points.size());
        BoundingSphere s = BoundingSphere::CreateFromPoints(points.data(), points.size());
        for (const Vector3& p : points)
            EXPECT_TRUE(s.Contains(p)) << p.x << " " << p.y << " " << p.z;
        // Enclosing, but not absurdly large: within the box's circumscribed sphere.
        BoundingBox box = BoundingBox::CreateFromPoints(points.data(), points.size());
        // The extents' length is the half diagonal, which is the radius of the sphere about the
        // box center through its corners; the 1% and 1e-5 allow for float error.
        EXPECT_LE(s.radius, box.extents.Length() * 1.01f + 1e-5f);
    }

    BoundingSphere empty = BoundingSphere::CreateFromPoints(nullptr, 0);
    EXPECT_EQ(empty.radius, 0.0f);
}

TEST(BoundingSphere, FromPointsHonoursTheStride)
{
    struct Vertex {
        Vector3 position;
        Vector3 normal;
    };
    // Normals far away: reading them as positions would blow up the sphere.
    const Vertex vertices[] = {{{-1, 0, 0}, {1000, 0, 0}}, {{1, 0, 0}, {0, 1000, 0}}};
    // With the stride, only (-1,0,0) and (1,0,0) are read, which gives the center at the origin
    // and radius 1.
    BoundingSphere s = BoundingSphere::CreateFromPoints(&vertices[0].position, 2, sizeof(Vertex));
    ExpectNear(s.center, {0, 0, 0});
    EXPECT_NEAR(s.radius, 1.0f, 1e-4f);
}

TEST(WorldBox, APlacedBoxHoldsItsMovedCorners)
{
    // A 2 x 4 x 6 box around (1, 0, 0), doubled, turned a quarter about y and moved.
    const BoundingBox box(Vector3(1, 0, 0), Vector3(1, 2, 3));
    // The left operand applies first. Scale takes x 0..2, y -2..2, z -3..3 to 0..4, -4..4, -6..6.
    // The quarter turn maps (x,y,z) to (z,y,-x), so x spans -6..6 and z spans -4..0. The move
    // shifts x to 4..16.
    const Matrix matrix = Matrix::Scale(2, 2, 2) * Matrix::RotationY(kPi / 2) * Matrix::Translation(10, 0, 0);
    const WorldBox placed = WorldBox::AroundPlaced(box, matrix);
    ExpectNear(placed.min, Vector3(4, -4, -4), 1e-5f);
    ExpectNear(placed.max, Vector3(16, 4, 0), 1e-5f);

    // Empty adds nothing of its own: every bound below comes from the point or the box.
    WorldBox grown = WorldBox::Empty();
    grown.Include(Vector3(1, -2, 3));
    grown.Include(WorldBox{Vector3(0, 0, 0), Vector3(0.5f, 0.5f, 0.5f)});
    ExpectNear(grown.min, Vector3(0, -2, 0));
    ExpectNear(grown.max, Vector3(1, 0.5f, 3));
}

TEST(WorldBox, ASphereReachesTheBoxWhenItsGapsAddUpToNoMoreThanTheRadius)
{
    const WorldBox box{Vector3(0, 0, 0), Vector3(2, 2, 2)};
    struct Case {
        Vector3 center;
        float radius;
        bool reach;
    };
    // The cases match comparing summed squared gaps with the radius squared, touching included:
    // (-3,-3,1) has gaps 3 and 3, giving 18, above 16 but within 4.25² = 18.0625; (1,1,6) has gap
    // 4, giving 16, exactly 4².
    const Case cases[] = {
        {{1, 1, 1}, 0.0f, true},                                 // inside
        {{3, 1, 1}, 1.0f, true},                                 // touching a face counts
        {{3, 1, 1}, 0.999f, false}, {{-3, -3, 1}, 4.0f, false},  // both gaps count: 3 x 3 + 3 x 3 > 16
        {{-3, -3, 1}, 4.25f, true}, {{1, 1, 6}, 4.0f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(box.InReach(c.center, c.radius), c.reach) << c.center.x << " " << c.center.y << " " << c.center.z;
    }
}

TEST(WorldBox, OnlyABoxWhollyBeyondOneSideOfTheViewIsOutsideIt)
{
    // An eye at the origin looking along +z, 90 degrees up and down, square picture: the
    // sides of the view are the planes x = +-z and y = +-z.
    const Matrix viewProjection = Matrix::LookAtLH(Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(0, 1, 0)) *
                                  Matrix::PerspectiveFovLH(kPi / 2.0f, 1.0f, 0.1f, 100.0f);
    struct Case {
        const char* what;
        WorldBox box;
        bool outside;
    };
    // A box is outside only when all its corners lie beyond the same side. "across the right side"
    // spans x 9..12 at z 9..11, so some corners have x < z. The boxes "around the eye" and "from
    // behind to ahead" cross the near plane at z 0.1.
    const Case cases[] = {
        {"ahead", {Vector3(-1, -1, 9), Vector3(1, 1, 11)}, false},
        {"beyond the right side", {Vector3(13, -1, 9), Vector3(14, 1, 11)}, true},
        {"beyond the left side", {Vector3(-14, -1, 9), Vector3(-13, 1, 11)}, true},
        {"above", {Vector3(-1, 13, 9), Vector3(1, 14, 11)}, true},
        {"below", {Vector3(-1, -14, 9), Vector3(1, -13, 11)}, true},
        {"across the right side", {Vector3(9, -1, 9), Vector3(12, 1, 11)}, false},
        {"behind the eye", {Vector3(-1, -1, -11), Vector3(1, 1, -9)}, true},
        // Behind the eye and far to the side, where a divide by w would flip the sides.
        {"behind and to the right", {Vector3(20, -1, -11), Vector3(21, 1, -9)}, true},
        {"around the eye", {Vector3(-1, -1, -1), Vector3(1, 1, 1)}, false},
        {"from behind to ahead", {Vector3(-1, -1, -5), Vector3(1, 1, 5)}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.box.OutsideView(viewProjection), c.outside) << c.what;
    }
}
