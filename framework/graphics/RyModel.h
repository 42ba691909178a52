#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/AnimationData.h"
#include "framework/graphics/RyMaterial.h"
#include "framework/graphics/RyMesh.h"
#include "framework/graphics/RyTextureLookup.h"
#include "framework/math/Matrix.h"

// One node of a loaded model. Transform places the node in the model, applied directly
// before the owning object's world matrix: its own local transform times those of the nodes
// above it in the file (the local transform alone for a node without a parent).
struct RyModelNode {
    std::string Name;
    Matrix Transform;
    std::shared_ptr<RyMesh> Mesh;  // null for nodes without a mesh
    Matrix Local;                  // the node's own transform, relative to its parent
    int Parent = -1;               // index of the parent node; -1 for none
};

// A glTF model as game objects load and draw it: nodes, materials and animations. Loaded once
// per file and shared; objects that animate keep a copy of Nodes() for their own pose.
class RyModel {
public:
    // False only when the file cannot be parsed; the lists are then empty. Texture files are
    // asked of textures (the white texture when it gives none, or without a look-up);
    // pictures embedded in the model file are decoded for this model.
    bool Load(const std::string& path, const RyTextureLookup& textures = nullptr);

    // The first animation whose name matches exactly (case-sensitive), or null.
    std::shared_ptr<AnimationData> FindAnimation(const std::string& name) const;

    const std::vector<RyModelNode>& Nodes() const { return nodes; }
    const std::vector<RyMaterial>& Materials() const { return materials; }
    const std::vector<std::shared_ptr<AnimationData>>& Animations() const { return animations; }

    // Sets every node's Transform from its Local and its parents' (after animation changed
    // some Local transforms). Parents that lie outside the list count as none.
    static void PlaceNodes(std::vector<RyModelNode>& nodes);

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
