// The glTF writer and mesh builder against the game's loader: what is authored in game
// space (+Z forward) must come back in game space, facing outward, with its keys intact.
#include "GeneratedData.h"

#include "AssetFiles.h"
#include "GltfWriter.h"
#include "MeshBuilder.h"

#include "framework/graphics/RyGLTFLoader.h"
#include "framework/math/Matrix.h"
#include "framework/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

// Tests read row 3 as the translation, row 2 as the forward axis and row 1 as the up axis.
Vector3 Row(const Matrix& m, int r)
{
    return Vector3(m(r, 0), m(r, 1), m(r, 2));
}

void ExpectNear(const Vector3& actual, const Vector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Mean vertex position; callers use it only after asserting the mesh has faces.
Vector3 Centroid(const RyGLTFNode& node)
{
    Vector3 sum;
    for (const RyMeshVertex& v : node.Mesh.Vertices)
        sum += v.Pos;
    return sum / static_cast<float>(node.Mesh.Vertices.size());
}

}  // namespace

TEST(GltfWriter, ModelAuthoredInGameSpaceLoadsInGameSpace)
{
    GltfWriter writer;
    GltfMaterial material;
    material.name = "Plate";
    material.baseColor = {0.5f, 0.25f, 1.0f, 1.0f};
    material.baseColorTexture = "Plate.png";
    int plate = writer.AddMaterial(material);
    MeshBuilder box;
    box.SetMaterial(plate);
    // A unit box centred at z = 1 spans z from 0.5 to 1.5 in mesh space, which the vertex check
    // below expects regardless of the node's rotation.
    box.AddBox({0, 0, 1}, {1, 1, 1});  // in front of the origin
    int node = writer.AddNode("Box", &box, {1, 2, 3}, RotY(90));
    GltfAnimation move;
    move.name = "Move";
    // Two keys at times 0 and 30, each with a translation and a rotation; the last list is left
    // empty.
    move.tracks.push_back({node, {0, 30}, {{0, 0, 1}, {0, 0, 2}}, {Quat{}, RotX(-90)}, {}});
    writer.AddAnimation(move);
    std::string folder = MakeTempFolder("writer");
    // The texture goes into the same subfolder as the model so the material's bare name Plate.png
    // resolves beside it.
    ASSERT_TRUE(WritePng(folder + "/Sub/Plate.png", 1, 1, {255, 255, 255, 255}));
    ASSERT_TRUE(writer.Write(folder + "/Sub/Box.gltf")) << writer.Error();
    // Write also produces the binary buffer beside the .gltf, with the same stem.
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/Sub/Box.bin"));

    auto model = RyLoadGLTFModel(folder + "/Sub/Box.gltf");
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->Nodes.size(), 1u);
    const RyGLTFNode& loaded = model->Nodes[0];
    EXPECT_EQ(loaded.Name, "Box");
    ExpectNear(Row(loaded.LocalTransform, 3), Vector3(1, 2, 3));
    // A quarter turn about Y takes the forward axis to +X.
    ExpectNear(Row(loaded.LocalTransform, 2), Vector3(1, 0, 0));
    for (const RyMeshVertex& v : loaded.Mesh.Vertices) {
        EXPECT_GE(v.Pos.z, 0.5f - 1e-5f);
        EXPECT_LE(v.Pos.z, 1.5f + 1e-5f);
    }
    ASSERT_EQ(model->Materials.size(), 1u);
    EXPECT_EQ(model->Materials[0].Name, "Plate");
    EXPECT_EQ(model->Materials[0].BaseColorTexture, "Plate.png");
    // Index 2 is the only component set to 1.0, so this checks the channel order survives.
    EXPECT_FLOAT_EQ(model->Materials[0].BaseColor[2], 1.0f);

    ASSERT_EQ(model->Animations.size(), 1u);
    const GLTFAnimationData& clip = *model->Animations[0];
    EXPECT_EQ(clip.Name, "Move");
    // The clip length follows the last key time, 30.
    EXPECT_NEAR(clip.MaxLength, 30.0f, 1e-3f);
    ASSERT_EQ(clip.Nodes.size(), 1u);
    ASSERT_EQ(clip.Nodes[0]->Translations.size(), 2u);
    ASSERT_EQ(clip.Nodes[0]->Rotations.size(), 2u);
    ExpectNear(clip.Nodes[0]->Translations[1].value, Vector3(0, 0, 2));
    // A quarter turn about X by -90 degrees tips the node's up axis back to -Z.
    Matrix turned = Matrix::RotationQuaternion(clip.Nodes[0]->Rotations[1].value);
    ExpectNear(Row(turned, 1), Vector3(0, 0, -1));
}

