// Loads every generated character and prop model with the game's loader and checks what
// the game relies on: node and animation names, shared node lists of element pairs, keys
// for every moving node, and placements (feet, muzzles, arms, sword, shield grip).
//
// Index of this file:
// [SECTION] The generated models and look-ups
// [SECTION] Names, meshes and element pairs
// [SECTION] Animation clips
// [SECTION] Placements
#include "GeneratedData.h"

#include "framework/graphics/RyGLTFLoader.h"
#include "framework/math/Matrix.h"
#include "framework/math/Quaternion.h"
#include "framework/math/Vector3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

namespace {

// [SECTION] The generated models and look-ups
struct ModelEntry {
    const char* path;
    std::vector<std::string> nodes;
    std::vector<std::string> animations;
    bool standsOnOrigin;
};

const std::vector<std::string> kPlayerAnims = {"Walk", "WalkEnd", "Jump", "Attack"};
const std::vector<std::string> kWalkerAnims = {"Wait", "Walk", "Attack"};
const std::vector<std::string> kFlyAnims = {"None", "Shoot"};
const std::vector<std::string> kBoss1Anims = {"ShootEnd", "AttackReady", "Attack", "AttackEnd", "Shoot"};
const std::vector<std::string> kBoss2Anims = {"None", "SpinReady", "SpinEnd"};
const std::vector<std::string> kBoss3Anims = {"None",   "Guard",     "GuardEnd", "AttackReady",
                                              "Attack", "AttackEnd", "ShootEnd"};
const std::vector<std::string> kBoss2Arms = {"FrontRightArm", "FrontLeftArm", "BackLeftArm", "BackRightArm"};

const std::vector<ModelEntry>& Models()
{
    static const std::vector<ModelEntry> models = {
        {"Player/PlayerLight/player.gltf", {"thruster"}, kPlayerAnims, true},
        {"Player/PlayerDark/player.gltf", {"thruster"}, kPlayerAnims, true},
        {"Enemy/WalkEnemyLight/WalkEnemy.gltf", {}, kWalkerAnims, true},
        {"Enemy/WalkEnemyDark/WalkEnemy.gltf", {}, kWalkerAnims, true},
        {"Enemy/ShieldEnemyLight/ShieldEnemy.gltf", {"RightArm"}, kWalkerAnims, true},
        {"Enemy/ShieldEnemyDark/ShieldEnemy.gltf", {"RightArm"}, kWalkerAnims, true},
        {"Enemy/FlyEnemyLight/FlyEnemy.gltf", {}, kFlyAnims, false},
        {"Enemy/FlyEnemyDark/FlyEnemy.gltf", {}, kFlyAnims, false},
        {"Boss/Boss1stLight/Boss1st.gltf", {"RightArm", "LeftArm"}, kBoss1Anims, true},
        {"Boss/Boss1stDark/Boss1st.gltf", {"RightArm", "LeftArm"}, kBoss1Anims, true},
        {"Boss/Boss2ndLight/Boss2nd.gltf", kBoss2Arms, kBoss2Anims, true},
        {"Boss/Boss2ndDark/Boss2nd.gltf", kBoss2Arms, kBoss2Anims, true},
        {"Boss/Boss3rdLight/Boss3rd.gltf", {"LeftArm", "Sword"}, kBoss3Anims, true},
        {"Boss/Boss3rdDark/Boss3rd.gltf", {"LeftArm", "Sword"}, kBoss3Anims, true},
        {"Shield/Light/Shield.gltf", {}, {}, false},
        {"Shield/Dark/Shield.gltf", {}, {}, false},
        {"Shield/Boss3rdLight/Shield.gltf", {}, {}, false},
        {"Shield/Boss3rdDark/Shield.gltf", {}, {}, false},
        {"Bullet/SwordLight/Sword.gltf", {}, {}, false},
        {"Bullet/SwordDark/Sword.gltf", {}, {}, false},
        {"Stage/Cannon/Cannon.gltf", {}, {}, true},
        {"Stage/SpinCannon/SpinCannon.gltf", {}, {}, true},
        {"Stage/BossSpinCannon/BossSpinCannon.gltf", {}, {}, true},
        {"Stage/Lift/Lift.gltf", {}, {}, false},
        {"Stage/FloatingBox/FloatingBox.gltf", {}, {}, false},
        {"Stage/Sky/Sky.gltf", {}, {}, false},
    };
    return models;
}

std::shared_ptr<RyGLTFModel> Load(const std::string& relativePath)
{
    return RyLoadGLTFModel(BuiltData() + "/" + relativePath);
}

const RyGLTFNode* FindNode(const RyGLTFModel& model, const std::string& name)
{
    for (const RyGLTFNode& node : model.Nodes) {
        if (node.Name == name)
            return &node;
    }
    return nullptr;
}

int NodeIndex(const RyGLTFModel& model, const std::string& name)
{
    for (size_t i = 0; i < model.Nodes.size(); ++i) {
        if (model.Nodes[i].Name == name)
            return static_cast<int>(i);
    }
    return -1;
}

const GLTFAnimationData* FindAnimation(const RyGLTFModel& model, const std::string& name)
{
    for (const auto& animation : model.Animations) {
        if (animation->Name == name)
            return animation.get();
    }
    return nullptr;
}

Vector3 Row(const Matrix& m, int r)
{
    return Vector3(m(r, 0), m(r, 1), m(r, 2));
}

// The node's transform as the animator writes it from one key of each list.
Matrix PoseAt(const GLTFAnimationData::Node& node, size_t key)
{
    Quaternion q = node.Rotations[std::min(key, node.Rotations.size() - 1)].value;
    Vector3 t = node.Translations[std::min(key, node.Translations.size() - 1)].value;
    Matrix m = Matrix::RotationQuaternion(q);
    m(3, 0) = t.x;
    m(3, 1) = t.y;
    m(3, 2) = t.z;
    return m;
}

const GLTFAnimationData::Node* Track(const GLTFAnimationData& animation, int nodeIndex)
{
    for (const auto& node : animation.Nodes) {
        if (node->NodeOffset == nodeIndex)
            return node.get();
    }
    return nullptr;
}

// Lowest point of all meshes in the rest pose.
float LowestPoint(const RyGLTFModel& model)
{
    float lowest = 1e9f;
    for (const RyGLTFNode& node : model.Nodes) {
        for (const RyMeshVertex& v : node.Mesh.Vertices) {
            lowest = std::min(lowest, Vector3::Transform(v.Pos, node.LocalTransform).y);
        }
    }
    return lowest;
}

}  // namespace

