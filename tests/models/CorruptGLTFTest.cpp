// Broken files must load with the broken part left out (or fail as a whole when they cannot
// be parsed) and never read outside their data. Run this program under the sanitizer build
// to catch reads that do not crash.
//
// Index of this file:
// [SECTION] The model the cases break
// [SECTION] Broken parts left out
// [SECTION] Short buffers, unsorted times and special files
#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

#include "GltfFixture.h"
#include "framework/graphics/RyGLTFLoader.h"

using nlohmann::json;

namespace {

// [SECTION] The model the cases break
// A small valid model whose "victim" parts the cases break:
//   node 0 "good" (mesh 0: one triangle, material 0), child node 2;
//   node 1 "victim" (mesh 1: a good primitive with material 1, then the victim primitive);
//   animation 0: channel 0 moves node 0 (good), channel 1 turns node 1 (victim).
struct Corpus {
    // The glTF document and binary buffer the cases edit. Each case gets a freshly built one.
    GltfFixture fixture;
    // Accessor indices and the position view of the victim primitive, recorded by BuildCorpus so
    // each case can break exactly those entries.
    int victimPosition = 0;
    int victimIndices = 0;
    int victimPositionView = 0;
    // These return pointers into fixture.doc, so edits made through them land in the file that
    // WriteGltf writes afterwards.
    json* victimPrimitive() { return &fixture.doc["meshes"][1]["primitives"][1]; }
    json* victimChannel() { return &fixture.doc["animations"][0]["channels"][1]; }
    json* victimSampler() { return &fixture.doc["animations"][0]["samplers"][1]; }
};

// The order of the Add calls sets the indices that the cases and checks rely on. That order is:
// materials 0 and 1; mesh 0 from AddTriangleMesh with material 0; mesh 1 holding the good and
// victim primitives; nodes 0 to 2; then animation samplers 0 and 1.
void BuildCorpus(Corpus& c)
{
    GltfFixture& f = c.fixture;
    f.AddMaterial({{"name", "m0"}});
    f.AddMaterial({{"name", "m1"}});
    AddTriangleMesh(f, 0);
    const int goodPosition = f.AddFloats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3");
    const int goodIndices = f.AddIndices({0, 1, 2});
    // Four victim positions and two victim triangles. Mesh 1 therefore normally holds 3 + 4 = 7
    // vertices and three faces.
    c.victimPosition = f.AddFloats({0, 0, 0, 2, 0, 0, 0, 2, 0, 2, 2, 0}, "VEC3");
    // The position accessor's view is read back from the document, so cases can break the view
    // rather than the accessor.
    c.victimPositionView = f.doc["accessors"][c.victimPosition]["bufferView"];
    c.victimIndices = f.AddIndices({0, 1, 2, 1, 3, 2});
    f.AddMesh({GltfFixture::Primitive(goodPosition, goodIndices, 1),
               GltfFixture::Primitive(c.victimPosition, c.victimIndices, 0)});
    f.AddNode({{"name", "good"}, {"mesh", 0}, {"children", {2}}});
    f.AddNode({{"name", "victim"}, {"mesh", 1}, {"translation", {1, 2, 3}}});
    // The false leaves node 2 out of the scene's root list, so node 2 is reached only as node 0's
    // child.
    f.AddNode({{"name", "child"}, {"translation", {0, 1, 0}}}, false);

    json samplers = json::array();
    samplers.push_back({{"input", f.AddFloats({0.0f, 1.0f}, "SCALAR")},
                        {"output", f.AddFloats({0, 0, 0, 1, 0, 0}, "VEC3")},
                        {"interpolation", "LINEAR"}});
    // The victim sampler's keys are the quaternions (0,0,0,1) and (0,1,0,0) at 0 s and 0.5 s. The
    // unsorted-times case relies on this order.
    samplers.push_back({{"input", f.AddFloats({0.0f, 0.5f}, "SCALAR")},
                        {"output", f.AddFloats({0, 0, 0, 1, 0, 1, 0, 0}, "VEC4")},
                        {"interpolation", "LINEAR"}});
    json channels = {{{"sampler", 0}, {"target", {{"node", 0}, {"path", "translation"}}}},
                     {{"sampler", 1}, {"target", {{"node", 1}, {"path", "rotation"}}}}};
    f.doc["animations"] = {{{"name", "Anim"}, {"samplers", samplers}, {"channels", channels}}};
}

// What must survive every case that only breaks a victim part.
void ExpectGoodPartsIntact(const RyGLTFModel& model, const std::string& name)
{
    // ASSERT rather than EXPECT on the sizes, so the indexing below never runs on a model that
    // lost these parts.
    ASSERT_GE(model.Nodes.size(), 2u) << name;
    EXPECT_EQ(model.Nodes[0].Name, "good") << name;
    EXPECT_TRUE(model.Nodes[0].IsMesh) << name;
    EXPECT_EQ(model.Nodes[0].Mesh.Faces.size(), 1u) << name;
    EXPECT_EQ(model.Nodes[0].Mesh.Vertices.size(), 3u) << name;
    ASSERT_EQ(model.Animations.size(), 1u) << name;
    ASSERT_GE(model.Animations[0]->Nodes.size(), 1u) << name;
    // Offset 0 is the good channel's node, and its two keys come from sampler 0.
    EXPECT_EQ(model.Animations[0]->Nodes[0]->NodeOffset, 0) << name;
    EXPECT_EQ(model.Animations[0]->Nodes[0]->Translations.size(), 2u) << name;
    // Every face of every mesh indexes its own vertices.
    for (const RyGLTFNode& node : model.Nodes) {
        for (const RyMeshFace& face : node.Mesh.Faces) {
            for (uint32_t index : face.Index) {
                EXPECT_LT(index, node.Mesh.Vertices.size()) << name;
            }
        }
    }
}

// The victim primitive was rejected and its good sibling kept.
void ExpectVictimPrimitiveSkipped(const RyGLTFModel& model, const std::string& name)
{
    ASSERT_GE(model.Nodes.size(), 2u);
    const RyGLTFMesh& mesh = model.Nodes[1].Mesh;
    // Only the good primitive may remain on node 1: material 1, with its one triangle and three
    // vertices.
    ASSERT_EQ(mesh.Subsets.size(), 1u) << name;
    EXPECT_EQ(mesh.Subsets[0].MaterialNo, 1u) << name;
    EXPECT_EQ(mesh.Faces.size(), 1u) << name;
    EXPECT_EQ(mesh.Vertices.size(), 3u) << name;
}

// The victim channel was skipped: node 1 has no animation entry.
void ExpectVictimChannelSkipped(const RyGLTFModel& model, const std::string& name)
{
    ASSERT_EQ(model.Animations.size(), 1u);
    ASSERT_EQ(model.Animations[0]->Nodes.size(), 1u) << name;
    EXPECT_EQ(model.Animations[0]->Nodes[0]->NodeOffset, 0) << name;
}

// One entry per way of breaking the corpus. breakIt edits the document, and expect checks what the
// loader made of it, on top of ExpectGoodPartsIntact.
struct CorruptCase {
    const char* name;
    std::function<void(Corpus&)> breakIt;
    std::function<void(const RyGLTFModel&, const std::string&)> expect;
    // tinygltf itself refuses some references (an indices accessor it cannot find); the
    // file then fails as a whole, which is as safe as leaving the part out.
    bool parserMayRefuse = false;
};

}  // namespace

