#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/AnimationData.h"
#include "framework/graphics/RyMaterial.h"
#include "framework/graphics/RyMesh.h"
#include "framework/graphics/RyTextureLookup.h"
#include "framework/math/Matrix.h"

// One node of a loaded model. The file's hierarchy is not kept: Transform is the node's own
// local transform, applied directly before the owning object's world matrix.
struct RyModelNode {
    std::string Name;
    Matrix Transform;
    std::shared_ptr<RyMesh> Mesh;  // null for nodes without a mesh
};

// A glTF model as game objects load and draw it: nodes, materials and animations. Loaded once
// per file and shared; objects that animate keep a copy of Nodes() for their own pose.
class RyModel {
public:
    // False only when the file cannot be parsed; the lists are then empty. Each material's
    // texture is asked of textures (the white texture when it gives none, or without a
    // look-up).
    bool Load(const std::string& path, const RyTextureLookup& textures = nullptr);

    // The first animation whose name matches exactly (case-sensitive), or null.
    std::shared_ptr<AnimationData> FindAnimation(const std::string& name) const;

    const std::vector<RyModelNode>& Nodes() const { return nodes; }
    const std::vector<RyMaterial>& Materials() const { return materials; }
    const std::vector<std::shared_ptr<AnimationData>>& Animations() const { return animations; }

    // The texture file of an image uri: the model's folder followed by the uri with its
    // percent-escapes decoded. Empty (no texture, so white) for an empty or data: uri, an
    // absolute one, or one whose ".." would climb above the top folder of the model's path
    // (the data folder).
    static std::string ResolveTexturePath(const std::string& directoryPrefix, const std::string& uri);

private:
    std::vector<RyModelNode> nodes;
    std::vector<RyMaterial> materials;
    std::vector<std::shared_ptr<AnimationData>> animations;
};
