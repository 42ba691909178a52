/*
 * Checks that ray and sphere tests on a large mesh, which go through a tree over its faces, give
 * bit-for-bit the same answers as the every-face versions. MakeClutter builds one mesh from a
 * seeded generator: a 288-triangle floor grid, four wall triangles, 300 random triangles and two
 * degenerate faces, 594 faces in all. ExpectSameRay and ExpectSameSphere run both versions from
 * identical starting outputs and assert equal results. Each test seeds its own mt19937, so the
 * mesh and every query repeat from run to run.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <vector>

#include "framework/graphics/RyHitTest.h"
#include "framework/graphics/RyMesh.h"
#include "framework/math/Matrix.h"

// Large meshes are tested through a tree over their faces; the answers must be exactly those
// of visiting every face.

namespace {

// A floor grid plus a soup of overlapping triangles of every size and slant, walls that meet
// in inside corners, and a few degenerate faces, in a fixed order.
RyMesh MakeClutter(std::mt19937& random)
{
    std::vector<RyMeshVertex> vertices;
    std::vector<RyMeshFace> faces;
    auto add = [&](const Vector3& a, const Vector3& b, const Vector3& c) {
        // Index of the first of the three vertices about to be pushed; every face gets three
        // vertices of its own and none are shared.
        const uint32_t base = static_cast<uint32_t>(vertices.size());
        for (const Vector3& p : {a, b, c}) {
            RyMeshVertex vertex;
            vertex.Pos = p;
            vertices.push_back(vertex);
        }
        faces.push_back(RyMeshFace{{base, base + 1, base + 2}});
    };
    // Cells run from -6 to 5 on both axes with two triangles each: 12 x 12 x 2 = 288 faces
    // covering x and z in [-6, 6] at height 0.
    for (int z = -6; z < 6; ++z) {
        for (int x = -6; x < 6; ++x) {
            const float fx = float(x);
            const float fz = float(z);
            add(Vector3(fx, 0, fz), Vector3(fx, 0, fz + 1), Vector3(fx + 1, 0, fz + 1));
            add(Vector3(fx, 0, fz), Vector3(fx + 1, 0, fz + 1), Vector3(fx + 1, 0, fz));
        }
    }
    // Two walls meeting in a corner, each split in two so the corner is pushed from repeatedly.
    add(Vector3(-3, 0, 2), Vector3(-3, 3, 2), Vector3(3, 3, 2));
    add(Vector3(-3, 0, 2), Vector3(3, 3, 2), Vector3(3, 0, 2));
    // The second wall lies in the plane x = 3 from z = -3 to 2, so it meets the first wall along
    // the edge at (3, y, 2).
    add(Vector3(3, 0, -3), Vector3(3, 3, -3), Vector3(3, 3, 2));
    add(Vector3(3, 0, -3), Vector3(3, 3, 2), Vector3(3, 0, 2));
    std::uniform_real_distribution<float> place(-6.0f, 6.0f);
    std::uniform_real_distribution<float> size(-1.5f, 1.5f);
    for (int i = 0; i < 300; ++i) {
        // Heights come out in [-1, 5] (place -6 gives -3 + 2 = -1), so some random triangles cross
        // the floor.
        const Vector3 a(place(random), place(random) * 0.5f + 2.0f, place(random));
        // Each corner offset is up to 1.5 along every axis, giving small to mid-sized triangles at
        // any slant.
        add(a, a + Vector3(size(random), size(random), size(random)),
            a + Vector3(size(random), size(random), size(random)));
    }
    // Zero-area faces must also produce the same answer on both paths.
    add(Vector3(1, 1, 1), Vector3(1, 1, 1), Vector3(1, 1, 1));  // a point
    add(Vector3(0, 1, 0), Vector3(1, 2, 1), Vector3(2, 3, 2));  // a line
    RyMesh mesh;
    // A single subset spanning all 594 faces.
    mesh.Create(vertices, faces, {{0, 0, static_cast<uint32_t>(faces.size())}});
    return mesh;
}

void ExpectSameRay(const RyMesh& mesh, const Matrix& matrix, const Vector3& origin, const Vector3& direction,
                   float range)
{
    // Both results start as a hit at distance -1 at (7, 8, 9), so a path that leaves the output
    // untouched and one that writes "no hit" would not compare equal.
    RayResult indexed{-1.0f, true, Vector3(7, 8, 9)};
    RayResult every = indexed;
    const bool a = RyRayToMesh(origin, direction, range, mesh, matrix, indexed);
    const bool b = RyRayToMeshAllFaces(origin, direction, range, mesh, matrix, every);
    ASSERT_EQ(a, b);
    ASSERT_EQ(indexed.hit, every.hit);
    // Bit for bit, not nearly.
    ASSERT_EQ(indexed.distance, every.distance);
    ASSERT_EQ(indexed.hitPos, every.hitPos);
}

void ExpectSameSphere(const RyMesh& mesh, const Matrix& matrix, const Vector3& center, float radius)
{
    // The same sentinel for spheres, so an unchanged output on one path and a written one on the
    // other shows up.
    Vector3 indexed(7, 8, 9);
    Vector3 every(7, 8, 9);
    const bool a = RySphereToMesh(center, radius, mesh, matrix, indexed);
    const bool b = RySphereToMeshAllFaces(center, radius, mesh, matrix, every);
    ASSERT_EQ(a, b);
    ASSERT_EQ(indexed, every);
}

}  // namespace

TEST(MeshFaceIndex, OnlyLargeMeshesGetATreeAndReleaseDropsIt)
{
    std::mt19937 random(1);
    RyMesh large = MakeClutter(random);
    // The clutter mesh is large enough to get a tree, and Release empties it.
    EXPECT_FALSE(large.FaceIndex().Empty());
    large.Release();
    EXPECT_TRUE(large.FaceIndex().Empty());

    std::vector<RyMeshVertex> vertices(3);
    vertices[1].Pos = Vector3(0, 0, 1);
    vertices[2].Pos = Vector3(1, 0, 0);
    RyMesh small;
    // A one-face mesh gets no tree.
    small.Create(vertices, {RyMeshFace{{0, 1, 2}}}, {{0, 0, 1}});
    EXPECT_TRUE(small.FaceIndex().Empty());
}

TEST(MeshFaceIndex, RaysGiveExactlyTheEveryFaceAnswer)
{
    std::mt19937 random(2);
    const RyMesh mesh = MakeClutter(random);
    // Non-uniform scale, rotations and translations, so the tree is also exercised on placed
    // meshes.
    const Matrix matrices[] = {
        Matrix::Identity(),
        Matrix::Scale(2.0f, 0.5f, 1.5f) * Matrix::RotationY(0.7f) * Matrix::Translation(3, -1, 2),
        Matrix::RotationX(0.3f) * Matrix::RotationZ(-1.1f) * Matrix::Translation(-10, 4, 0),
    };
    std::uniform_real_distribution<float> place(-9.0f, 9.0f);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    // Ranges start at 0, so near-zero ranges are covered as well.
    std::uniform_real_distribution<float> range(0.0f, 25.0f);
    for (const Matrix& matrix : matrices) {
        for (int i = 0; i < 3000; ++i) {
            const Vector3 origin =
                Vector3::Transform(Vector3(place(random), place(random) * 0.5f + 1.5f, place(random)), matrix);
            Vector3 direction(unit(random), unit(random), unit(random));
            // Of every five rays, one points straight down, one is level, one is nearly level and
            // not of unit length, and two are fully random.
            switch (i % 5) {
            case 0: direction = Vector3(0, -1, 0); break;                         // ground probe
            case 1: direction.y = 0.0f; break;                                    // along the floor
            case 2: direction = Vector3(direction.x * 3.0f, 1e-7f, 0.0f); break;  // grazing, not unit
            default: break;
            }
            ExpectSameRay(mesh, matrix, origin, direction, range(random));
        }
        // On the floor's plane exactly, and from a vertex.
        ExpectSameRay(mesh, matrix, Vector3::Transform(Vector3(-5.5f, 0, 0.25f), matrix),
                      Vector3::TransformNormal(Vector3(1, 0, 0), matrix), 30.0f);
        // Starting on a shared vertex of the floor grid.
        ExpectSameRay(mesh, matrix, Vector3::Transform(Vector3(1, 0, 1), matrix), Vector3(0, -1, 0), 1.0f);
        // A zero direction must give the same answer on both paths.
        ExpectSameRay(mesh, matrix, Vector3::Transform(Vector3(1, 3, 1), matrix), Vector3(0, 0, 0), 10.0f);
    }
}

TEST(MeshFaceIndex, SpherePushesGiveExactlyTheEveryFaceAnswer)
{
    std::mt19937 random(3);
    const RyMesh mesh = MakeClutter(random);
    const Matrix matrices[] = {
        Matrix::Identity(),
        Matrix::Scale(2.0f, 0.5f, 1.5f) * Matrix::RotationY(0.7f) * Matrix::Translation(3, -1, 2),
        Matrix::Scale(0.25f) * Matrix::RotationX(0.4f),
    };
    std::uniform_real_distribution<float> place(-7.0f, 7.0f);
    std::uniform_real_distribution<float> radius(0.05f, 2.5f);
    for (const Matrix& matrix : matrices) {
        for (int i = 0; i < 3000; ++i) {
            const Vector3 local(place(random), place(random) * 0.4f + 1.0f, place(random));
            // Now and then a sphere so large that it takes in most of the mesh.
            const float r = i % 97 == 0 ? 12.0f : radius(random);
            ExpectSameSphere(mesh, matrix, Vector3::Transform(local, matrix), r);
        }
        // Pressed into the inside corner of the two walls, and sunk below the floor.
        ExpectSameSphere(mesh, matrix, Vector3::Transform(Vector3(2.6f, 1.0f, 1.6f), matrix), 0.8f);
        ExpectSameSphere(mesh, matrix, Vector3::Transform(Vector3(0.3f, -0.5f, 0.3f), matrix), 0.8f);
        // Zero and negative radii must also agree.
        ExpectSameSphere(mesh, matrix, Vector3::Transform(Vector3(1, 1, 1), matrix), 0.0f);
        ExpectSameSphere(mesh, matrix, Vector3::Transform(Vector3(1, 1, 1), matrix), -0.5f);
    }
}