// [SECTION] Names, meshes and element pairs
TEST(GeneratedModels, LoadWithTheirNodesAnimationsAndTextures)
{
    for (const ModelEntry& entry : Models()) {
        SCOPED_TRACE(entry.path);
        auto model = Load(entry.path);
        ASSERT_NE(model, nullptr);
        // Flat hierarchy: every node is a root of scene 0.
        EXPECT_EQ(model->RootNodes.size(), model->Nodes.size());
        for (const RyGLTFNode& node : model->Nodes)
            EXPECT_EQ(node.Parent, -1) << node.Name;
        for (const std::string& name : entry.nodes)
            EXPECT_NE(FindNode(*model, name), nullptr) << name;
        for (const std::string& name : entry.animations)
            EXPECT_NE(FindAnimation(*model, name), nullptr) << name;
        for (const RyGLTFMaterial& material : model->Materials) {
            ASSERT_FALSE(material.BaseColorTexture.empty()) << material.Name;
            std::string folder = std::filesystem::path(BuiltData() + "/" + entry.path).parent_path().string();
            EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/" + material.BaseColorTexture))
                << material.BaseColorTexture;
        }
        if (entry.standsOnOrigin) {
            EXPECT_NEAR(LowestPoint(*model), 0.0f, 0.05f);
        }
    }
}