TEST(GltfWriter, EveryShapeFacesOutwardAfterLoading)
{
    struct Shape {
        const char* name;
        std::function<void(MeshBuilder&)> build;
        // When true, normals must point toward the centroid instead of away from it.
        bool inward;
    };
    const std::vector<Shape> shapes = {
        {"Box",
         [](MeshBuilder& m) {
             m.AddBox({0, 0, 0}, {1, 2, 3});
         },
         false},
        {"BevelBox",
         [](MeshBuilder& m) {
             m.AddBevelBox({0, 0, 0}, {1, 0.5f, 2}, 0.1f);
         },
         false},
        {"Cylinder",
         [](MeshBuilder& m) {
             m.AddCylinder({0, -0.5f, 0}, 0.5f, 1, 12);
         },
         false},
        {"Frustum",
         [](MeshBuilder& m) {
             m.AddFrustum({0, -0.5f, 0}, 0.6f, 0.3f, 1, 10);
         },
         false},
        {"Cone",
         [](MeshBuilder& m) {
             m.AddCone({0, -0.5f, 0}, 0.5f, 1, 10);
         },
         false},
        {"Sphere",
         [](MeshBuilder& m) {
             m.AddSphere({0, 0, 0}, 1, 12, 8);
         },
         false},
        {"Capsule",
         [](MeshBuilder& m) {
             m.AddCapsule({0, 0, 0}, 0.3f, 2, 10, 6);
         },
         false},
        {"PrismClockwise",
         [](MeshBuilder& m) {
             // This prism and the next use the same diamond listed in opposite orders; both must
             // come out facing outward, so AddPrism has to cope with either outline winding.
             m.AddPrism({{0, 1}, {1, 0}, {0, -1}, {-1, 0}}, 0.5f);
         },
         false},
        {"PrismCounterClockwise",
         [](MeshBuilder& m) {
             m.AddPrism({{0, -1}, {1, 0}, {0, 1}, {-1, 0}}, 0.5f);
         },
         false},
        {"Mirrored",
         [](MeshBuilder& m) {
             // The negative X scale mirrors the mesh, which reverses triangle winding unless the
             // builder corrects for it.
             m.SetTransform({0, 0, 0}, RotZ(30), {-1, 2, 0.5f});
             m.AddBevelBox({0, 0, 0}, {1, 1, 1}, 0.1f);
             m.AddSphere({0, 0, 0}, 0.6f, 8, 6);
         },
         false},
        {"Turned",
         [](MeshBuilder& m) {
             m.SetTransform({0, 0, 0}, RotX(90) * RotY(20));
             m.AddCylinder({0, -0.5f, 0}, 0.4f, 1, 8);
         },
         false},
        {"InsideOut",
         [](MeshBuilder& m) {
             m.AddSphere({0, 0, 0}, 1, 16, 8);
             // Turns every normal and face inward, so this shape is expected to have no vertex
             // counted as away.
             m.FlipInsideOut();
         },
         true},
    };
    GltfWriter writer;
    for (const Shape& shape : shapes) {
        MeshBuilder mesh;
        shape.build(mesh);
        writer.AddNode(shape.name, &mesh);
    }
    std::string path = MakeTempFolder("shapes") + "/Shapes.gltf";
    ASSERT_TRUE(writer.Write(path)) << writer.Error();
    auto model = RyLoadGLTFModel(path);
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->Nodes.size(), shapes.size());
    for (size_t i = 0; i < shapes.size(); ++i) {
        const RyGLTFNode& node = model->Nodes[i];
        SCOPED_TRACE(node.Name);
        ASSERT_FALSE(node.Mesh.Faces.empty());
        // Each shape is convex and centred near its centroid: normals point away from it
        // (toward it for the sky), and every face is wound to agree with its normals.
        Vector3 centre = Centroid(node);
        int away = 0, wrongWinding = 0;
        for (const RyMeshVertex& v : node.Mesh.Vertices) {
            // The small negative tolerance still counts a vertex whose normal is perpendicular to
            // its offset from the centre.
            if ((v.Pos - centre).Dot(v.Normal) >= -1e-4f)
                ++away;
        }
        for (const RyMeshFace& f : node.Mesh.Faces) {
            const auto& a = node.Mesh.Vertices[f.Index[0]];
            const auto& b = node.Mesh.Vertices[f.Index[1]];
            const auto& c = node.Mesh.Vertices[f.Index[2]];
            // The cross product of two edges follows the triangle's winding; a non-positive dot
            // with the summed vertex normals means the face is wound against them.
            if ((b.Pos - a.Pos).Cross(c.Pos - a.Pos).Dot(a.Normal + b.Normal + c.Normal) <= 0)
                ++wrongWinding;
        }
        if (shapes[i].inward) {
            EXPECT_EQ(away, 0);
        } else {
            // Outward shapes must have every single vertex counted as away.
            EXPECT_EQ(away, static_cast<int>(node.Mesh.Vertices.size()));
        }
        EXPECT_EQ(wrongWinding, 0);
    }
}