// [SECTION] Broken parts left out
TEST(CorruptGLTF, BadPartsAreLeftOutAndTheRestLoads)
{
    // The victim positions are four VEC3 floats, 48 bytes in all. A count of 1000 asks for 12000
    // bytes, and at offset 40 the four elements end at byte 88. 2^62 elements of 12 bytes make 3 ×
    // 2^64 bytes, which wraps to 0 in 64-bit arithmetic. A stride of 4 makes 12-byte elements
    // overlap.
    const CorruptCase cases[] = {
        {"accessor past its buffer", [](Corpus& c) { c.fixture.doc["accessors"][c.victimPosition]["count"] = 1000; },
         ExpectVictimPrimitiveSkipped},
        {"accessor offset past its view",
         [](Corpus& c) { c.fixture.doc["accessors"][c.victimPosition]["byteOffset"] = 40; },
         ExpectVictimPrimitiveSkipped},
        {"accessor count that overflows the size computation",
         [](Corpus& c) { c.fixture.doc["accessors"][c.victimPosition]["count"] = 0x4000000000000000ull; },
         ExpectVictimPrimitiveSkipped},
        {"buffer view past its buffer",
         [](Corpus& c) { c.fixture.doc["bufferViews"][c.victimPositionView]["byteOffset"] = 100000; },
         ExpectVictimPrimitiveSkipped},
        {"byte stride shorter than the element",
         [](Corpus& c) { c.fixture.doc["bufferViews"][c.victimPositionView]["byteStride"] = 4; },
         ExpectVictimPrimitiveSkipped},
        {"bufferView -1", [](Corpus& c) { c.fixture.doc["accessors"][c.victimPosition]["bufferView"] = -1; },
         ExpectVictimPrimitiveSkipped},
        {"bufferView missing (sparse or zero-filled accessor)",
         [](Corpus& c) { c.fixture.doc["accessors"][c.victimPosition].erase("bufferView"); },
         ExpectVictimPrimitiveSkipped},
        {"bufferView 99", [](Corpus& c) { c.fixture.doc["accessors"][c.victimPosition]["bufferView"] = 99; },
         ExpectVictimPrimitiveSkipped},
        {"POSITION accessor 99", [](Corpus& c) { (*c.victimPrimitive())["attributes"]["POSITION"] = 99; },
         ExpectVictimPrimitiveSkipped},
        {"quantised POSITION",
         [](Corpus& c) { c.fixture.doc["accessors"][c.victimPosition]["componentType"] = Gl::UnsignedShort; },
         ExpectVictimPrimitiveSkipped},
        {"index past the vertex count",
         [](Corpus& c) {
             // Index 4 is out of range, since the victim has only four vertices, 0 to 3. Three
             // 16-bit indices fill the 6 bytes of the new view.
             const size_t offset = c.fixture.Append(std::vector<uint16_t>{0, 1, 4});
             const int view = c.fixture.AddView(offset, 6);
             (*c.victimPrimitive())["indices"] = c.fixture.AddAccessor(view, 0, Gl::UnsignedShort, 3, "SCALAR");
         },
         ExpectVictimPrimitiveSkipped},
        {"negative signed index",
         [](Corpus& c) {
             // A signed 16-bit index of -1 must drop the whole primitive, just as an index past
             // the vertex count does.
             const size_t offset = c.fixture.Append(std::vector<int16_t>{0, -1, 2});
             const int view = c.fixture.AddView(offset, 6);
             (*c.victimPrimitive())["indices"] = c.fixture.AddAccessor(view, 0, Gl::Short, 3, "SCALAR");
         },
         ExpectVictimPrimitiveSkipped},
        {"float indices",
         [](Corpus& c) {
             (*c.victimPrimitive())["indices"] = c.fixture.AddFloats({0, 1, 2}, "SCALAR");
         },
         ExpectVictimPrimitiveSkipped},
        {"indices accessor 99", [](Corpus& c) { (*c.victimPrimitive())["indices"] = 99; }, ExpectVictimPrimitiveSkipped,
         true},
        {"indices accessor without a buffer view",
         [](Corpus& c) { c.fixture.doc["accessors"][c.victimIndices]["bufferView"] = -1; },
         ExpectVictimPrimitiveSkipped, true},
        {"no POSITION", [](Corpus& c) { (*c.victimPrimitive())["attributes"].erase("POSITION"); },
         ExpectVictimPrimitiveSkipped},
        {"no indices: consecutive vertices make triangles", [](Corpus& c) { c.victimPrimitive()->erase("indices"); },
         [](const RyGLTFModel& model, const std::string& name) {
             // With no indices, each run of three vertices is a triangle. The victim's four
             // vertices give one face with the fourth unused, and the swapped winding turns 0,1,2
             // into 0,2,1.
             const RyGLTFMesh& mesh = model.Nodes[1].Mesh;
             ASSERT_EQ(mesh.Subsets.size(), 2u);
             // The victim (material 0) sorts first: 4 vertices make one triangle.
             EXPECT_EQ(mesh.Subsets[0].FaceCount, 1u);
             EXPECT_EQ(mesh.Faces[0].Index[1], 2u);
             EXPECT_EQ(mesh.Faces[0].Index[2], 1u);
         }},
        {"NORMAL shorter than POSITION",
         [](Corpus& c) {
             (*c.victimPrimitive())["attributes"]["NORMAL"] = c.fixture.AddFloats({0, 1, 0, 0, 1, 0}, "VEC3");
         },
         [](const RyGLTFModel& model, const std::string& name) {
             // Two normals for four victim vertices drop the whole attribute. Vertex 0 therefore
             // loses the normal the accessor does hold, not only vertex 3.
             const RyGLTFMesh& mesh = model.Nodes[1].Mesh;
             ASSERT_EQ(mesh.Vertices.size(), 7u);
             EXPECT_EQ(mesh.Vertices[0].Normal, Vector3(0, 0, 0));
             EXPECT_EQ(mesh.Vertices[3].Normal, Vector3(0, 0, 0));
         }},
        {"TEXCOORD_0 and COLOR_0 past their buffer",
         [](Corpus& c) {
             // Each accessor holds one element but claims four, so both attributes are dropped and
             // their defaults stay.
             const int uv = c.fixture.AddFloats({0.5f, 0.5f}, "VEC2");
             c.fixture.doc["accessors"][uv]["count"] = 4;
             const int color = c.fixture.AddFloats({0.5f, 0.5f, 0.5f}, "VEC3");
             c.fixture.doc["accessors"][color]["count"] = 4;
             (*c.victimPrimitive())["attributes"]["TEXCOORD_0"] = uv;
             (*c.victimPrimitive())["attributes"]["COLOR_0"] = color;
         },
         [](const RyGLTFModel& model, const std::string& name) {
             const RyGLTFMesh& mesh = model.Nodes[1].Mesh;
             ASSERT_EQ(mesh.Vertices.size(), 7u);
             EXPECT_EQ(mesh.Vertices[0].UV, Vector2(0, 0));
             EXPECT_EQ(mesh.Vertices[0].Color, 0xFFFFFFFFu);
         }},
        {"child cycle 0 -> 2 -> 0 and a self-child",
         [](Corpus& c) {
             // Node 2 lists its own parent and node 1 lists itself, so both back edges must be
             // cut.
             c.fixture.doc["nodes"][2]["children"] = {0};
             c.fixture.doc["nodes"][1]["children"] = {1};
         },
         [](const RyGLTFModel& model, const std::string& name) {
             EXPECT_TRUE(model.Nodes[1].Children.empty());
             EXPECT_EQ(model.Nodes[1].Parent, -1);
             EXPECT_EQ(model.Nodes[2].Parent, 0);
             // Each node is placed once, below the root it was first reached from.
             EXPECT_FLOAT_EQ(model.Nodes[2].WorldTransform.m[3][1], 1.0f);
             // Node 0 has no transform of its own and gains no parent from the cycle, so its world
             // matrix equals its local one. Following the cycle would have moved it by node 2's
             // (0,1,0).
             EXPECT_EQ(model.Nodes[0].WorldTransform, model.Nodes[0].LocalTransform);
         }},
        {"child 99 and child -1",
         [](Corpus& c) {
             // Only index 2 names a real node. 99 and -1 are removed from the children list, not
             // kept as empty slots.
             c.fixture.doc["nodes"][0]["children"] = {99, 2, -1};
         },
         [](const RyGLTFModel& model, const std::string& name) {
             ASSERT_EQ(model.Nodes[0].Children.size(), 1u);
             EXPECT_EQ(model.Nodes[0].Children[0], 2);
         }},
        {"scene node 99",
         [](Corpus& c) {
             c.fixture.doc["scenes"][0]["nodes"] = {0, 99, 1};
         },
         [](const RyGLTFModel& model, const std::string& name) {
             // Root 99 is skipped, so node 1 moves up to the second slot. RootNodes holds pointers
             // into Nodes.
             ASSERT_EQ(model.RootNodes.size(), 2u);
             EXPECT_EQ(model.RootNodes[1], &model.Nodes[1]);
         }},
        {"no scenes",
         [](Corpus& c) {
             c.fixture.doc.erase("scenes");
             c.fixture.doc.erase("scene");
         },
         [](const RyGLTFModel& model, const std::string& name) {
             EXPECT_TRUE(model.RootNodes.empty());
             // Without a scene no node is a root, yet world transforms are still set. Node 1 has
             // no parent, so its world transform equals its local one.
             EXPECT_EQ(model.Nodes[1].WorldTransform, model.Nodes[1].LocalTransform);
         }},
        {"mesh 5", [](Corpus& c) { c.fixture.doc["nodes"][1]["mesh"] = 5; },
         [](const RyGLTFModel& model, const std::string& name) {
             // Mesh 5 does not exist in a file of two meshes, so the node is kept but marked as
             // holding no mesh.
             EXPECT_FALSE(model.Nodes[1].IsMesh);
             EXPECT_TRUE(model.Nodes[1].Mesh.Faces.empty());
         }},
        {"material 7 of 2", [](Corpus& c) { (*c.victimPrimitive())["material"] = 7; },
         [](const RyGLTFModel& model, const std::string& name) {
             // Material 7 of two falls back to an index inside the list rather than being stored
             // as 7.
             for (const RyMeshSubset& subset : model.Nodes[1].Mesh.Subsets) {
                 EXPECT_LT(subset.MaterialNo, model.Materials.size());
             }
         }},
        {"texture source 9 and texture 9",
         [](Corpus& c) {
             // Texture 0 points to image 9 and material 1 points to texture 9, so both resolve to
             // no name.
             c.fixture.doc["images"] = {{{"uri", "a.png"}}};
             c.fixture.doc["textures"] = {{{"source", 9}}};
             c.fixture.doc["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", 0}};
             c.fixture.doc["materials"][1]["emissiveTexture"] = {{"index", 9}};
         },
         [](const RyGLTFModel& model, const std::string& name) {
             EXPECT_EQ(model.Materials[0].BaseColorTexture, "");
             EXPECT_EQ(model.Materials[1].EmissiveTexture, "");
         }},
        {"matrix with 3 entries, rotation with 2",
         [](Corpus& c) {
             // tinygltf reads no TRS beside a matrix, so node 1 keeps nothing.
             c.fixture.doc["nodes"][1]["matrix"] = {2, 2, 2};
             // A two-element rotation and a four-element scale are ignored, so node 2 keeps only
             // its translation (0,1,0).
             c.fixture.doc["nodes"][2]["rotation"] = {0.5, 0.5};
             c.fixture.doc["nodes"][2]["scale"] = {3, 3, 3, 3};
         },
         [](const RyGLTFModel& model, const std::string& name) {
             EXPECT_EQ(model.Nodes[1].LocalTransform, Matrix::Identity());
             EXPECT_EQ(model.Nodes[2].LocalTransform, Matrix::Translation(0, 1, 0));
         }},
        {"channel target_node -1", [](Corpus& c) { (*c.victimChannel())["target"]["node"] = -1; },
         ExpectVictimChannelSkipped},
        {"channel target_node 99", [](Corpus& c) { (*c.victimChannel())["target"]["node"] = 99; },
         ExpectVictimChannelSkipped},
        {"channel sampler 5", [](Corpus& c) { (*c.victimChannel())["sampler"] = 5; }, ExpectVictimChannelSkipped},
        {"CUBICSPLINE output too short", [](Corpus& c) { (*c.victimSampler())["interpolation"] = "CUBICSPLINE"; },
         ExpectVictimChannelSkipped},
        {"rotation output of VEC3",
         [](Corpus& c) {
             (*c.victimChannel())["target"]["path"] = "rotation";
             (*c.victimChannel())["sampler"] = 0;
         },
         ExpectVictimChannelSkipped},
        {"output shorter than input",
         [](Corpus& c) {
             (*c.victimSampler())["input"] = c.fixture.AddFloats({0, 1, 2}, "SCALAR");
         },
         ExpectVictimChannelSkipped},
        {"channel without keys",
         [](Corpus& c) {
             // Reads the victim sampler's input accessor index from the document before cutting
             // its count to 0.
             const int input = (*c.victimSampler())["input"];
             c.fixture.doc["accessors"][input]["count"] = 0;
         },
         ExpectVictimChannelSkipped},
        {"input accessor 99", [](Corpus& c) { (*c.victimSampler())["input"] = 99; }, ExpectVictimChannelSkipped},
        {"unsorted key times",
         [](Corpus& c) {
             (*c.victimSampler())["input"] = c.fixture.AddFloats({0.5f, 0.0f}, "SCALAR");
         },
         [](const RyGLTFModel& model, const std::string& name) {
             // Unsorted times are put in order, not rejected: node 1 keeps its entry with both
             // keys.
             ASSERT_EQ(model.Animations[0]->Nodes.size(), 2u);
             const auto& keys = model.Animations[0]->Nodes[1]->Rotations;
             ASSERT_EQ(keys.size(), 2u);
             EXPECT_LT(keys[0].time, keys[1].time);
             EXPECT_EQ(keys[0].value, Quaternion(0, -1, 0, 0));  // the value stored second
         }},
    };

    TempFolder folder;
    // Each case starts from a fresh corpus, so breaks never add up.
    for (const CorruptCase& c : cases) {
        Corpus corpus;
        BuildCorpus(corpus);
        c.breakIt(corpus);
        const std::string path = corpus.fixture.WriteGltf(folder, "corrupt");
        // Loader messages go to stdout. Capturing them keeps the run quiet and lets a refusal be
        // recognised by its text.
        testing::internal::CaptureStdout();
        std::shared_ptr<RyGLTFModel> model = RyLoadGLTFModel(path);
        const std::string printed = testing::internal::GetCapturedStdout();
        // A refusal is accepted only for cases marked parserMayRefuse, and only with the
        // parse-failure message. The binary check below is skipped for those cases.
        if (model == nullptr && c.parserMayRefuse) {
            EXPECT_NE(printed.find("Failed to parse glTF"), std::string::npos) << c.name;
            continue;
        }
        ASSERT_NE(model, nullptr) << c.name << "\n" << printed;
        ExpectGoodPartsIntact(*model, c.name);
        c.expect(*model, c.name);

        // The same file as binary glTF takes the same path through the loader.
        const std::string glbPath = corpus.fixture.WriteGlb(folder, "corrupt.glb");
        testing::internal::CaptureStdout();
        std::shared_ptr<RyGLTFModel> binary = RyLoadGLTFModel(glbPath);
        testing::internal::GetCapturedStdout();
        // For the binary file only the good parts are checked, not the case's own expectation.
        ASSERT_NE(binary, nullptr) << c.name;
        ExpectGoodPartsIntact(*binary, c.name);
    }
}

