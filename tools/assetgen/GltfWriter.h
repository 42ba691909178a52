#pragma once

#include "AssetMath.h"
#include "MeshBuilder.h"

#include <string>
#include <vector>

// Writes one glTF 2.0 model: a text .gltf, an external .bin with the same stem next to it,
// and references to external PNG textures (uris relative to the model's folder).
//
// Everything handed to the writer is in game space (left-handed, Y up, +X right, +Z forward).
// The game's loader mirrors Z, so the writer stores z negated, quaternions as (-x, -y, z, w)
// and triangles with the winding swapped: a model built facing +Z shows its front at glTF -Z
// in the file and at +Z in the game.
//
// Layout rules the game relies on: every node is a root node of scene 0 (the game ignores
// the hierarchy), every mesh primitive is indexed triangles (mode 4) with POSITION, NORMAL and
// TEXCOORD_0, accessors tightly packed, animation times in seconds (the loader multiplies by
// 60 to get frames).
//
// Usage:
//   GltfWriter writer;
//   GltfMaterial body;  body.name = "Body";  body.baseColor = {1, 0.95f, 0.85f, 1};
//   body.baseColorTexture = "Panel.png";
//   int bodyMat = writer.AddMaterial(body);
//   MeshBuilder mesh;  mesh.SetMaterial(bodyMat);  mesh.AddBox({0, 1, 0}, {1, 2, 1});
//   int bodyNode = writer.AddNode("Body", &mesh);                  // mesh copied now
//   int armNode = writer.AddNode("RightArm", &armMesh, {0.6f, 1.5f, 0}, RotX(10));
//   GltfAnimation walk;  walk.name = "Walk";
//   walk.tracks.push_back({armNode, {0, 30, 60}, {...3 translations}, {...3 rotations}, {}});
//   writer.AddAnimation(walk);
//   if (!writer.Write(dataDir + "/Enemy/X/X.gltf")) std::fprintf(stderr, "%s\n", writer.Error().c_str());

struct GltfMaterial {
    std::string name;
    Rgba baseColor{1, 1, 1, 1};
    Vec3 emissive{0, 0, 0};
    float metallic = 0.0f;
    float roughness = 1.0f;
    std::string baseColorTexture;  // uri relative to the model's folder; empty for none
    bool doubleSided = false;
};

// Keys of one node in one animation. Times are in frames (60 per second), ascending.
// Each non-empty value list must have one value per time. Key translation and rotation of
// every node an animation touches: a missing channel snaps the node to the origin in game.
struct GltfNodeTrack {
    int node = 0;
    std::vector<float> times;
    std::vector<Vec3> translations;
    std::vector<Quat> rotations;
    std::vector<Vec3> scales;  // optional
};

struct GltfAnimation {
    std::string name;
    std::vector<GltfNodeTrack> tracks;
};

class GltfWriter {
public:
    int AddMaterial(const GltfMaterial& material);
    // Adds a root node; `mesh` may be null for an empty node (a marker such as "thruster").
    // The mesh is copied, so the builder can be reused afterwards. Returns the node index.
    int AddNode(const std::string& name, const MeshBuilder* mesh, const Vec3& translation = {0, 0, 0},
                const Quat& rotation = Quat{}, const Vec3& scale = {1, 1, 1});
    void AddAnimation(const GltfAnimation& animation);

    int NodeCount() const { return static_cast<int>(nodes.size()); }
    int FindNode(const std::string& name) const;  // -1 when absent

    // Writes `gltfPath` and the .bin beside it, creating missing folders. The output depends
    // only on what was added (fixed number formatting, no time stamps). Returns false and
    // fills Error() on failure (bad input or unwritable file).
    bool Write(const std::string& gltfPath);
    const std::string& Error() const { return error; }

private:
    struct Node {
        std::string name;
        int mesh = -1;
        Vec3 translation;
        Quat rotation;
        Vec3 scale{1, 1, 1};
    };

    std::vector<GltfMaterial> materials;
    std::vector<Node> nodes;
    std::vector<std::vector<MeshBuilder::Primitive>> meshes;
    std::vector<GltfAnimation> animations;
    std::string error;
};