TEST(GltfWriter, RefusesBadModelsAndSaysWhy)
{
    std::string folder = MakeTempFolder("refused");
    // The plain file named file blocks the last case, whose folder would have to be created below
    // it.
    std::ofstream(folder + "/file") << "x";
    MeshBuilder box;
    box.AddBox({0, 0, 0}, {1, 1, 1});
    struct Case {
        const char* name;
        std::function<void(GltfWriter&)> build;
        std::string path;
    };
    const std::vector<Case> cases = {
        {"no nodes", [](GltfWriter&) {}, folder + "/Empty.gltf"},
        {"not a .gltf name", [&](GltfWriter& w) { w.AddNode("A", &box); }, folder + "/A.glb"},
        {"track of a missing node",
         [&](GltfWriter& w) {
             w.AddNode("A", &box);
             // The track names node 5 while the writer holds only node 0.
             w.AddAnimation({"Clip", {{5, {0}, {{0, 0, 0}}, {Quat{}}, {}}}});
         },
         folder + "/B.gltf"},
        {"times that do not rise",
         [&](GltfWriter& w) {
             w.AddNode("A", &box);
             // Key times go from 10 down to 5.
             w.AddAnimation({"Clip", {{0, {10, 5}, {{0, 0, 0}, {0, 1, 0}}, {}, {}}}});
         },
         folder + "/C.gltf"},
        {"key counts that differ",
         [&](GltfWriter& w) {
             w.AddNode("A", &box);
             // Two key times but a single translation key.
             w.AddAnimation({"Clip", {{0, {0, 10}, {{0, 0, 0}}, {}, {}}}});
         },
         folder + "/D.gltf"},
        {"material out of range",
         [&](GltfWriter& w) {
             w.AddMaterial(GltfMaterial{});
             MeshBuilder other;
             // Index 3 with only one material added, whose index is 0.
             other.SetMaterial(3);
             other.AddBox({0, 0, 0}, {1, 1, 1});
             w.AddNode("A", &other);
         },
         folder + "/E.gltf"},
        {"non-finite placement",
         [&](GltfWriter& w) {
             // A NaN in the placement must be refused rather than written.
             w.AddNode("A", &box, {0, std::nanf(""), 0});
         },
         folder + "/F.gltf"},
        {"folder below a plain file", [&](GltfWriter& w) { w.AddNode("A", &box); }, folder + "/file/G.gltf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GltfWriter writer;
        c.build(writer);
        EXPECT_FALSE(writer.Write(c.path));
        EXPECT_FALSE(writer.Error().empty());
        // Every refusal must leave nothing at the target path, not even a partial file.
        EXPECT_FALSE(std::filesystem::exists(c.path));
    }
}
