#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "framework/graphics/RyHitTest.h"
#include "framework/graphics/RyMesh.h"

namespace {

// A mesh from triangles given as corner triples, faces in the given order.
RyMesh MakeMesh(const std::vector<Vector3>& corners)
{
    std::vector<RyMeshVertex> vertices(corners.size());
    std::vector<RyMeshFace> faces(corners.size() / 3);
    for (size_t i = 0; i < corners.size(); ++i) {
        vertices[i].Pos = corners[i];
        faces[i / 3].Index[i % 3] = static_cast<uint32_t>(i);
    }
    RyMesh mesh;
    mesh.Create(vertices, faces, {{0, 0, static_cast<uint32_t>(faces.size())}});
    return mesh;
}

// A floor square at height y spanning x and z in [-1, 1].
std::vector<Vector3> Floor(float y)
{
    return {Vector3(-1, y, -1), Vector3(-1, y, 1), Vector3(1, y, 1),
            Vector3(-1, y, -1), Vector3(1, y, 1),  Vector3(1, y, -1)};
}

RayResult Untouched()
{
    RayResult result;
    result.distance = 123.0f;
    result.hit = true;
    result.hitPos = Vector3(7, 8, 9);
    return result;
}

void ExpectUntouched(const RayResult& result)
{
    EXPECT_EQ(result.distance, 123.0f);
    EXPECT_TRUE(result.hit);
    EXPECT_EQ(result.hitPos, Vector3(7, 8, 9));
}

}  // namespace

TEST(RayToMesh, HitsAndRangeRules)
{
    // Two floors, the lower one stored first: the nearer (upper) one must win anyway.
    std::vector<Vector3> corners = Floor(-2.0f);
    const std::vector<Vector3> upper = Floor(0.0f);
    corners.insert(corners.end(), upper.begin(), upper.end());
    const RyMesh mesh = MakeMesh(corners);

    RayResult result;
    EXPECT_TRUE(RyRayToMesh(Vector3(0.5f, 3, 0.25f), Vector3(0, -1, 0), 10.0f, mesh, Matrix(), result));
    EXPECT_TRUE(result.hit);
    EXPECT_FLOAT_EQ(result.distance, 3.0f);
    EXPECT_EQ(result.hitPos, Vector3(0.5f, 0, 0.25f));

    // Exactly at the range is not counted; just past it is.
    result = RayResult();
    EXPECT_FALSE(RyRayToMesh(Vector3(0.5f, 3, 0.25f), Vector3(0, -1, 0), 3.0f, mesh, Matrix(), result));
    EXPECT_FALSE(result.hit);
    EXPECT_EQ(result.distance, FLT_MAX);
    EXPECT_TRUE(RyRayToMesh(Vector3(0.5f, 3, 0.25f), Vector3(0, -1, 0), 3.001f, mesh, Matrix(), result));

    // An origin lying on a triangle hits it at distance 0.
    result = RayResult();
    EXPECT_TRUE(RyRayToMesh(Vector3(0.25f, 0, 0.5f), Vector3(0, -1, 0), 1.0f, mesh, Matrix(), result));
    EXPECT_FLOAT_EQ(result.distance, 0.0f);

    // A ray running inside the plane of the triangles never hits them.
    result = RayResult();
    const RyMesh single = MakeMesh(upper);
    EXPECT_FALSE(RyRayToMesh(Vector3(-3, 0, 0.2f), Vector3(1, 0, 0), 10.0f, single, Matrix(), result));

    // A direction that need not be of unit length: distances are in multiples of it.
    result = RayResult();
    EXPECT_TRUE(RyRayToMesh(Vector3(0.5f, 3, 0.25f), Vector3(0, -2, 0), 10.0f, mesh, Matrix(), result));
    EXPECT_FLOAT_EQ(result.distance, 1.5f);
    EXPECT_EQ(result.hitPos, Vector3(0.5f, 0, 0.25f));

    // Triangles are two-sided: from below the ray hits the lower floor's back face.
    result = RayResult();
    EXPECT_TRUE(RyRayToMesh(Vector3(0.5f, -5, 0.25f), Vector3(0, 1, 0), 10.0f, mesh, Matrix(), result));
    EXPECT_FLOAT_EQ(result.distance, 3.0f);
}

