/*
 * Builds fixtures for the character tests: a glTF writer that turns a list of boxes into one mesh
 * and one node per box sharing a single binary buffer, a scene reset that clears input and drains
 * any pending scene change, and a helper that places a tagged object with a loaded model. The
 * paths returned by WriteBoxModel feed AddBlock, which registers the object with the scene
 * singleton that ResetScene empties between tests.
 */
#include "CharacterTestSupport.h"

#include <cstdint>
#include <cstring>
#include <fstream>

#include <nlohmann/json.hpp>

#include "framework/platform/RyKeyState.h"
#include "game/core/ModelComponent.h"
#include "game/core/ResourceFactory.h"
#include "game/core/SceneManager.h"
#include "tests/support/KeyEvents.h"

std::string WriteBoxModel(const ScratchFolder& folder, const std::string& name, const std::vector<TestBox>& boxes)
{
    using nlohmann::json;
    // Corner i has x from bit 0, y from bit 1, z from bit 2.
    const uint16_t indices[36] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                  2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    // Every box appends to this one buffer, each adding 96 bytes of positions and 72 bytes of
    // indices, so box b's positions start at byte 168 * b.
    std::vector<uint8_t> bin;
    json bufferViews = json::array();
    json accessors = json::array();
    json meshes = json::array();
    json nodes = json::array();
    json sceneNodes = json::array();
    for (size_t b = 0; b < boxes.size(); ++b) {
        const Vector3& h = boxes[b].half;
        float positions[24];
        for (int i = 0; i < 8; ++i) {
            // For example, corner 5 (bits 101) lands at (+h.x, -h.y, +h.z), which matches the
            // corner numbering the index table uses.
            positions[i * 3 + 0] = (i & 1) ? h.x : -h.x;
            positions[i * 3 + 1] = (i & 2) ? h.y : -h.y;
            positions[i * 3 + 2] = (i & 4) ? h.z : -h.z;
        }
        const size_t positionOffset = bin.size();
        bin.resize(bin.size() + sizeof(positions));
        std::memcpy(bin.data() + positionOffset, positions, sizeof(positions));
        const size_t indexOffset = bin.size();
        bin.resize(bin.size() + sizeof(indices));
        std::memcpy(bin.data() + indexOffset, indices, sizeof(indices));

        // Views and accessors come in pairs for each box, positions then indices, so the index
        // view and accessor always sit one past the ones recorded here.
        const size_t view = bufferViews.size();
        bufferViews.push_back({{"buffer", 0}, {"byteOffset", positionOffset}, {"byteLength", sizeof(positions)}});
        bufferViews.push_back({{"buffer", 0}, {"byteOffset", indexOffset}, {"byteLength", sizeof(indices)}});
        const size_t accessor = accessors.size();
        // 5126 is glTF's float component type, and glTF requires min and max on a POSITION
        // accessor.
        accessors.push_back({{"bufferView", view},
                             {"componentType", 5126},
                             {"count", 8},
                             {"type", "VEC3"},
                             {"min", {-h.x, -h.y, -h.z}},
                             {"max", {h.x, h.y, h.z}}});
        // 5123 is glTF's unsigned short type, matching the uint16_t indices, and mode 4 below is a
        // triangle list.
        accessors.push_back({{"bufferView", view + 1}, {"componentType", 5123}, {"count", 36}, {"type", "SCALAR"}});
        meshes.push_back(
            {{"primitives",
              json::array({{{"attributes", {{"POSITION", accessor}}}, {"indices", accessor + 1}, {"mode", 4}}})}});
        // glTF is right-handed: the loader mirrors z, so the file holds -z.
        const Vector3& c = boxes[b].center;
        nodes.push_back({{"name", boxes[b].name}, {"mesh", b}, {"translation", {c.x, c.y, -c.z}}});
        sceneNodes.push_back(b);
    }
    // The buffer uri is the bare file name, so the .bin and the .gltf must stay in the same
    // folder.
    std::ofstream(folder.File(name + ".bin"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bin.data()), static_cast<std::streamsize>(bin.size()));
    json doc = {
        {"asset", {{"version", "2.0"}}},
        {"scene", 0},
        {"scenes", json::array({{{"nodes", sceneNodes}}})},
        {"nodes", nodes},
        {"meshes", meshes},
        {"buffers", json::array({{{"uri", name + ".bin"}, {"byteLength", bin.size()}}})},
        {"bufferViews", bufferViews},
        {"accessors", accessors},
    };
    return folder.Write(name + ".gltf", doc.dump());
}

void ResetScene()
{
    RyKeyState::GetInstance().Reset();
    support::ClearInput();
    SceneManager& scene = SceneManager::GetInstance();
    // Updates run until no change is pending and the fade is fully clear. The 1000-frame cap keeps
    // a fade that never finishes from hanging the test.
    for (int frame = 0; frame < 1000 && (scene.IsChangeRequested() || scene.GetFadeAlpha() > 0.0f); ++frame) {
        scene.Update();
    }
    scene.LoadScene("");
}

std::shared_ptr<GameObject> AddBlock(const std::string& modelPath, const Vector3& position, uint32_t tag)
{
    auto block = std::make_shared<GameObject>();
    block->modelComponent->SetModel(ResourceFactory::GetInstance().GetModel(modelPath));
    block->tag = tag;
    block->worldMatrix = Matrix::Translation(position);
    // With both transforms set equal, the block starts with no frame-to-frame motion.
    block->prevWorldMatrix = block->worldMatrix;
    SceneManager::GetInstance().AddObject(block);
    return block;
}