// Outward normals of unit length, triangles wound the way the loader expects (the geometric
// normal of each face agrees with its vertex normals), and UVs spread out for the dissolve.
TEST(GeneratedModels, MeshesFaceOutwardWithUnitNormalsAndSpreadUvs)
{
    for (const ModelEntry& entry : Models()) {
        SCOPED_TRACE(entry.path);
        auto model = Load(entry.path);
        ASSERT_NE(model, nullptr);
        int meshes = 0;
        for (const RyGLTFNode& node : model->Nodes) {
            if (!node.IsMesh)
                continue;
            ++meshes;
            const auto& vertices = node.Mesh.Vertices;
            ASSERT_FALSE(node.Mesh.Faces.empty()) << node.Name;
            float minU = 1e9f, maxU = -1e9f, minV = 1e9f, maxV = -1e9f;
            for (const RyMeshVertex& v : vertices) {
                EXPECT_NEAR(v.Normal.Length(), 1.0f, 1e-3f);
                minU = std::min(minU, v.UV.x);
                maxU = std::max(maxU, v.UV.x);
                minV = std::min(minV, v.UV.y);
                maxV = std::max(maxV, v.UV.y);
            }
            EXPECT_GT(maxU - minU, 0.5f) << node.Name;
            EXPECT_GT(maxV - minV, 0.5f) << node.Name;
            int wrong = 0;
            for (const RyMeshFace& f : node.Mesh.Faces) {
                const RyMeshVertex& a = vertices[f.Index[0]];
                const RyMeshVertex& b = vertices[f.Index[1]];
                const RyMeshVertex& c = vertices[f.Index[2]];
                Vector3 faceNormal = (b.Pos - a.Pos).Cross(c.Pos - a.Pos);
                Vector3 vertexNormal = a.Normal + b.Normal + c.Normal;
                if (faceNormal.Dot(vertexNormal) <= 0)
                    ++wrong;
            }
            EXPECT_EQ(wrong, 0) << node.Name;
        }
        EXPECT_GT(meshes, 0);
    }
}

TEST(GeneratedModels, ElementPairsShareNodesAndAnimations)
{
    // The table starts with ten Light/Dark pairs (player to sword bullet).
    for (size_t i = 0; i < 20; i += 2) {
        const ModelEntry& lightEntry = Models()[i];
        const ModelEntry& darkEntry = Models()[i + 1];
        SCOPED_TRACE(lightEntry.path);
        auto light = Load(lightEntry.path);
        auto dark = Load(darkEntry.path);
        ASSERT_NE(light, nullptr);
        ASSERT_NE(dark, nullptr);
        ASSERT_EQ(light->Nodes.size(), dark->Nodes.size());
        for (size_t n = 0; n < light->Nodes.size(); ++n)
            EXPECT_EQ(light->Nodes[n].Name, dark->Nodes[n].Name);
        ASSERT_EQ(light->Animations.size(), dark->Animations.size());
        for (size_t a = 0; a < light->Animations.size(); ++a) {
            const auto& la = *light->Animations[a];
            const auto& da = *dark->Animations[a];
            EXPECT_EQ(la.Name, da.Name);
            EXPECT_EQ(la.MaxLength, da.MaxLength);
            ASSERT_EQ(la.Nodes.size(), da.Nodes.size());
            for (size_t n = 0; n < la.Nodes.size(); ++n)
                EXPECT_EQ(la.Nodes[n]->NodeOffset, da.Nodes[n]->NodeOffset);
        }
    }
}

// [SECTION] Animation clips
// A channel left out falls back to the origin in game, and a pose left over from another
// clip would stick: every clip keys the same nodes, each in translation and rotation, with
// neighbouring rotation keys close enough for the game's straight blend.
TEST(GeneratedModels, EveryClipKeysEveryMovingNodeSmoothly)
{
    for (const ModelEntry& entry : Models()) {
        if (entry.animations.empty())
            continue;
        SCOPED_TRACE(entry.path);
        auto model = Load(entry.path);
        ASSERT_NE(model, nullptr);
        std::set<int> moving;
        for (const auto& animation : model->Animations) {
            for (const auto& node : animation->Nodes)
                moving.insert(node->NodeOffset);
        }
        for (const auto& animation : model->Animations) {
            SCOPED_TRACE(animation->Name);
            std::set<int> keyed;
            for (const auto& node : animation->Nodes) {
                keyed.insert(node->NodeOffset);
                ASSERT_FALSE(node->Rotations.empty());
                ASSERT_FALSE(node->Translations.empty());
                for (size_t k = 1; k < node->Rotations.size(); ++k) {
                    const Quaternion& p = node->Rotations[k - 1].value;
                    const Quaternion& q = node->Rotations[k].value;
                    EXPECT_GT(p.x * q.x + p.y * q.y + p.z * q.z + p.w * q.w, 0.9f)
                        << model->Nodes[node->NodeOffset].Name << " key " << k;
                }
            }
            EXPECT_EQ(keyed, moving);
        }
    }
}