TEST(RayToMesh, BoxPreTestRejectionsLeaveTheResultUntouched)
{
    const RyMesh mesh = MakeMesh(Floor(0.0f));

    // Pointing away from the box.
    RayResult result = Untouched();
    EXPECT_FALSE(RyRayToMesh(Vector3(0, 3, 0), Vector3(0, 1, 0), 10.0f, mesh, Matrix(), result));
    ExpectUntouched(result);

    // The box is entered beyond the range.
    result = Untouched();
    EXPECT_FALSE(RyRayToMesh(Vector3(0, 3, 0), Vector3(0, -1, 0), 2.0f, mesh, Matrix(), result));
    ExpectUntouched(result);

    // The floor's box has no thickness: a level ray just above it is outside the Y slab.
    result = Untouched();
    EXPECT_FALSE(RyRayToMesh(Vector3(-3, 0.001f, 0.2f), Vector3(1, 0, 0), 10.0f, mesh, Matrix(), result));
    ExpectUntouched(result);

    // A direction component of at most 1e-20 counts as parallel: the origin is outside the
    // Y slab, so the ray is rejected though it slopes down onto the floor's plane at z = 0.5.
    result = Untouched();
    EXPECT_FALSE(RyRayToMesh(Vector3(0.5f, 1e-21f, -0.5f), Vector3(0, -1e-21f, 1), 1e30f, mesh, Matrix(), result));
    ExpectUntouched(result);

    // Passing the box but missing every triangle writes "no hit".
    const RyMesh corner = MakeMesh({Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 0)});
    result = Untouched();
    EXPECT_FALSE(RyRayToMesh(Vector3(0.9f, 1, 0.9f), Vector3(0, -1, 0), 10.0f, corner, Matrix(), result));
    EXPECT_FALSE(result.hit);
    EXPECT_EQ(result.distance, FLT_MAX);
    EXPECT_EQ(result.hitPos, Vector3(7, 8, 9));
}

TEST(RayToMesh, PlacedMeshesGiveWorldDistances)
{
    const RyMesh mesh = MakeMesh(Floor(1.0f));
    // Scaled by 2 and moved up 1: the floor lies at world height 3.
    const Matrix world = Matrix::Scale(2) * Matrix::Translation(0, 1, 0);
    RayResult result;
    EXPECT_TRUE(RyRayToMesh(Vector3(1.5f, 10, 1.5f), Vector3(0, -1, 0), 100.0f, mesh, world, result));
    EXPECT_NEAR(result.distance, 7.0f, 1e-5f);
    EXPECT_NEAR(result.hitPos.y, 3.0f, 1e-5f);
    // The range is in world units too: 7 is out of a range of 7.
    result = RayResult();
    EXPECT_FALSE(RyRayToMesh(Vector3(1.5f, 10, 1.5f), Vector3(0, -1, 0), 6.99f, mesh, world, result));
    // Outside the scaled floor (|x| > 2) misses.
    result = RayResult();
    EXPECT_FALSE(RyRayToMesh(Vector3(2.5f, 10, 0), Vector3(0, -1, 0), 100.0f, mesh, world, result));
}

TEST(RayToMesh, SingularMatrixNeverHits)
{
    const RyMesh mesh = MakeMesh(Floor(0.0f));
    RayResult result = Untouched();
    EXPECT_FALSE(RyRayToMesh(Vector3(0, 3, 0), Vector3(0, -1, 0), 10.0f, mesh, Matrix::Scale(0), result));
    ExpectUntouched(result);
    EXPECT_FALSE(RyRayToMesh(Vector3(0, 3, 0), Vector3(0, -1, 0), 10.0f, mesh, Matrix::Scale(1, 0, 1), result));
    ExpectUntouched(result);
}

TEST(SphereToMesh, TouchingAndPushing)
{
    const RyMesh floor = MakeMesh(Floor(0.0f));
    Vector3 pushed(9, 9, 9);

    // Far away: the broad phase rejects it and the output is untouched.
    EXPECT_FALSE(RySphereToMesh(Vector3(0, 5, 0), 1.0f, floor, Matrix(), pushed));
    EXPECT_EQ(pushed, Vector3(9, 9, 9));

    // Inside the box but not touching a triangle (a thin floor mesh: no such place here, so
    // use a corner triangle and a centre above its missing half).
    const RyMesh corner = MakeMesh({Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 0)});
    EXPECT_FALSE(RySphereToMesh(Vector3(0.9f, 0.1f, 0.9f), 0.2f, corner, Matrix(), pushed));
    EXPECT_EQ(pushed, Vector3(9, 9, 9));

    // Exactly touching (distance = radius): touched, pushed by 0.
    EXPECT_TRUE(RySphereToMesh(Vector3(0.25f, 0.5f, 0.25f), 0.5f, floor, Matrix(), pushed));
    EXPECT_EQ(pushed, Vector3(0.25f, 0.5f, 0.25f));

    // Sunk 0.25 into the floor: pushed up to rest on it.
    EXPECT_TRUE(RySphereToMesh(Vector3(0.25f, 0.25f, 0.25f), 0.5f, floor, Matrix(), pushed));
    EXPECT_NEAR(pushed.y, 0.5f, 1e-6f);
    EXPECT_NEAR(pushed.x, 0.25f, 1e-6f);

    // A centre on a triangle is touching but has no direction to go: not moved.
    const std::vector<Vector3> corners = Floor(0.0f);
    const RyMesh half = MakeMesh({corners[0], corners[1], corners[2]});
    pushed = Vector3(9, 9, 9);
    EXPECT_TRUE(RySphereToMesh(Vector3(0.25f, 0, 0.5f), 0.5f, half, Matrix(), pushed));
    EXPECT_EQ(pushed, Vector3(0.25f, 0, 0.5f));
    for (float v : {pushed.x, pushed.y, pushed.z}) {
        EXPECT_TRUE(std::isfinite(v));
    }
}