// [SECTION] Short buffers, unsorted times and special files
TEST(CorruptGLTF, BufferShorterThanDeclaredFailsToParse)
{
    Corpus corpus;
    BuildCorpus(corpus);
    TempFolder folder;
    const std::string path = corpus.fixture.WriteGltf(folder, "short");
    // WriteGltf wrote the buffer as short.bin beside the text file. Replacing it with its first 10
    // bytes leaves less than the declared byteLength, so the whole file fails.
    std::vector<uint8_t> cut(corpus.fixture.bin.begin(), corpus.fixture.bin.begin() + 10);
    folder.WriteBytes("short.bin", cut);
    testing::internal::CaptureStdout();
    EXPECT_EQ(RyLoadGLTFModel(path), nullptr);
    testing::internal::GetCapturedStdout();
}

TEST(CorruptGLTF, UnsortedTimesNeverGiveNonFiniteSpans)
{
    // Many keys in reverse with repeats: after loading, neighbouring times never decrease.
    Corpus corpus;
    BuildCorpus(corpus);
    // A stable sort of times 3,2,2,1,0,1 with x values 0 to 5 gives x = 4,3,5,1,2,0. The two keys
    // at time 1 therefore hold x 3 and then 5.
    std::vector<float> times = {3, 2, 2, 1, 0, 1};
    std::vector<float> values;
    for (size_t i = 0; i < times.size(); ++i) {
        values.insert(values.end(), {float(i), 0, 0});
    }
    auto& sampler = corpus.fixture.doc["animations"][0]["samplers"][0];
    sampler["input"] = corpus.fixture.AddFloats(times, "SCALAR");
    sampler["output"] = corpus.fixture.AddFloats(values, "VEC3");
    TempFolder folder;
    testing::internal::CaptureStdout();
    auto model = RyLoadGLTFModel(corpus.fixture.WriteGltf(folder, "times"));
    testing::internal::GetCapturedStdout();
    ASSERT_NE(model, nullptr);
    const auto& keys = model->Animations[0]->Nodes[0]->Translations;
    ASSERT_EQ(keys.size(), 6u);
    for (size_t i = 1; i < keys.size(); ++i) {
        EXPECT_LE(keys[i - 1].time, keys[i].time);
    }
    // Equal times keep their file order (stable).
    EXPECT_EQ(keys[1].value.x, 3.0f);
    EXPECT_EQ(keys[2].value.x, 5.0f);
    // Times become frames at 60 per second, so the largest time, 3 s, gives 180.
    EXPECT_FLOAT_EQ(model->Animations[0]->MaxLength, 180.0f);
}

