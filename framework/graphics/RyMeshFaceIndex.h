#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/graphics/RyMeshVertex.h"
#include "framework/math/Vector3.h"

// A bounding-volume tree over a mesh's faces, in the mesh's own space, so that the ray and
// sphere tests skip faces far from the query instead of visiting all of them. It only ever
// rules out faces that cannot be touched: every box is enlarged by a margin well beyond
// rounding, a ray is tested as a whole line (so errors in the hit distance cannot matter),
// and the faces that remain are tested by the same arithmetic as without the tree. Small
// meshes get no tree (Empty) and are tested face by face.
class RyMeshFaceIndex {
public:
    // Meshes with fewer faces are not worth a tree.
    static constexpr size_t kMinFaces = 64;
    static constexpr uint32_t kLeafFaces = 8;

    // Replaces the tree. Faces with an index past the positions are left out (the tests skip
    // them anyway).
    void Build(const std::vector<Vector3>& positions, const std::vector<RyMeshFace>& faces);
    void Clear();
    bool Empty() const { return nodes.empty(); }

    // Calls visit(faceIndex) for every face whose box the line origin + s * direction (any s)
    // passes through, in no particular order.
    template <typename Visit>
    void ForEachFaceNearLine(const Vector3& origin, const Vector3& direction, Visit visit) const
    {
        uint32_t stack[kMaxDepth];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const Node& node = nodes[stack[--top]];
            if (!LineMeetsBox(origin, direction, node)) {
                continue;
            }
            if (node.count > 0) {
                for (uint32_t i = 0; i < node.count; ++i) {
                    visit(order[node.first + i]);
                }
            } else {
                stack[top++] = node.first;
                stack[top++] = node.first + 1;
            }
        }
    }

    // Writes the faces whose box lies within distance of point into out, in ascending face
    // order, and returns how many there are; returns a number above capacity (out then holds
    // no useful list) when they do not fit.
    size_t FacesNearPoint(const Vector3& point, float distance, uint32_t* out, size_t capacity) const;

private:
    // Deep enough for any tree of up to 2^40 faces built by halving.
    static constexpr int kMaxDepth = 96;

    struct Node {
        float lo[3];
        float hi[3];
        uint32_t first = 0;  // leaf: first entry of order; inner: index of the first child
        uint32_t count = 0;  // faces of a leaf, 0 for an inner node
    };

    void BuildNode(uint32_t self, uint32_t begin, uint32_t end, int depth, const std::vector<Vector3>& centroids,
                   const std::vector<float>& faceBoxes);
    static bool LineMeetsBox(const Vector3& origin, const Vector3& direction, const Node& node);

    std::vector<Node> nodes;
    std::vector<uint32_t> order;
};
