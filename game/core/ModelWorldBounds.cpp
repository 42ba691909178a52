#include "game/core/ModelWorldBounds.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "framework/graphics/RyMesh.h"
#include "framework/graphics/RyModel.h"

bool ModelWorldBounds::SameBits(const Matrix& a, const Matrix& b)
{
    return std::memcmp(a.m, b.m, sizeof(a.m)) == 0;
}

bool ModelWorldBounds::SameBits(const BoundingBox& a, const BoundingBox& b)
{
    const float left[6] = {a.center.x, a.center.y, a.center.z, a.extents.x, a.extents.y, a.extents.z};
    const float right[6] = {b.center.x, b.center.y, b.center.z, b.extents.x, b.extents.y, b.extents.z};
    return std::memcmp(left, right, sizeof(left)) == 0;
}

bool ModelWorldBounds::Matches(const std::vector<RyModelNode>& nodes, const Matrix& world) const
{
    if (!built || nodes.size() != entries.size() || !SameBits(world, builtWorld)) {
        return false;
    }
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Entry& entry = entries[i];
        const RyMesh* mesh = nodes[i].Mesh.get();
        if (mesh != entry.mesh) {
            return false;
        }
        // The box is compared as well as the mesh: a mesh can be refilled in place.
        if (mesh != nullptr &&
            (!SameBits(nodes[i].Transform, entry.transform) || !SameBits(mesh->GetBoundingBox(), entry.box))) {
            return false;
        }
    }
    return true;
}

void ModelWorldBounds::Refresh(const std::vector<RyModelNode>& nodes, const Matrix& world)
{
    if (Matches(nodes, world)) {
        return;
    }
    ++rebuilds;
    built = true;
    builtWorld = world;
    entries.resize(nodes.size());
    unionUsable = true;
    unionMin = Vector3(FLT_MAX, FLT_MAX, FLT_MAX);
    unionMax = Vector3(-FLT_MAX, -FLT_MAX, -FLT_MAX);
    for (size_t i = 0; i < nodes.size(); ++i) {
        Entry& entry = entries[i];
        entry.mesh = nodes[i].Mesh.get();
        if (entry.mesh == nullptr) {
            continue;
        }
        entry.box = entry.mesh->GetBoundingBox();
        entry.transform = nodes[i].Transform;
        entry.placed = nodes[i].Transform * world;

        // The corners in the order and arithmetic of the sphere-to-mesh test's own box.
        const BoundingBox& box = entry.box;
        const Matrix& matrix = entry.placed;
        Vector3 worldMin(FLT_MAX, FLT_MAX, FLT_MAX);
        Vector3 worldMax(-FLT_MAX, -FLT_MAX, -FLT_MAX);
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 local(box.center.x + ((corner & 1) ? box.extents.x : -box.extents.x),
                                box.center.y + ((corner & 2) ? box.extents.y : -box.extents.y),
                                box.center.z + ((corner & 4) ? box.extents.z : -box.extents.z));
            const Vector3 placedCorner = Vector3::TransformNormal(local, matrix) + matrix.Translation();
            worldMin = Vector3(std::min(worldMin.x, placedCorner.x), std::min(worldMin.y, placedCorner.y),
                               std::min(worldMin.z, placedCorner.z));
            worldMax = Vector3(std::max(worldMax.x, placedCorner.x), std::max(worldMax.y, placedCorner.y),
                               std::max(worldMax.z, placedCorner.z));
        }
        entry.worldMin = worldMin;
        entry.worldMax = worldMax;

        const float sides[6] = {worldMin.x, worldMin.y, worldMin.z, worldMax.x, worldMax.y, worldMax.z};
        for (float side : sides) {
            if (!std::isfinite(side)) {
                unionUsable = false;
            }
        }
        unionMin = Vector3(std::min(unionMin.x, worldMin.x), std::min(unionMin.y, worldMin.y),
                           std::min(unionMin.z, worldMin.z));
        unionMax = Vector3(std::max(unionMax.x, worldMax.x), std::max(unionMax.y, worldMax.y),
                           std::max(unionMax.z, worldMax.z));
    }
}

bool ModelWorldBounds::OutOfReach(const Vector3& center, float radius, const Vector3& lo, const Vector3& hi)
{
    // The sphere-to-mesh test's own reach test, term for term.
    float distanceSquared = 0.0f;
    const float c[3] = {center.x, center.y, center.z};
    const float low[3] = {lo.x, lo.y, lo.z};
    const float high[3] = {hi.x, hi.y, hi.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (c[axis] > high[axis]) {
            distanceSquared += (c[axis] - high[axis]) * (c[axis] - high[axis]);
        } else if (c[axis] < low[axis]) {
            distanceSquared += (c[axis] - low[axis]) * (c[axis] - low[axis]);
        }
    }
    return distanceSquared > radius * radius;
}

bool ModelWorldBounds::MayTouchAny(const Vector3& center, float radius) const
{
    // Every mesh box lies inside the union box, so each of its per-axis gaps to the centre is
    // at least the union's (rounding is monotonic) and so is their sum: out of reach of the
    // union means out of reach of every mesh box.
    if (!unionUsable) {
        return true;
    }
    return !OutOfReach(center, radius, unionMin, unionMax);
}

bool ModelWorldBounds::MayTouchNode(size_t index, const Vector3& center, float radius) const
{
    const Entry& entry = entries[index];
    return !OutOfReach(center, radius, entry.worldMin, entry.worldMax);
}
