#pragma once

#include <cstdint>
#include <vector>

#include "framework/graphics/RyGpuBuffer.h"
#include "framework/graphics/RyMaterial.h"
#include "framework/graphics/RyMeshFaceIndex.h"
#include "framework/graphics/RyMeshVertex.h"
#include "framework/math/BoundingBox.h"
#include "framework/math/BoundingSphere.h"
#include "framework/math/Vector3.h"

// A drawable triangle mesh. Positions and faces are kept on the CPU as well, for the ray and
// sphere tests; they are kept even when the GPU buffers cannot be made (no GL context), so
// collision and animation work without a display.
class RyMesh {
public:
    RyMesh() = default;
    RyMesh(const RyMesh&) = delete;
    RyMesh& operator=(const RyMesh&) = delete;
    RyMesh(RyMesh&&) = default;
    RyMesh& operator=(RyMesh&&) = default;

    // Replaces any previous contents. Returns true even when a GPU buffer could not be made.
    bool Create(const std::vector<RyMeshVertex>& vertices, const std::vector<RyMeshFace>& faces,
                const std::vector<RyMeshSubset>& subsets);
    // Vertex buffer at slot 0 (stride 36), 32-bit index buffer, triangle list.
    void Bind() const;
    // Draws one subset with whatever shader and material are bound; nothing for an index past
    // the subset list or an empty subset.
    void DrawSubset(int subsetIndex) const;
    // Draws every subset that has faces, in order, with whatever shader is bound (Bind the
    // mesh first). Before each, prepare(material) gets the subset's material
    // (RyMaterial::ForSubset, so possibly null) to bind what the shader reads of it.
    template <typename Prepare>
    void DrawSubsets(const std::vector<RyMaterial>& materials, Prepare&& prepare) const
    {
        for (size_t i = 0; i < subsets.size(); ++i) {
            if (subsets[i].FaceCount == 0)
                continue;
            prepare(RyMaterial::ForSubset(materials, subsets[i].MaterialNo));
            DrawSubset(static_cast<int>(i));
        }
    }
    void Release();

    const std::vector<RyMeshSubset>& Subsets() const { return subsets; }
    const std::vector<Vector3>& Positions() const { return positions; }
    const std::vector<RyMeshFace>& Faces() const { return faces; }
    // The tree over the faces that the ray and sphere tests use on large meshes.
    const RyMeshFaceIndex& FaceIndex() const { return faceIndex; }
    const BoundingBox& GetBoundingBox() const { return boundingBox; }
    const BoundingSphere& GetBoundingSphere() const { return boundingSphere; }
    const RyGpuBuffer& VertexBuffer() const { return vertexBuffer; }
    const RyGpuBuffer& IndexBuffer() const { return indexBuffer; }

private:
    RyGpuBuffer vertexBuffer;
    RyGpuBuffer indexBuffer;
    std::vector<RyMeshSubset> subsets;
    BoundingBox boundingBox{Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f)};
    BoundingSphere boundingSphere{Vector3(0.0f, 0.0f, 0.0f), 1.0f};
    std::vector<Vector3> positions;
    std::vector<RyMeshFace> faces;
    RyMeshFaceIndex faceIndex;
};
