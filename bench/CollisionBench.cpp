/*
 * Builds a rolling height-field ground mesh, places it in the world with a fixed transform, and
 * compares the indexed ray and sphere tests with their every-face versions. Run first checks that
 * both give identical answers on seeded queries, then times each test, prints one BENCH line with
 * the triangle count and nanoseconds per call, and returns false when any answer differed.
 */
#include "bench/CollisionBench.h"

#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "framework/graphics/RyHitTest.h"
#include "framework/graphics/RyMesh.h"
#include "framework/math/Matrix.h"

namespace {
using Clock = std::chrono::steady_clock;

// Used both for the mesh and for placing queries, so every query starts at the ground's true
// height.
float GroundHeight(float x, float z)
{
    return 1.5f * std::sin(x * 0.31f) * std::cos(z * 0.17f) + 0.4f * std::sin(z * 1.3f);
}

void BuildGround(RyMesh& mesh)
{
    // n cells per side need (n + 1) squared vertices and 2 n squared triangles: n = 100 gives
    // 10,201 and 20,000.
    const int n = CollisionBench::kGrid;
    std::vector<RyMeshVertex> vertices;
    vertices.reserve((n + 1) * (n + 1));
    for (int z = 0; z <= n; ++z) {
        for (int x = 0; x <= n; ++x) {
            RyMeshVertex vertex;
            vertex.Pos = Vector3(static_cast<float>(x), GroundHeight(float(x), float(z)), static_cast<float>(z));
            vertex.Normal = Vector3(0.0f, 1.0f, 0.0f);
            vertices.push_back(vertex);
        }
    }
    std::vector<RyMeshFace> faces;
    faces.reserve(2 * n * n);
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            // The cell's corner at (x, z); row is the index step from one z line to the next.
            const uint32_t i = static_cast<uint32_t>(z * (n + 1) + x);
            const uint32_t row = static_cast<uint32_t>(n + 1);
            // Two triangles per cell, sharing the diagonal from i + row to i + 1.
            faces.push_back(RyMeshFace{{i, i + row, i + 1}});
            faces.push_back(RyMeshFace{{i + 1, i + row, i + row + 1}});
        }
    }
    // One subset covering every face, starting at face 0.
    std::vector<RyMeshSubset> subsets{RyMeshSubset{0, 0, static_cast<uint32_t>(faces.size())}};
    mesh.Create(vertices, faces, subsets);
}

struct RayQuery {
    Vector3 origin;
    Vector3 direction;
    float range;
};

struct SphereQuery {
    Vector3 center;
    float radius;
};

template <typename Call>
double NanosecondsPerCall(int count, int repeats, Call call)
{
    const Clock::time_point start = Clock::now();
    for (int r = 0; r < repeats; ++r) {
        for (int i = 0; i < count; ++i) {
            call(i);
        }
    }
    // Total elapsed time over every call: 2000 queries repeated 20 times divide by 40,000.
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / (double(count) * repeats);
}
}  // namespace

