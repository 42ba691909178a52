// RyModel built from small glTF files: texture paths resolved safely through the texture
// cache, nodes, materials and mesh bounds, failed loads, animation look-up, and models that
// play their animations with every node placed by its parents.
#include <gtest/gtest.h>

#include <cmath>

#include "GltfFixture.h"
#include "framework/graphics/RyAnimator.h"
#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyModel.h"
#include "framework/graphics/RyTexture.h"

using nlohmann::json;

namespace {

// Stands in for the game's texture cache: records every request and answers from a table.
class FakeTextures {
public:
    RyTextureLookup Lookup()
    {
        return [this](const std::string& path) {
            requests.push_back(path);
            auto found = known.find(path);
            return found == known.end() ? nullptr : found->second;
        };
    }

    std::vector<std::string> requests;
    std::map<std::string, std::shared_ptr<RyTexture>> known;
};

bool LoadQuietly(RyModel& model, const std::string& path, const RyTextureLookup& textures = nullptr)
{
    testing::internal::CaptureStdout();
    const bool loaded = model.Load(path, textures);
    testing::internal::GetCapturedStdout();
    return loaded;
}

}  // namespace

TEST(Model, TexturePathsAreResolvedSafely)
{
    struct Case {
        const char* prefix;
        const char* uri;
        const char* expected;  // empty = no texture
    };
    const Case cases[] = {
        {"Data/Player/PlayerLight/", "skin.png", "Data/Player/PlayerLight/skin.png"},
        {"Data/Player/PlayerLight/", "my%20skin.png", "Data/Player/PlayerLight/my skin.png"},
        {"Data/Player/PlayerLight/", "../../Texture/a.png", "Data/Player/PlayerLight/../../Texture/a.png"},
        {"Data/Player/PlayerLight/", "../../../secret.png", ""},
        {"Data/Player/PlayerLight/", "%2e%2e/%2E%2E/%2e%2e/secret.png", ""},
        {"Data/Player/PlayerLight/", "..\\..\\..\\secret.png", ""},
        {"Data/Player/PlayerLight/", "sub/../../../../x.png", ""},
        {"Data/Player/PlayerLight/", "/etc/passwd", ""},
        {"Data/Player/PlayerLight/", "%2Fetc/passwd", ""},
        {"Data/Player/PlayerLight/", "C:/Windows/x.png", ""},
        {"Data/Player/PlayerLight/", "file:///etc/passwd", ""},
        {"Data/Player/PlayerLight/", "data:image/png;base64,iVBORw0KGgo=", ""},
        {"Data/Player/PlayerLight/", "bad%zzescape.png", ""},
        {"Data/Player/PlayerLight/", "cut%2", ""},
        {"Data/Player/PlayerLight/", "nul%00.png", ""},
        {"Data/Player/PlayerLight/", "", ""},
        {"", "model.png", "model.png"},
        {"", "../x.png", ""},
        {"Data/", "./a/./b.png", "Data/./a/./b.png"},
        {"Data\\Enemy\\", "..\\e.png", "Data\\Enemy\\..\\e.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RyModel::ResolveTexturePath(c.prefix, c.uri), c.expected) << c.prefix << " + " << c.uri;
    }
}

TEST(Model, LoadBuildsNodesMaterialsAndTexturesThroughTheCache)
{
    GltfFixture fixture;
    fixture.doc["images"] = {{{"uri", "skin%20a.png"}}, {{"uri", "missing.png"}}, {{"uri", "../../../../../../x.png"}}};
    fixture.doc["textures"] = {{{"source", 0}}, {{"source", 1}}, {{"source", 2}}};
    fixture.AddMaterial({{"name", "Body"},
                         {"pbrMetallicRoughness",
                          {{"baseColorFactor", {0.5, 0.25, 1, 0.75}},
                           {"baseColorTexture", {{"index", 0}}},
                           {"metallicFactor", 0.5},
                           {"roughnessFactor", 0.25}}},
                         {"emissiveTexture", {{"index", 0}}},
                         {"emissiveFactor", {1, 1, 1}}});
    fixture.AddMaterial({{"name", "Missing"}, {"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 1}}}}}});
    fixture.AddMaterial({{"name", "Escaping"}, {"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 2}}}}}});
    fixture.AddMaterial({{"name", "Plain"}});
    fixture.AddNode({{"name", "Body"}, {"mesh", AddTriangleMesh(fixture, 0)}, {"translation", {1, 2, 3}}});
    fixture.AddNode({{"name", "Empty"}});
    TempFolder folder;
    const std::string path = fixture.WriteGltf(folder, "model");

    FakeTextures textures;
    auto skin = std::make_shared<RyTexture>();
    textures.known[folder.Path() + "/skin a.png"] = skin;
    RyModel model;
    ASSERT_TRUE(LoadQuietly(model, path, textures.Lookup()));

    // Only the base colour texture is asked for, by the model's folder + the decoded uri;
    // the escaping uri is never asked for.
    const std::vector<std::string> expectedRequests = {folder.Path() + "/skin a.png", folder.Path() + "/missing.png"};
    EXPECT_EQ(textures.requests, expectedRequests);

    const auto white = RyGraphicsDevice::GetInstance().WhiteTexture();
    ASSERT_EQ(model.Materials().size(), 4u);
    const RyMaterial& body = model.Materials()[0];
    EXPECT_EQ(body.Name, "Body");
    EXPECT_EQ(body.BaseColorTex, skin);
    EXPECT_EQ(body.BaseColor, Color(0.5f, 0.25f, 1.0f, 0.75f));
    // The rest of the file's material is not used.
    EXPECT_EQ(body.Metallic, 0.0f);
    EXPECT_EQ(body.Roughness, 1.0f);
    EXPECT_EQ(body.Emissive, Vector3(0, 0, 0));
    EXPECT_EQ(body.EmissiveTex, white);
    EXPECT_EQ(body.MetalRoughTex, white);
    EXPECT_EQ(body.NormalTex, nullptr);
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(model.Materials()[i].BaseColorTex, white) << i;
    }

    ASSERT_EQ(model.Nodes().size(), 2u);
    EXPECT_EQ(model.Nodes()[0].Name, "Body");
    EXPECT_EQ(model.Nodes()[0].Transform.Translation(), Vector3(1, 2, -3));
    ASSERT_NE(model.Nodes()[0].Mesh, nullptr);
    EXPECT_EQ(model.Nodes()[1].Mesh, nullptr);

    // The mesh keeps its CPU copies even where no GPU buffer could be made.
    const RyMesh& mesh = *model.Nodes()[0].Mesh;
    ASSERT_EQ(mesh.Positions().size(), 3u);
    EXPECT_EQ(mesh.Positions()[1], Vector3(1, 0, 0));
    ASSERT_EQ(mesh.Faces().size(), 1u);
    ASSERT_EQ(mesh.Subsets().size(), 1u);
}

TEST(Model, FileWithoutMaterialsAndFailedLoads)
{
    GltfFixture fixture;
    fixture.AddNode({{"mesh", AddTriangleMesh(fixture)}});
    TempFolder folder;
    FakeTextures textures;
    RyModel model;
    ASSERT_TRUE(LoadQuietly(model, fixture.WriteGltf(folder, "plain"), textures.Lookup()));
    ASSERT_EQ(model.Materials().size(), 1u);
    EXPECT_EQ(model.Materials()[0].Name, "");
    EXPECT_EQ(model.Materials()[0].BaseColor, Color(1, 1, 1, 1));
    EXPECT_EQ(model.Materials()[0].BaseColorTex, RyGraphicsDevice::GetInstance().WhiteTexture());
    EXPECT_TRUE(textures.requests.empty());

    // A failed load leaves empty lists, also after an earlier success.
    folder.WriteText("broken.gltf", "not json");
    EXPECT_FALSE(LoadQuietly(model, folder.File("broken.gltf")));
    EXPECT_TRUE(model.Nodes().empty());
    EXPECT_TRUE(model.Materials().empty());
    EXPECT_TRUE(model.Animations().empty());
    EXPECT_EQ(model.FindAnimation(""), nullptr);
}

TEST(Model, FindAnimationIsExactAndCaseSensitive)
{
    GltfFixture fixture;
    fixture.AddNode({{"name", "n"}});
    const int input = fixture.AddFloats({0, 1}, "SCALAR");
    const int output = fixture.AddFloats({0, 0, 0, 1, 0, 0}, "VEC3");
    json animation = {{"samplers", {{{"input", input}, {"output", output}}}},
                      {"channels", {{{"sampler", 0}, {"target", {{"node", 0}, {"path", "translation"}}}}}}};
    fixture.doc["animations"] = json::array();
    for (const char* name : {"Walk", "Attack", "Walk"}) {
        animation["name"] = name;
        fixture.doc["animations"].push_back(animation);
    }
    TempFolder folder;
    RyModel model;
    ASSERT_TRUE(LoadQuietly(model, fixture.WriteGltf(folder, "anim")));
    ASSERT_EQ(model.Animations().size(), 3u);
    EXPECT_EQ(model.FindAnimation("Walk"), model.Animations()[0]);
    EXPECT_EQ(model.FindAnimation("Attack"), model.Animations()[1]);
    EXPECT_EQ(model.FindAnimation("walk"), nullptr);
    EXPECT_EQ(model.FindAnimation("Walk "), nullptr);
    EXPECT_EQ(model.FindAnimation(""), nullptr);
    EXPECT_FLOAT_EQ(model.Animations()[0]->MaxLength, 60.0f);
    ASSERT_EQ(model.Animations()[0]->Nodes.size(), 1u);
    EXPECT_EQ(model.Animations()[0]->Nodes[0].Translations[1].value, Vector3(1, 0, 0));
}

TEST(Model, MeshBoundsAndSubsetGuards)
{
    std::vector<RyMeshVertex> vertices(4);
    vertices[0].Pos = Vector3(-1, 0, 2);
    vertices[1].Pos = Vector3(3, 4, 2);
    vertices[2].Pos = Vector3(1, -2, 6);
    vertices[3].Pos = Vector3(0, 0, 4);
    std::vector<RyMeshFace> faces(2);
    faces[0].Index[0] = 0;
    faces[0].Index[1] = 1;
    faces[0].Index[2] = 2;
    faces[1].Index[0] = 0;
    faces[1].Index[1] = 2;
    faces[1].Index[2] = 3;
    std::vector<RyMeshSubset> subsets = {{0, 0, 1}, {1, 1, 0}, {0, 1, 5}};

    RyMesh mesh;
    EXPECT_EQ(mesh.GetBoundingBox().extents, Vector3(1, 1, 1));
    EXPECT_FLOAT_EQ(mesh.GetBoundingSphere().radius, 1.0f);
    ASSERT_TRUE(mesh.Create(vertices, faces, subsets));
    EXPECT_EQ(mesh.GetBoundingBox().center, Vector3(1, 1, 4));
    EXPECT_EQ(mesh.GetBoundingBox().extents, Vector3(2, 3, 2));
    for (const RyMeshVertex& v : vertices) {
        const BoundingSphere& sphere = mesh.GetBoundingSphere();
        EXPECT_LE(Vector3::Distance(sphere.center, v.Pos), sphere.radius * 1.0001f);
    }
    EXPECT_EQ(mesh.Subsets().size(), 3u);
    EXPECT_EQ(mesh.Faces().size(), 2u);

    // Out-of-range, empty and overlong subsets draw nothing and do not crash.
    mesh.Bind();
    for (int subset : {-1, 1, 2, 3, 100}) {
        mesh.DrawSubset(subset);
    }

    mesh.Release();
    EXPECT_TRUE(mesh.Positions().empty());
    EXPECT_TRUE(mesh.Faces().empty());
    EXPECT_TRUE(mesh.Subsets().empty());
    // A mesh re-created without vertices does not keep the old bounds.
    ASSERT_TRUE(mesh.Create(vertices, faces, subsets));
    ASSERT_TRUE(mesh.Create({}, {}, {}));
    EXPECT_EQ(mesh.GetBoundingBox().center, Vector3(0, 0, 0));
    EXPECT_EQ(mesh.GetBoundingBox().extents, Vector3(1, 1, 1));
}

// A small character as the content tools make them: three mesh nodes under scene 0 and two
// animations that move and turn two of them. It loads and plays without a display.
TEST(Model, MultiNodeAnimatedModelLoadsAndPlays)
{
    GltfFixture fixture;
    const int body = AddTriangleMesh(fixture, 0);
    const int arm = AddTriangleMesh(fixture, 1);
    fixture.AddMaterial({{"name", "Skin"}});
    fixture.AddMaterial({{"name", "Metal"}});
    fixture.AddNode({{"name", "Body"}, {"mesh", body}, {"translation", {0, 1, 0}}});
    fixture.AddNode({{"name", "ArmL"}, {"mesh", arm}, {"translation", {-1, 1, 0}}});
    fixture.AddNode({{"name", "ArmR"}, {"mesh", arm}, {"translation", {1, 1, 0}}});
    const float h = 0.70710678f;
    const int times = fixture.AddFloats({0.0f, 0.5f, 1.0f}, "SCALAR");
    const int swing = fixture.AddFloats({0, 0, 0, 1, h, 0, 0, h, 0, 0, 0, 1}, "VEC4");
    const int lift = fixture.AddFloats({1, 1, 0, 1, 2, 0, 1, 1, 0}, "VEC3");
    json walk = {{"name", "Walk"},
                 {"samplers", {{{"input", times}, {"output", swing}}, {{"input", times}, {"output", lift}}}},
                 {"channels",
                  {{{"sampler", 1}, {"target", {{"node", 2}, {"path", "translation"}}}},
                   {{"sampler", 0}, {"target", {{"node", 1}, {"path", "rotation"}}}}}}};
    json idle = {{"name", "Idle"},
                 {"samplers", {{{"input", times}, {"output", lift}}}},
                 {"channels", {{{"sampler", 0}, {"target", {{"node", 0}, {"path", "translation"}}}}}}};
    fixture.doc["animations"] = {walk, idle};
    TempFolder folder;
    RyModel model;
    ASSERT_TRUE(LoadQuietly(model, fixture.WriteGltf(folder, "character")));
    ASSERT_EQ(model.Nodes().size(), 3u);
    ASSERT_EQ(model.Materials().size(), 2u);
    EXPECT_NE(model.Nodes()[1].Mesh, model.Nodes()[2].Mesh);  // each node gets its own mesh

    std::vector<RyModelNode> pose = model.Nodes();
    RyAnimator animator;
    animator.Play(model.FindAnimation("Walk"), true, 0);
    ASSERT_NE(animator.Animation(), nullptr);
    ASSERT_EQ(animator.Animation()->Nodes.size(), 2u);
    EXPECT_EQ(animator.Animation()->Nodes[0].NodeOffset, 1);
    for (int i = 0; i < 30; ++i) {
        animator.Step(pose, 1.0f);
    }
    // Frame 29 was written last: ArmR lifted most of the way to (1, 2, 0).
    EXPECT_NEAR(pose[2].Transform.m[3][1], 1.0f + 29.0f / 30.0f, 1e-5f);
    animator.Step(pose, 1.0f);  // frame 30: the middle keys
    EXPECT_NEAR(pose[2].Transform.m[3][1], 2.0f, 1e-5f);
    // ArmL turned 90 degrees about glTF's X; mirrored, its Y axis now points along -Z.
    EXPECT_NEAR(pose[1].Transform.m[1][2], -1.0f, 1e-5f);
    EXPECT_EQ(pose[0].Transform, model.Nodes()[0].Transform);  // Body is not animated by Walk
}

// As modelling tools export: a root that scales centimetres to metres and lifts the model,
// and a wheel placed in the root's units. The wheel is drawn where the chain puts it, and
// stays under its root while either of them is animated.
TEST(Model, NodesArePlacedByTheirParentsAlsoWhenAnimated)
{
    GltfFixture fixture;
    fixture.AddNode({{"name", "Root"}, {"children", {1}}, {"scale", {0.01, 0.01, 0.01}}, {"translation", {0, 2, 0}}});
    fixture.AddNode({{"name", "Wheel"}, {"mesh", AddTriangleMesh(fixture)}, {"translation", {100, 0, 0}}}, false);
    const int times = fixture.AddFloats({0.0f, 1.0f}, "SCALAR");
    const int roll = fixture.AddFloats({100, 0, 0, 300, 0, 0}, "VEC3");
    const int lift = fixture.AddFloats({0, 2, 0, 0, 5, 0}, "VEC3");
    const int keepScale = fixture.AddFloats({0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f}, "VEC3");
    json rollWheel = {{"name", "Roll"},
                      {"samplers", {{{"input", times}, {"output", roll}}}},
                      {"channels", {{{"sampler", 0}, {"target", {{"node", 1}, {"path", "translation"}}}}}}};
    // An animated node takes its whole pose from its keys, so the root's scale is keyed too.
    json liftRoot = {{"name", "Lift"},
                     {"samplers", {{{"input", times}, {"output", lift}}, {{"input", times}, {"output", keepScale}}}},
                     {"channels",
                      {{{"sampler", 0}, {"target", {{"node", 0}, {"path", "translation"}}}},
                       {{"sampler", 1}, {"target", {{"node", 0}, {"path", "scale"}}}}}}};
    fixture.doc["animations"] = {rollWheel, liftRoot};
    TempFolder folder;
    RyModel model;
    ASSERT_TRUE(LoadQuietly(model, fixture.WriteGltf(folder, "cart")));
    const Matrix& wheel = model.Nodes()[1].Transform;
    EXPECT_NEAR(wheel.m[0][0], 0.01f, 1e-6f);
    EXPECT_NEAR(wheel.m[3][0], 1.0f, 1e-5f);
    EXPECT_NEAR(wheel.m[3][1], 2.0f, 1e-5f);
    EXPECT_EQ(model.Nodes()[1].Parent, 0);

    struct Case {
        const char* animation;
        float x, y;  // where the wheel is at the last key
    };
    for (const Case& c : {Case{"Roll", 3.0f, 2.0f}, Case{"Lift", 1.0f, 5.0f}}) {
        SCOPED_TRACE(c.animation);
        std::vector<RyModelNode> pose = model.Nodes();
        RyAnimator animator;
        animator.Play(model.FindAnimation(c.animation), false, 0);
        for (int frame = 0; frame <= 60; ++frame) {
            animator.Step(pose, 1.0f);
        }
        EXPECT_NEAR(pose[1].Transform.m[0][0], 0.01f, 1e-6f);
        EXPECT_NEAR(pose[1].Transform.m[3][0], c.x, 1e-5f);
        EXPECT_NEAR(pose[1].Transform.m[3][1], c.y, 1e-5f);
    }
}