TEST(GeneratedModels, ClipsLastLongEnoughForTheirAttacks)
{
    // The enemy shot comes about 59 frames into the attack state; the jump lasts about 60.
    const std::vector<std::pair<std::string, std::string>> clips = {
        {"Enemy/WalkEnemyLight/WalkEnemy.gltf", "Attack"},
        {"Enemy/ShieldEnemyDark/ShieldEnemy.gltf", "Attack"},
        {"Enemy/FlyEnemyLight/FlyEnemy.gltf", "Shoot"},
        {"Player/PlayerLight/player.gltf", "Jump"},
    };
    for (const auto& [path, name] : clips) {
        auto model = Load(path);
        ASSERT_NE(model, nullptr) << path;
        const GLTFAnimationData* clip = FindAnimation(*model, name);
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_GE(clip->MaxLength, 60.0f) << path << " " << name;
    }
}

// [SECTION] Placements
TEST(GeneratedModels, PlacementsMatchWhatTheGameplayAssumes)
{
    auto player = Load("Player/PlayerLight/player.gltf");
    ASSERT_NE(player, nullptr);
    Vector3 thruster = Row(FindNode(*player, "thruster")->LocalTransform, 3);
    EXPECT_LT(thruster.z, -0.2f);  // on the back
    EXPECT_NEAR(thruster.y, 1.0f, 0.3f);

    // The shield enemy's grip is in front of its body and faces forward.
    auto shieldEnemy = Load("Enemy/ShieldEnemyLight/ShieldEnemy.gltf");
    ASSERT_NE(shieldEnemy, nullptr);
    const Matrix& grip = FindNode(*shieldEnemy, "RightArm")->LocalTransform;
    EXPECT_GT(Row(grip, 3).z, 0.4f);
    EXPECT_GT(Row(grip, 2).z, 0.99f);

    // Boss1st's arms hang from the shoulders along -Y.
    auto boss1 = Load("Boss/Boss1stDark/Boss1st.gltf");
    ASSERT_NE(boss1, nullptr);
    for (const char* name : {"RightArm", "LeftArm"}) {
        const Matrix& arm = FindNode(*boss1, name)->LocalTransform;
        Vector3 down = Row(arm, 1) * -1.0f;
        EXPECT_LT(down.y, -0.95f) << name;
        EXPECT_GT(Row(arm, 3).y, 3.0f) << name;
    }
    EXPECT_GT(Row(FindNode(*boss1, "RightArm")->LocalTransform, 3).x, 1.0f);

    // Cannon muzzle at (0, 0.8, 1.0): the barrel's front end.
    auto cannon = Load("Stage/Cannon/Cannon.gltf");
    ASSERT_NE(cannon, nullptr);
    float front = -1e9f;
    for (const RyMeshVertex& v : cannon->Nodes[0].Mesh.Vertices)
        front = std::max(front, v.Pos.z);
    EXPECT_NEAR(front, 1.0f, 0.02f);

    // The sword bullet flies along +Z with its blade ahead of the hilt.
    auto sword = Load("Bullet/SwordLight/Sword.gltf");
    ASSERT_NE(sword, nullptr);
    float tip = -1e9f, tail = 1e9f;
    for (const RyMeshVertex& v : sword->Nodes[0].Mesh.Vertices) {
        tip = std::max(tip, v.Pos.z);
        tail = std::min(tail, v.Pos.z);
    }
    EXPECT_GE(tip, 1.5f);
    EXPECT_LE(tip, 2.0f);
    EXPECT_GT(tail, -0.5f);

    // The sky's mesh is on node 0, the only node the game draws.
    auto sky = Load("Stage/Sky/Sky.gltf");
    ASSERT_NE(sky, nullptr);
    ASSERT_FALSE(sky->Nodes.empty());
    EXPECT_TRUE(sky->Nodes[0].IsMesh);
}