TEST(CorruptGLTF, UrisNamingSpecialFilesNeitherBlockNorCrash)
{
    // A named pipe would block any reader forever. Pictures are never opened by the loader,
    // and a buffer that is not a regular file counts as missing.
    TempFolder folder;
    // Both pipes sit in the folder the glTF file is written to, so the relative URIs below reach
    // them.
    ASSERT_EQ(mkfifo(folder.File("pipe.png").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(folder.File("pipe.bin").c_str(), 0600), 0);

    Corpus corpus;
    BuildCorpus(corpus);
    corpus.fixture.doc["images"] = {{{"uri", "pipe.png"}}, {{"uri", "/dev/zero"}}, {{"uri", "nothing.png"}}};
    corpus.fixture.doc["textures"] = {{{"source", 0}}, {{"source", 1}}, {{"source", 2}}};
    corpus.fixture.doc["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", 0}};
    corpus.fixture.doc["materials"][1]["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", 1}};
    const std::string path = corpus.fixture.WriteGltf(folder, "pictures");
    testing::internal::CaptureStdout();
    std::shared_ptr<RyGLTFModel> model = RyLoadGLTFModel(path);
    testing::internal::GetCapturedStdout();
    ASSERT_NE(model, nullptr);
    // Picture names are kept exactly as written, even for a pipe or a device.
    EXPECT_EQ(model->Materials[0].BaseColorTexture, "pipe.png");
    EXPECT_EQ(model->Materials[1].BaseColorTexture, "/dev/zero");  // refused later, by RyModel

    // A pipe, a device without end and a directory: each of these buffer URIs must make the whole
    // load fail.
    for (const char* buffer : {"pipe.bin", "/dev/zero", "."}) {
        // A copy of the document, so each buffer replaces the last one's without touching the
        // corpus.
        json doc = corpus.fixture.doc;
        // byteLength matches the real buffer, so only the kind of file behind the URI can make the
        // load fail.
        doc["buffers"] = {{{"uri", buffer}, {"byteLength", corpus.fixture.bin.size()}}};
        folder.WriteText("special.gltf", doc.dump());
        testing::internal::CaptureStdout();
        EXPECT_EQ(RyLoadGLTFModel(folder.File("special.gltf")), nullptr) << buffer;
        testing::internal::GetCapturedStdout();
    }
}
