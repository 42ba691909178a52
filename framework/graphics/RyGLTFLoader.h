#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/RyAnimationKey.h"
#include "framework/graphics/RyMeshVertex.h"
#include "framework/math/Matrix.h"

// What the glTF loader hands to RyModel::Load: everything already mirrored into our
// left-handed convention (glTF is right-handed; we flip Z).

struct RyGLTFMaterial {
    std::string Name;
    std::string AlphaMode = "OPAQUE";
    float AlphaCutoff = 0.5f;
    bool DoubleSided = false;
    std::string BaseColorTexture;  // image uri as written in the file; empty for none
    // The encoded picture of the base colour texture when the file holds it (a data: uri or
    // a buffer view); null otherwise. Materials showing the same image share it.
    std::shared_ptr<const std::vector<uint8_t>> BaseColorImage;
    float BaseColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    std::string MetallicRoughnessTexture;
    float Metallic = 1.0f;
    float Roughness = 1.0f;
    std::string EmissiveTexture;
    float Emissive[3] = {0.0f, 0.0f, 0.0f};
    std::string NormalTexture;
    std::string OcclusionTexture;
};

struct RyGLTFMesh {
    std::vector<RyMeshVertex> Vertices;
    std::vector<RyMeshFace> Faces;
    std::vector<RyMeshSubset> Subsets;
};

struct RyGLTFNode {
    std::string Name;
    std::vector<int> Children;  // only indices that name another existing node
    int Parent = -1;            // never part of a cycle: the link that would close one is cut
    Matrix LocalTransform;
    Matrix WorldTransform;  // LocalTransform times the parent's WorldTransform, for every node
    bool IsMesh = false;
    RyGLTFMesh Mesh;
};

struct GLTFAnimationData {
    struct Node {
        int NodeOffset = 0;
        std::vector<RyQuaternionKey> Rotations;
        std::vector<RyVector3Key> Scales;
        std::vector<RyVector3Key> Translations;
    };

    std::string Name;
    float MaxLength = 0.0f;                    // frames
    std::vector<std::shared_ptr<Node>> Nodes;  // ascending NodeOffset
};

struct RyGLTFModel {
    RyGLTFModel() = default;
    // RootNodes point into Nodes, so a copy would point into the original.
    RyGLTFModel(const RyGLTFModel&) = delete;
    RyGLTFModel& operator=(const RyGLTFModel&) = delete;

    std::vector<RyGLTFNode> Nodes;
    std::vector<RyGLTFNode*> RootNodes;     // the nodes of scene 0; empty without scenes
    std::vector<RyGLTFMaterial> Materials;  // never empty: a default material stands in
    std::vector<std::shared_ptr<GLTFAnimationData>> Animations;
};

// Reads a .glb (exactly that lower-case extension) or text glTF file. Returns null when
// the file cannot be parsed. Broken parts of a parsed file (accessors past their buffer,
// indices past the vertex count, dangling node or material references, short arrays) are
// left out with a "Warn:" line on standard output; the rest of the model still loads.
std::shared_ptr<RyGLTFModel> RyLoadGLTFModel(const std::string& path);
