/*
 * Builds a mesh from vertex, face and subset lists. It uploads them as GPU buffers, keeps
 * positions and faces for CPU tests, computes the bounding box and sphere, and builds the face
 * tree. Bind must come before DrawSubset, which issues one indexed draw for a subset's faces.
 */
#include "framework/graphics/RyMesh.h"

#include <algorithm>

#include "framework/gpu/RyGpuContext.h"
#include "framework/graphics/RyGraphicsDevice.h"

bool RyMesh::Create(const std::vector<RyMeshVertex>& newVertices, const std::vector<RyMeshFace>& newFaces,
                    const std::vector<RyMeshSubset>& newSubsets)
{
    Release();
    // An empty vertex list keeps the unit box and sphere at the origin.
    boundingBox = BoundingBox(Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f));
    boundingSphere = BoundingSphere(Vector3(0.0f, 0.0f, 0.0f), 1.0f);
    subsets = newSubsets;
    if (!newVertices.empty()) {
        const uint64_t byteSize = uint64_t(sizeof(RyMeshVertex)) * newVertices.size();
        // A size past 32 bits skips the GPU buffer, but the CPU copies below are still made.
        if (byteSize <= UINT32_MAX) {
            vertexBuffer.Create(RyBind::VertexBuffer, static_cast<uint32_t>(byteSize), RyUsage::Default,
                                newVertices.data());
        }
        positions.reserve(newVertices.size());
        for (const RyMeshVertex& vertex : newVertices) {
            positions.push_back(vertex.Pos);
        }
        Vector3 minimum = positions[0];
        Vector3 maximum = positions[0];
        for (const Vector3& p : positions) {
            minimum = Vector3(std::min(minimum.x, p.x), std::min(minimum.y, p.y), std::min(minimum.z, p.z));
            maximum = Vector3(std::max(maximum.x, p.x), std::max(maximum.y, p.y), std::max(maximum.z, p.z));
        }
        // Centre and half-extents from the extremes: x from -1 to 3 gives centre 1 and extent 2.
        boundingBox = BoundingBox((maximum + minimum) * 0.5f, (maximum - minimum) * 0.5f);
        boundingSphere = BoundingSphere::CreateFromPoints(positions.data(), positions.size());
    }
    if (!newFaces.empty()) {
        const uint64_t byteSize = uint64_t(sizeof(RyMeshFace)) * newFaces.size();
        if (byteSize <= UINT32_MAX) {
            indexBuffer.Create(RyBind::IndexBuffer, static_cast<uint32_t>(byteSize), RyUsage::Default, newFaces.data());
        }
        faces = newFaces;
    }
    // Runs even with no faces, in which case Build leaves the tree empty.
    faceIndex.Build(positions, faces);
    return true;
}

void RyMesh::Bind() const
{
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();
    context.SetVertexBuffer(vertexBuffer.Buffer(), sizeof(RyMeshVertex), 0);
    context.SetIndexBuffer(indexBuffer.Buffer(), RyFormat::R32_UINT, 0);
    context.SetTopology(RyTopology::TriangleList);
}

void RyMesh::DrawSubset(int subsetIndex) const
{
    if (subsetIndex < 0 || static_cast<size_t>(subsetIndex) >= subsets.size()) {
        return;
    }
    const RyMeshSubset& subset = subsets[subsetIndex];
    // A subset reaching past the faces would make the GPU fetch outside the index buffer.
    if (subset.FaceCount == 0 || uint64_t(subset.FaceStart) + subset.FaceCount > faces.size()) {
        return;
    }
    // Three indices per face: FaceStart 10 with FaceCount 4 draws 12 indices starting at index 30.
    RyGraphicsDevice::GetInstance().Context().DrawIndexed(subset.FaceCount * 3, subset.FaceStart * 3);
}

void RyMesh::Release()
{
    vertexBuffer.Release();
    indexBuffer.Release();
    subsets.clear();
    positions.clear();
    faces.clear();
    faceIndex.Clear();
}
