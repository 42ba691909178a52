/*
 * Gathers world-space triangles from glTF models and measures ray distances to them by testing
 * every triangle. LoadModel caches each path for the life of the process, null results included,
 * so a file that fails to load is tried only once. AppendTriangles transforms each face of each
 * mesh node, and DistanceAlong keeps the smallest hit distance.
 */
#include "game/editor/StageGeometry.h"

#include <map>

#include "framework/math/TriangleTests.h"

std::shared_ptr<RyGLTFModel> StageGeometry::LoadModel(const std::string& path)
{
    static std::map<std::string, std::shared_ptr<RyGLTFModel>> cache;
    auto found = cache.find(path);
    if (found != cache.end()) {
        return found->second;
    }
    std::shared_ptr<RyGLTFModel> model = RyLoadGLTFModel(path);
    cache[path] = model;
    return model;
}

void StageGeometry::AppendTriangles(const RyGLTFModel& model, const Matrix& world, std::vector<Triangle>& out)
{
    for (const RyGLTFNode& node : model.Nodes) {
        if (!node.IsMesh) {
            continue;
        }
        // The node's local transform is applied first, then the placement: local x world.
        const Matrix m = node.LocalTransform * world;
        const std::vector<RyMeshVertex>& v = node.Mesh.Vertices;
        for (const RyMeshFace& f : node.Mesh.Faces) {
            // Faces indexing past the vertex list are skipped instead of read out of range.
            if (f.Index[0] >= v.size() || f.Index[1] >= v.size() || f.Index[2] >= v.size()) {
                continue;
            }
            out.push_back({Vector3::Transform(v[f.Index[0]].Pos, m), Vector3::Transform(v[f.Index[1]].Pos, m),
                           Vector3::Transform(v[f.Index[2]].Pos, m)});
        }
    }
}

float StageGeometry::DistanceAlong(const std::vector<Triangle>& triangles, const Vector3& origin,
                                   const Vector3& direction)
{
    // Stays -1 when no triangle is hit, which callers read as nothing that way.
    float best = -1.0f;
    for (const Triangle& t : triangles) {
        float d = 0.0f;
        if (TriangleTests::Intersects(origin, direction, t.a, t.b, t.c, d) && (best < 0.0f || d < best)) {
            best = d;
        }
    }
    return best;
}