bool CollisionBench::Run()
{
    RyMesh mesh;
    BuildGround(mesh);
    // The grid's own space runs 0..100; in the world it is centred on the origin and turned.
    const Matrix matrix =
        Matrix::Translation(-50.0f, 0.0f, -50.0f) * Matrix::RotationY(0.3f) * Matrix::Translation(2.0f, -1.0f, 3.0f);

    // Queries the way characters make them: ground probes straight down, short wall probes
    // sideways, and body spheres around the ground, spread over the whole grid.
    std::mt19937 random(2024);
    // Keeps query points at least 2 units inside the grid's 0..100 extent.
    std::uniform_real_distribution<float> across(2.0f, 98.0f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    constexpr int kQueries = 2000;
    std::vector<RayQuery> rays;
    std::vector<SphereQuery> spheres;
    for (int i = 0; i < kQueries; ++i) {
        const float x = across(random);
        const float z = across(random);
        const Vector3 place = Vector3::Transform(Vector3(x, GroundHeight(x, z), z), matrix);
        // Even queries probe down from 3 above the ground over 6 units, reaching 3 below; odd ones
        // probe sideways from 0.5 above over 2 units in a random direction.
        if (i % 2 == 0) {
            rays.push_back(RayQuery{place + Vector3(0.0f, 3.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), 6.0f});
        } else {
            const float angle = unit(random) * 6.2831853f;
            rays.push_back(
                RayQuery{place + Vector3(0.0f, 0.5f, 0.0f), Vector3(std::cos(angle), 0.0f, std::sin(angle)), 2.0f});
        }
        // Sphere centres lie between 0.2 below and 1.0 above the ground, radius 0.8.
        spheres.push_back(SphereQuery{place + Vector3(0.0f, unit(random) * 1.2f - 0.2f, 0.0f), 0.8f});
    }

    // Both versions must give the same answers, bit for bit.
    int mismatches = 0;
    for (const RayQuery& q : rays) {
        // Both results start identical, so fields a test leaves alone still compare equal.
        RayResult a{FLT_MAX, false, Vector3()};
        RayResult b{FLT_MAX, false, Vector3()};
        const bool hitA = RyRayToMesh(q.origin, q.direction, q.range, mesh, matrix, a);
        const bool hitB = RyRayToMeshAllFaces(q.origin, q.direction, q.range, mesh, matrix, b);
        // Exact float comparison, as the results must agree bit for bit.
        if (hitA != hitB || a.distance != b.distance || a.hit != b.hit || !(a.hitPos == b.hitPos)) {
            ++mismatches;
        }
    }
    for (const SphereQuery& q : spheres) {
        Vector3 a;
        Vector3 b;
        const bool hitA = RySphereToMesh(q.center, q.radius, mesh, matrix, a);
        const bool hitB = RySphereToMeshAllFaces(q.center, q.radius, mesh, matrix, b);
        if (hitA != hitB || !(a == b)) {
            ++mismatches;
        }
    }

    // Writing each result into a volatile keeps the timed calls from being optimised away.
    volatile int sink = 0;
    auto ray = [&](int i) {
        RayResult result{FLT_MAX, false, Vector3()};
        sink = sink + RyRayToMesh(rays[i].origin, rays[i].direction, rays[i].range, mesh, matrix, result);
    };
    auto rayAll = [&](int i) {
        RayResult result{FLT_MAX, false, Vector3()};
        sink = sink + RyRayToMeshAllFaces(rays[i].origin, rays[i].direction, rays[i].range, mesh, matrix, result);
    };
    auto sphere = [&](int i) {
        Vector3 pushed;
        sink = sink + RySphereToMesh(spheres[i].center, spheres[i].radius, mesh, matrix, pushed);
    };
    auto sphereAll = [&](int i) {
        Vector3 pushed;
        sink = sink + RySphereToMeshAllFaces(spheres[i].center, spheres[i].radius, mesh, matrix, pushed);
    };
    const double rayNs = NanosecondsPerCall(kQueries, 20, ray);
    const double sphereNs = NanosecondsPerCall(kQueries, 20, sphere);
    // The every-face tests run on a quarter of the queries once: 500 calls rather than 40,000.
    const double rayAllNs = NanosecondsPerCall(kQueries / 4, 1, rayAll);
    const double sphereAllNs = NanosecondsPerCall(kQueries / 4, 1, sphereAll);

    std::printf(
        "BENCH collision tris=%zu ray_ns=%.1f sphere_ns=%.1f bruteforce_ray_ns=%.1f bruteforce_sphere_ns=%.1f\n",
        mesh.Faces().size(), rayNs, sphereNs, rayAllNs, sphereAllNs);
    std::fflush(stdout);
    if (mismatches != 0) {
        std::fprintf(stderr, "collision: %d of %d queries differ between the indexed and the every-face tests\n",
                     mismatches, 2 * kQueries);
    }
    return mismatches == 0;
}