// Volleys leave 3 units along each arm's -Y: horizontal and toward its own diagonal, at
// rest and in the pose held through the spin (the end of "SpinReady").
TEST(GeneratedModels, Boss2ndArmsPointOutwardOnTheirDiagonals)
{
    auto boss = Load("Boss/Boss2ndLight/Boss2nd.gltf");
    ASSERT_NE(boss, nullptr);
    const GLTFAnimationData* spinReady = FindAnimation(*boss, "SpinReady");
    ASSERT_NE(spinReady, nullptr);
    const float signs[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kBoss2Arms[i]);
        int index = NodeIndex(*boss, kBoss2Arms[i]);
        ASSERT_GE(index, 0);
        const GLTFAnimationData::Node* track = Track(*spinReady, index);
        ASSERT_NE(track, nullptr);
        Matrix held = PoseAt(*track, track->Rotations.size() - 1);
        for (const Matrix& m : {boss->Nodes[index].LocalTransform, held}) {
            Vector3 out = Row(m, 1) * -1.0f;
            EXPECT_NEAR(out.y, 0.0f, 0.02f);
            EXPECT_GT(out.x * signs[i][0], 0.6f);
            EXPECT_GT(out.z * signs[i][1], 0.6f);
            Vector3 tip = Row(m, 3) + out * 3.0f;
            EXPECT_NEAR(tip.y, 1.1f, 0.3f);  // volleys cross the player's body
        }
    }
}

// Boss3rd: the shield faces forward from "LeftArm"; the blade runs 5 along the sword's +Z
// and stays above the floor;
// and in every key of every clip the shield grip stays farther from the sword-fan hover
// points than shield radius (2.0) + sword radius (0.5), so the boss's swords miss its shield.
TEST(GeneratedModels, Boss3rdShieldAndSwordStayClearOfTheFan)
{
    auto boss = Load("Boss/Boss3rdDark/Boss3rd.gltf");
    ASSERT_NE(boss, nullptr);
    const Matrix& leftArm = FindNode(*boss, "LeftArm")->LocalTransform;
    EXPECT_GT(Row(leftArm, 2).z, 0.99f);
    const Matrix& sword = FindNode(*boss, "Sword")->LocalTransform;
    Vector3 bladeTip = Row(sword, 3) + Row(sword, 2) * 5.0f;
    EXPECT_GT(bladeTip.z, Row(sword, 3).z + 3.0f);  // points ahead at rest

    // The blade never sinks into the floor in any key.
    int swordIndex = NodeIndex(*boss, "Sword");
    for (const auto& animation : boss->Animations) {
        const GLTFAnimationData::Node* track = Track(*animation, swordIndex);
        ASSERT_NE(track, nullptr) << animation->Name;
        for (size_t k = 0; k < track->Rotations.size(); ++k) {
            Matrix pose = PoseAt(*track, k);
            EXPECT_GT((Row(pose, 3) + Row(pose, 2) * 5.0f).y, -0.2f) << animation->Name << " key " << k;
        }
    }

    int leftIndex = NodeIndex(*boss, "LeftArm");
    std::vector<Vector3> grips = {Row(leftArm, 3)};
    for (const auto& animation : boss->Animations) {
        const GLTFAnimationData::Node* track = Track(*animation, leftIndex);
        ASSERT_NE(track, nullptr) << animation->Name;
        for (const auto& key : track->Translations)
            grips.push_back(key.value);
    }
    for (const Vector3& grip : grips) {
        for (float x : {-4.0f, -2.0f}) {
            for (float y : {0.8f, 1.2f}) {
                EXPECT_GT(Vector3::Distance(grip, Vector3(x, y, -2.0f)), 2.5f);
            }
        }
    }
    // No part of the rest pose reaches the hover points themselves.
    for (const RyGLTFNode& node : boss->Nodes) {
        for (const RyMeshVertex& v : node.Mesh.Vertices) {
            Vector3 p = Vector3::Transform(v.Pos, node.LocalTransform);
            for (float x : {-4.0f, -2.0f, 2.0f, 4.0f})
                EXPECT_GT(Vector3::Distance(p, Vector3(x, 1, -2)), 0.5f);
        }
    }
}
