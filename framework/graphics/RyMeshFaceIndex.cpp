/*
 * Builds and queries a tree of axis-aligned boxes over a mesh's triangles. Build computes each
 * face's box and centre. BuildNode then splits the face list recursively at the median centre
 * along its widest axis, reordering order in place so that each leaf owns a contiguous run of it.
 * Nodes live in one vector with children in adjacent pairs. Both queries walk the nodes with a
 * fixed-size stack and skip any node whose box cannot meet the line or lie within the distance.
 */
#include "framework/graphics/RyMeshFaceIndex.h"

#include <algorithm>
#include <cmath>

namespace {
// How much every box grows: far more than the rounding of the per-face tests, far less than
// any face the game uses.
float Margin(float lo, float hi)
{
    // The margin grows with the box's size and its distance from the origin: lo -2 and hi 2 give
    // 0.001 * 8 + 0.00001 = 0.00801. The constant term gives even a flat box some thickness.
    return 1e-3f * (std::fabs(lo) + std::fabs(hi) + (hi - lo)) + 1e-5f;
}
}  // namespace

void RyMeshFaceIndex::Clear()
{
    nodes.clear();
    order.clear();
}

void RyMeshFaceIndex::Build(const std::vector<Vector3>& positions, const std::vector<RyMeshFace>& faces)
{
    Clear();
    // Below kMinFaces no tree is built. The upper limit keeps face numbers, and node numbers that
    // can reach about twice the face count, within 32 bits.
    if (faces.size() < kMinFaces || faces.size() > UINT32_MAX / 2) {
        return;
    }
    std::vector<Vector3> centroids(faces.size());
    // Six floats per face: the three minima, then the three maxima.
    std::vector<float> faceBoxes(faces.size() * 6);
    for (uint32_t f = 0; f < faces.size(); ++f) {
        const RyMeshFace& face = faces[f];
        if (face.Index[0] >= positions.size() || face.Index[1] >= positions.size() ||
            face.Index[2] >= positions.size()) {
            // A skipped face never enters order, so no leaf lists it.
            continue;
        }
        const Vector3& a = positions[face.Index[0]];
        const Vector3& b = positions[face.Index[1]];
        const Vector3& c = positions[face.Index[2]];
        const float p[3][3] = {{a.x, a.y, a.z}, {b.x, b.y, b.z}, {c.x, c.y, c.z}};
        for (int axis = 0; axis < 3; ++axis) {
            faceBoxes[f * 6 + axis] = std::min({p[0][axis], p[1][axis], p[2][axis]});
            faceBoxes[f * 6 + 3 + axis] = std::max({p[0][axis], p[1][axis], p[2][axis]});
        }
        centroids[f] = (a + b + c) / 3.0f;
        order.push_back(f);
    }
    if (order.empty()) {
        return;
    }
    // This is only a size estimate. BuildNode addresses nodes by index because emplace_back may
    // still move them.
    nodes.reserve(4 * order.size() / kLeafFaces + 1);
    nodes.emplace_back();
    // The root is node 0 and covers all of order.
    BuildNode(0, 0, static_cast<uint32_t>(order.size()), 0, centroids, faceBoxes);
    // Leaves list their faces in stored order, so that a leaf is read front to back.
    for (const Node& node : nodes) {
        if (node.count > 0) {
            std::sort(order.begin() + node.first, order.begin() + node.first + node.count);
        }
    }
}