TEST(SphereToMesh, InsideCornerIsPushedFaceByFaceInWorldSpace)
{
    // Two walls meeting at x = 0 and z = 0: a wall in the plane x = 0 (stored first) and one
    // in the plane z = 0, both spanning y in [0, 2].
    const RyMesh walls = MakeMesh({Vector3(0, 0, 0), Vector3(0, 2, 0), Vector3(0, 2, 2), Vector3(0, 0, 0),
                                   Vector3(0, 2, 2), Vector3(0, 0, 2), Vector3(0, 0, 0), Vector3(2, 2, 0),
                                   Vector3(0, 2, 0), Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(2, 2, 0)});
    // Placed 10 units along X in the world.
    const Matrix world = Matrix::Translation(10, 0, 0);
    Vector3 pushed;
    ASSERT_TRUE(RySphereToMesh(Vector3(10.3f, 1.0f, 0.4f), 0.5f, walls, world, pushed));
    // Out of the first wall to x = 0.5, then out of the second to z = 0.5, back in the world.
    EXPECT_NEAR(pushed.x, 10.5f, 1e-5f);
    EXPECT_NEAR(pushed.y, 1.0f, 1e-5f);
    EXPECT_NEAR(pushed.z, 0.5f, 1e-5f);

    // The same triangle stored twice: the second copy finds the sphere already resting on it
    // and adds nothing (pushing both from the start would lift it twice as far).
    const RyMesh doubled = MakeMesh({Vector3(-1, 0, -1), Vector3(-1, 0, 1), Vector3(1, 0, 1), Vector3(-1, 0, -1),
                                     Vector3(-1, 0, 1), Vector3(1, 0, 1)});
    ASSERT_TRUE(RySphereToMesh(Vector3(-0.5f, 0.25f, 0.5f), 0.5f, doubled, Matrix(), pushed));
    EXPECT_NEAR(pushed.y, 0.5f, 1e-6f);
}

TEST(SphereToMesh, ScaledMeshPushesInWorldUnits)
{
    const RyMesh floor = MakeMesh(Floor(0.0f));
    // The floor stretched 4 times along Y does not change it (it is flat); scale X/Z by 2 and
    // lift it by 1: a sphere of radius 1 at height 1.5 sinks 0.5 into it.
    const Matrix world = Matrix::Scale(2, 4, 2) * Matrix::Translation(0, 1, 0);
    Vector3 pushed;
    ASSERT_TRUE(RySphereToMesh(Vector3(1, 1.5f, 1), 1.0f, floor, world, pushed));
    EXPECT_NEAR(pushed.y, 2.0f, 1e-5f);
    EXPECT_NEAR(pushed.x, 1.0f, 1e-5f);
}

TEST(SphereToMesh, SingularMatrixNeverTouches)
{
    const RyMesh floor = MakeMesh(Floor(0.0f));
    for (const Matrix& m : {Matrix::Scale(0), Matrix::Scale(1, 0, 1), Matrix::Scale(0, 1, 1)}) {
        Vector3 pushed(9, 9, 9);
        EXPECT_FALSE(RySphereToMesh(Vector3(0, 0.1f, 0), 1.0f, floor, m, pushed));
        EXPECT_EQ(pushed, Vector3(9, 9, 9));
    }
}

TEST(HitTests, FacesOutsideThePositionsAreSkipped)
{
    // Faces handed to Create by code rather than the loader may be wrong; they are skipped.
    std::vector<RyMeshVertex> vertices(3);
    vertices[1].Pos = Vector3(1, 0, 0);
    vertices[2].Pos = Vector3(0, 0, 1);
    std::vector<RyMeshFace> faces(2);
    faces[0].Index[0] = 0;
    faces[0].Index[1] = 7;
    faces[0].Index[2] = 1;
    faces[1].Index[0] = 0;
    faces[1].Index[1] = 2;
    faces[1].Index[2] = 1;
    RyMesh mesh;
    mesh.Create(vertices, faces, {});
    RayResult result;
    EXPECT_TRUE(RyRayToMesh(Vector3(0.2f, 1, 0.2f), Vector3(0, -1, 0), 5.0f, mesh, Matrix(), result));
    Vector3 pushed;
    EXPECT_TRUE(RySphereToMesh(Vector3(0.2f, 0.1f, 0.2f), 0.5f, mesh, Matrix(), pushed));
}
