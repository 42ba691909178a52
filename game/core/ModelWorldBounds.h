#pragma once

#include <cstddef>
#include <vector>

#include "framework/math/BoundingBox.h"
#include "framework/math/Matrix.h"
#include "framework/math/Vector3.h"
#include "framework/math/WorldBox.h"

class RyMesh;
struct RyModelNode;

// The world-aligned boxes of a posed model's meshes, kept between calls: characters bump into
// every other character's meshes each frame, and working out each placed box again for every
// sphere was most of a crowded frame. The boxes are the very ones the sphere-to-mesh test
// builds (WorldBox::AroundPlaced on the same matrices), so rejecting a sphere here rejects
// nothing that test would have let through.
class ModelWorldBounds {
public:
    // Brings the boxes up to date with the nodes and the world matrix. Only a change in
    // either (compared bit for bit: a matrix written with equal values is no change) costs a
    // rebuild, so it is safe to call before every test.
    void Refresh(const std::vector<RyModelNode>& nodes, const Matrix& world);

    // False when the sphere is out of reach of every mesh's box: the sphere-to-mesh test
    // would then touch none of them.
    bool MayTouchAny(const Vector3& center, float radius) const;
    // False when the sphere is out of reach of the box of node `index` (one with a mesh).
    bool MayTouchNode(size_t index, const Vector3& center, float radius) const;
    // The node's mesh placed in the world: node transform times world matrix.
    const Matrix& NodeMatrix(size_t index) const { return entries[index].placed; }

    size_t RebuildCount() const { return rebuilds; }

private:
    struct Entry {
        const RyMesh* mesh = nullptr;  // null: the node has nothing to collide with
        BoundingBox box;               // the mesh's own box when it was placed
        Matrix transform;              // the node's transform when it was placed
        Matrix placed;
        WorldBox world;
    };

    bool Matches(const std::vector<RyModelNode>& nodes, const Matrix& world) const;
    static bool SameBits(const Matrix& a, const Matrix& b);
    static bool SameBits(const BoundingBox& a, const BoundingBox& b);

    bool built = false;
    Matrix builtWorld;
    std::vector<Entry> entries;
    // The box around every mesh box; unusable when a box has a non-finite side (the
    // per-mesh test then decides alone).
    bool unionUsable = false;
    WorldBox unionBox;
    size_t rebuilds = 0;
};