void RyMeshFaceIndex::BuildNode(uint32_t self, uint32_t begin, uint32_t end, int depth,
                                const std::vector<Vector3>& centroids, const std::vector<float>& faceBoxes)
{
    float lo[3] = {INFINITY, INFINITY, INFINITY};
    float hi[3] = {-INFINITY, -INFINITY, -INFINITY};
    float centreLo[3] = {INFINITY, INFINITY, INFINITY};
    float centreHi[3] = {-INFINITY, -INFINITY, -INFINITY};
    for (uint32_t i = begin; i < end; ++i) {
        const uint32_t f = order[i];
        const float centre[3] = {centroids[f].x, centroids[f].y, centroids[f].z};
        for (int axis = 0; axis < 3; ++axis) {
            lo[axis] = std::min(lo[axis], faceBoxes[f * 6 + axis]);
            hi[axis] = std::max(hi[axis], faceBoxes[f * 6 + 3 + axis]);
            centreLo[axis] = std::min(centreLo[axis], centre[axis]);
            centreHi[axis] = std::max(centreHi[axis], centre[axis]);
        }
    }
    // The stored box is the union of the face boxes, not of the centres, so every face of the node
    // lies inside it.
    for (int axis = 0; axis < 3; ++axis) {
        const float margin = Margin(lo[axis], hi[axis]);
        nodes[self].lo[axis] = lo[axis] - margin;
        nodes[self].hi[axis] = hi[axis] + margin;
    }

    // The split runs along the axis where the centres spread widest.
    int axis = 0;
    for (int a = 1; a < 3; ++a) {
        if (centreHi[a] - centreLo[a] > centreHi[axis] - centreLo[axis]) {
            axis = a;
        }
    }
    // Faces whose centres coincide (or with non-finite positions) are not split further; the
    // depth limit keeps the traversal stack in bounds.
    if (end - begin <= kLeafFaces || !(centreHi[axis] - centreLo[axis] > 0.0f) || depth + 2 >= kMaxDepth) {
        nodes[self].first = begin;
        nodes[self].count = end - begin;
        return;
    }
    // Median split: a run from 0 to 20 gives halves 0 to 10 and 10 to 20.
    const uint32_t middle = begin + (end - begin) / 2;
    auto key = [&](uint32_t f) { return axis == 0 ? centroids[f].x : (axis == 1 ? centroids[f].y : centroids[f].z); };
    // Ties on the key are broken by face number, so which faces land on each side does not depend
    // on how nth_element orders equal keys.
    std::nth_element(order.begin() + begin, order.begin() + middle, order.begin() + end,
                     [&](uint32_t x, uint32_t y) { return key(x) < key(y) || (key(x) == key(y) && x < y); });
    // The two children of a node sit side by side.
    const uint32_t firstChild = static_cast<uint32_t>(nodes.size());
    // first now names the children instead of faces, and count 0 marks an inner node.
    nodes[self].first = firstChild;
    nodes[self].count = 0;
    nodes.emplace_back();
    nodes.emplace_back();
    // Both children are added before either is built, because the recursion appends further nodes
    // after them.
    BuildNode(firstChild, begin, middle, depth + 1, centroids, faceBoxes);
    BuildNode(firstChild + 1, middle, end, depth + 1, centroids, faceBoxes);
}

bool RyMeshFaceIndex::LineMeetsBox(const Vector3& origin, const Vector3& direction, const Node& node)
{
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    float entry = -INFINITY;
    float exit = INFINITY;
    for (int axis = 0; axis < 3; ++axis) {
        // A line parallel to this slab meets the box only if its origin already lies within the
        // slab.
        if (d[axis] == 0.0f) {
            if (!(o[axis] >= node.lo[axis] && o[axis] <= node.hi[axis])) {
                return false;
            }
            continue;
        }
        const float t1 = (node.lo[axis] - o[axis]) / d[axis];
        const float t2 = (node.hi[axis] - o[axis]) / d[axis];
        // A non-finite line is never pruned: the face tests decide alone.
        if (std::isnan(t1) || std::isnan(t2)) {
            return true;
        }
        // Entry and exit are not clamped to s >= 0, so crossings behind the origin count too,
        // which makes this a test of the whole line.
        entry = std::max(entry, std::min(t1, t2));
        exit = std::min(exit, std::max(t1, t2));
    }
    // Example: for a box with x from 0 to 1, origin x -1 and direction x 1 give the range 1 to 2
    // on that axis. The line meets the box only if that range overlaps the other axes' ranges.
    return entry <= exit;
}

size_t RyMeshFaceIndex::FacesNearPoint(const Vector3& point, float distance, uint32_t* out, size_t capacity) const
{
    if (nodes.empty()) {
        return 0;
    }
    const float p[3] = {point.x, point.y, point.z};
    // Distances are compared squared, so no square root is needed.
    const float limit = distance * distance;
    size_t count = 0;
    uint32_t stack[kMaxDepth];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& node = nodes[stack[--top]];
        float squared = 0.0f;
        // Squared distance from the point to the box, with no contribution from an axis where the
        // point lies within the box's range.
        for (int axis = 0; axis < 3; ++axis) {
            if (p[axis] < node.lo[axis]) {
                squared += (node.lo[axis] - p[axis]) * (node.lo[axis] - p[axis]);
            } else if (p[axis] > node.hi[axis]) {
                squared += (p[axis] - node.hi[axis]) * (p[axis] - node.hi[axis]);
            }
        }
        // Not "> limit" alone: a NaN point prunes nothing.
        if (squared > limit) {
            continue;
        }
        if (node.count > 0) {
            for (uint32_t i = 0; i < node.count; ++i) {
                // Counting goes on past capacity so that the caller learns how large out must be.
                if (count < capacity) {
                    out[count] = order[node.first + i];
                }
                ++count;
            }
        } else {
            stack[top++] = node.first;
            stack[top++] = node.first + 1;
        }
    }
    // The list is sorted only when it is complete; leaves otherwise deliver faces in stack order.
    if (count <= capacity) {
        std::sort(out, out + count);
    }
    return count;
}
