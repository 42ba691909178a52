#include "game/core/ModelWorldBounds.h"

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
    unionBox = WorldBox::Empty();
    for (size_t i = 0; i < nodes.size(); ++i) {
        Entry& entry = entries[i];
        entry.mesh = nodes[i].Mesh.get();
        if (entry.mesh == nullptr) {
            continue;
        }
        entry.box = entry.mesh->GetBoundingBox();
        entry.transform = nodes[i].Transform;
        entry.placed = nodes[i].Transform * world;

        // The very box the sphere-to-mesh test builds for itself.
        entry.world = WorldBox::AroundPlaced(entry.box, entry.placed);
        const Vector3& lo = entry.world.min;
        const Vector3& hi = entry.world.max;
        const float sides[6] = {lo.x, lo.y, lo.z, hi.x, hi.y, hi.z};
        for (float side : sides) {
            if (!std::isfinite(side)) {
                unionUsable = false;
            }
        }
        unionBox.Include(entry.world);
    }
}

bool ModelWorldBounds::MayTouchAny(const Vector3& center, float radius) const
{
    // Every mesh box lies inside the union box, so each of its per-axis gaps to the centre is
    // at least the union's (rounding is monotonic) and so is their sum: out of reach of the
    // union means out of reach of every mesh box.
    if (!unionUsable) {
        return true;
    }
    return unionBox.InReach(center, radius);
}

bool ModelWorldBounds::MayTouchNode(size_t index, const Vector3& center, float radius) const
{
    return entries[index].world.InReach(center, radius);
}
