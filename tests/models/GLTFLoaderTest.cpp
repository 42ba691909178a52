// The glTF loader on small files written for each case: which files are binary and which
// fail to parse, the mirroring into our space, nodes and their parent chains, vertex
// attributes, subsets, sparse accessors, animations, embedded pictures and materials.
//
// Index of this file:
// [SECTION] Reading files
// [SECTION] Mirroring, nodes and meshes
// [SECTION] Animations
// [SECTION] Parent chains and sparse accessors
// [SECTION] Pictures and materials
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "GltfFixture.h"
#include "framework/graphics/RyGLTFLoader.h"

using nlohmann::json;

namespace {

// Loads a model with stdout captured and optionally hands the printed messages back, so tests can
// match the loader's messages.
std::shared_ptr<RyGLTFModel> LoadQuietly(const std::string& path, std::string* output = nullptr)
{
    testing::internal::CaptureStdout();
    std::shared_ptr<RyGLTFModel> model = RyLoadGLTFModel(path);
    const std::string printed = testing::internal::GetCapturedStdout();
    if (output) {
        *output = printed;
    }
    return model;
}

// Checks one row of a row-major matrix within 1e-6 and names the row on failure. The translation
// sits in row 3.
void ExpectRow(const Matrix& m, int row, float x, float y, float z, float w)
{
    EXPECT_NEAR(m.m[row][0], x, 1e-6f) << "row " << row;
    EXPECT_NEAR(m.m[row][1], y, 1e-6f) << "row " << row;
    EXPECT_NEAR(m.m[row][2], z, 1e-6f) << "row " << row;
    EXPECT_NEAR(m.m[row][3], w, 1e-6f) << "row " << row;
}

// Compares a face's three vertex indices in order, so the winding counts.
void ExpectFace(const RyMeshFace& face, uint32_t a, uint32_t b, uint32_t c)
{
    EXPECT_EQ(face.Index[0], a);
    EXPECT_EQ(face.Index[1], b);
    EXPECT_EQ(face.Index[2], c);
}

}  // namespace

// [SECTION] Reading files
TEST(GLTFLoader, BinaryOnlyForTheExactLowerCaseGlbExtension)
{
    TempFolder folder;
    GltfFixture fixture;
    fixture.AddNode({{"name", "root"}, {"mesh", AddTriangleMesh(fixture)}});
    // The same glb bytes are written under every name, so only the name decides which reader is
    // tried.
    const std::vector<uint8_t> glb = fixture.GlbBytes();

    struct Case {
        const char* file;
        bool binary;
    };
    const Case cases[] = {
        {"model.glb", true}, {"model.GLB", false}, {"model.gltf", false}, {"model", false}, {"folder.glb", false}};
    // A directory named folder.glb holds a file called model. Only the file's own extension
    // counts, not the folder's.
    std::filesystem::create_directory(folder.File("folder.glb"));
    for (const Case& c : cases) {
        const std::string path =
            std::string(c.file) == "folder.glb" ? folder.File("folder.glb/model") : folder.File(c.file);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(glb.data()), glb.size());
        std::string printed;
        std::shared_ptr<RyGLTFModel> model = LoadQuietly(path, &printed);
        if (c.binary) {
            // rfind(prefix, 0) == 0 tests that the printed output starts with the message.
            EXPECT_EQ(printed.rfind("Reading binary glTF\n", 0), 0u) << c.file;
            ASSERT_NE(model, nullptr) << c.file;
            EXPECT_EQ(model->Nodes.size(), 1u);
        } else {
            // Binary bytes given to the text parser fail as a parse error, not a crash.
            EXPECT_EQ(printed.rfind("Reading ASCII glTF\n", 0), 0u) << c.file;
            EXPECT_NE(printed.find("Failed to parse glTF\n"), std::string::npos) << c.file;
            EXPECT_EQ(model, nullptr) << c.file;
        }
    }

    // The same model as text under an upper-case .GLB name loads as text.
    const std::string textPath = fixture.WriteGltf(folder, "text");
    // Copying the text file to a .GLB name shows that the upper case alone sends the file to the
    // text parser, which accepts it.
    std::filesystem::copy_file(textPath, folder.File("upper.GLB"));
    EXPECT_NE(LoadQuietly(folder.File("upper.GLB")), nullptr);
}

TEST(GLTFLoader, UnparsableFilesReturnNullWithTheirMessages)
{
    TempFolder folder;
    // Text that stops in the middle of an object must print the parser's Err line and then the
    // failure message.
    folder.WriteText("broken.gltf", "{ \"asset\": { \"version\": ");
    std::string printed;
    EXPECT_EQ(LoadQuietly(folder.File("broken.gltf"), &printed), nullptr);
    EXPECT_EQ(printed.rfind("Reading ASCII glTF\n", 0), 0u);
    EXPECT_NE(printed.find("Err: "), std::string::npos);
    EXPECT_NE(printed.find("Failed to parse glTF\n"), std::string::npos);

    // A file that does not exist also gives null.
    EXPECT_EQ(LoadQuietly(folder.File("missing.gltf")), nullptr);

    // Truncated binary files: inside the header, inside the JSON chunk, inside the BIN chunk.
    GltfFixture fixture;
    fixture.AddNode({{"mesh", AddTriangleMesh(fixture)}});
    const std::vector<uint8_t> glb = fixture.GlbBytes();
    // A glb starts with a 12-byte header and an 8-byte chunk header. 7 therefore cuts inside the
    // header, 30 lands in the JSON chunk, and size - 5 lands in the BIN chunk.
    for (size_t keep : {size_t(0), size_t(7), size_t(30), glb.size() - 5}) {
        folder.WriteBytes("cut.glb", std::vector<uint8_t>(glb.begin(), glb.begin() + keep));
        EXPECT_EQ(LoadQuietly(folder.File("cut.glb"), &printed), nullptr) << keep;
        EXPECT_EQ(printed.rfind("Reading binary glTF\n", 0), 0u);
    }
}

// [SECTION] Mirroring, nodes and meshes
TEST(GLTFLoader, MirrorsZAndSwapsTheWinding)
{
    GltfFixture fixture;
    // Z runs from 1 to 4, so each vertex's mirrored Z shows which vertex it is.
    const int position = fixture.AddFloats({0, 0, 1, 1, 0, 2, 1, 1, 3, 0, 1, 4}, "VEC3");
    const int normal = fixture.AddFloats({0, 0, 1, 0, 0, 1, 0, 1, 0, 0.6f, 0, 0.8f}, "VEC3");
    const int indices = fixture.AddIndices({0, 1, 2, 0, 2, 3});
    json primitive = GltfFixture::Primitive(position, indices);
    primitive["attributes"]["NORMAL"] = normal;
    fixture.AddNode({{"mesh", fixture.AddMesh({primitive})}, {"translation", {1, 2, 3}}, {"scale", {4, 5, 6}}});
    TempFolder folder;
    auto model = LoadQuietly(fixture.WriteGltf(folder, "quad"));
    ASSERT_NE(model, nullptr);

    const RyGLTFMesh& mesh = model->Nodes[0].Mesh;
    ASSERT_EQ(mesh.Faces.size(), 2u);
    // Indices 0,1,2 and 0,2,3 come out as 0,2,1 and 0,3,2. Mirroring one axis flips the facing, so
    // the last two indices of each face swap.
    ExpectFace(mesh.Faces[0], 0, 2, 1);
    ExpectFace(mesh.Faces[1], 0, 3, 2);
    ASSERT_EQ(mesh.Vertices.size(), 4u);
    EXPECT_EQ(mesh.Vertices[2].Pos, Vector3(1, 1, -3));
    EXPECT_EQ(mesh.Vertices[3].Normal, Vector3(0.6f, 0, -0.8f));
    EXPECT_EQ(mesh.Vertices[3].Color, 0xFFFFFFFFu);  // no COLOR_0: opaque white
    EXPECT_EQ(mesh.Vertices[3].UV, Vector2(0, 0));
    ASSERT_EQ(mesh.Subsets.size(), 1u);
    EXPECT_EQ(mesh.Subsets[0].FaceCount, 2u);

    const Matrix& local = model->Nodes[0].LocalTransform;
    // Scale (4,5,6) fills the diagonal and translation (1,2,3) sits in row 3 with Z negated. The
    // scale along Z keeps its sign.
    ExpectRow(local, 0, 4, 0, 0, 0);
    ExpectRow(local, 2, 0, 0, 6, 0);
    ExpectRow(local, 3, 1, 2, -3, 1);
}

TEST(GLTFLoader, NodeTransformsRotationMatrixAndHierarchy)
{
    GltfFixture fixture;
    // sin 45° equals cos 45°, so (0,h,0,h) is a quarter turn about Y.
    const float h = 0.70710678f;
    // 90 degrees about glTF's Y turns the other way once Z is mirrored.
    fixture.AddNode({{"name", "turned"}, {"rotation", {0, h, 0, h}}});
    // A file matrix (columns in the file) holding scale 2 and a move along X and Z. tinygltf
    // reads no TRS values beside a matrix, so the translation written next to it is dropped.
    fixture.AddNode({{"name", "matrix"},
                     {"matrix", {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 6, 2, 3, 1}},
                     {"translation", {1, 2, 3}},
                     {"children", {3}}});
    // Short arrays are ignored rather than read past their end.
    fixture.AddNode({{"name", "short"}, {"matrix", {2, 0, 0}}, {"rotation", {0.5, 0.5}}, {"scale", {3, 3}}});
    fixture.AddNode({{"name", "child"}, {"translation", {0, 1, 0}}}, false);
    TempFolder folder;
    std::string printed;
    auto model = LoadQuietly(fixture.WriteGltf(folder, "nodes"), &printed);
    ASSERT_NE(model, nullptr) << printed;
    ASSERT_EQ(model->Nodes.size(), 4u);

    const Matrix& turned = model->Nodes[0].LocalTransform;
    // Row 0 is where X goes: here it goes to +Z. glTF's own quarter turn about Y sends X to -Z
    // before mirroring.
    ExpectRow(turned, 0, 0, 0, 1, 0);
    ExpectRow(turned, 1, 0, 1, 0, 0);
    ExpectRow(turned, 2, -1, 0, 0, 0);

    const Matrix& matrix = model->Nodes[1].LocalTransform;
    // The file lists the matrix column by column, and those columns become the rows here. The
    // translation (6,2,3) therefore lands in row 3 with Z negated.
    ExpectRow(matrix, 0, 2, 0, 0, 0);
    ExpectRow(matrix, 1, 0, 2, 0, 0);
    ExpectRow(matrix, 2, 0, 0, 2, 0);
    ExpectRow(matrix, 3, 6, 2, -3, 1);

    // Node 2's three-entry matrix, two-entry rotation and two-entry scale are all ignored, leaving
    // identity.
    EXPECT_EQ(model->Nodes[2].LocalTransform, Matrix::Identity());

    EXPECT_EQ(model->Nodes[3].Parent, 1);
    EXPECT_EQ(model->Nodes[1].Parent, -1);
    // Node 3 is added outside the scene, so three roots remain, in file order.
    ASSERT_EQ(model->RootNodes.size(), 3u);
    EXPECT_EQ(model->RootNodes[1], &model->Nodes[1]);
    // child world = local × parent world: (0,1,0) scaled by 2, then moved by (6,2,-3).
    ExpectRow(model->Nodes[3].WorldTransform, 3, 6, 4, -3, 1);
    EXPECT_FALSE(model->Nodes[0].IsMesh);
}

TEST(GLTFLoader, InterleavedAttributesHonourTheByteStride)
{
    GltfFixture fixture;
    // POSITION and NORMAL interleaved: 24 bytes per vertex.
    const std::vector<float> interleaved = {0, 0, 0, 0, 0, 1,   //
                                            1, 0, 0, 0, 1, 0,   //
                                            0, 1, 0, 1, 0, 0};  //
    const size_t offset = fixture.Append(interleaved);
    const int view = fixture.AddView(offset, interleaved.size() * sizeof(float), 24);
    const int position = fixture.AddAccessor(view, 0, Gl::Float, 3, "VEC3");
    // The normal accessor starts 12 bytes into the same view, so with stride 24 vertex n's normal
    // is read at byte 24n + 12.
    const int normal = fixture.AddAccessor(view, 12, Gl::Float, 3, "VEC3");
    json primitive = GltfFixture::Primitive(position, fixture.AddIndices({0, 1, 2}));
    primitive["attributes"]["NORMAL"] = normal;
    fixture.AddNode({{"mesh", fixture.AddMesh({primitive})}});
    TempFolder folder;
    auto model = LoadQuietly(fixture.WriteGltf(folder, "interleaved"));
    ASSERT_NE(model, nullptr);
    const std::vector<RyMeshVertex>& v = model->Nodes[0].Mesh.Vertices;
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[1].Pos, Vector3(1, 0, 0));
    EXPECT_EQ(v[2].Pos, Vector3(0, 1, 0));
    EXPECT_EQ(v[0].Normal, Vector3(0, 0, -1));
    EXPECT_EQ(v[1].Normal, Vector3(0, 1, 0));
    EXPECT_EQ(v[2].Normal, Vector3(1, 0, 0));
}

TEST(GLTFLoader, PrimitivesAreSortedByMaterialIntoSubsets)
{
    GltfFixture fixture;
    for (int i = 0; i < 3; ++i) {
        fixture.AddMaterial({{"name", "m" + std::to_string(i)}});
    }
    const int triA = fixture.AddFloats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3");
    const int quad = fixture.AddFloats({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, "VEC3");
    const int triC = fixture.AddFloats({5, 0, 0, 6, 0, 0, 5, 1, 0}, "VEC3");
    const int tri = fixture.AddIndices({0, 1, 2});
    const int quadIndices = fixture.AddIndices({0, 1, 2, 0, 2, 3});
    const int mesh =
        fixture.AddMesh({GltfFixture::Primitive(triA, tri, 2), GltfFixture::Primitive(quad, quadIndices, 0),
                         GltfFixture::Primitive(triC, tri, 2),
                         // Material 7 of 3 falls back to material 0.
                         GltfFixture::Primitive(triA, tri, 7)});
    fixture.AddNode({{"mesh", mesh}});
    TempFolder folder;
    auto model = LoadQuietly(fixture.WriteGltf(folder, "sorted"));
    ASSERT_NE(model, nullptr);
    const RyGLTFMesh& m = model->Nodes[0].Mesh;

    // There is one subset per primitive, sorted stably by material. The two material-0 primitives
    // stay separate subsets rather than being merged.
    ASSERT_EQ(m.Subsets.size(), 4u);
    // Each row is MaterialNo, FaceStart, FaceCount. The quad's two faces start at 0, the fallback
    // triangle is at 2, and triA and triC are at 3 and 4.
    const uint32_t expected[4][3] = {{0, 0, 2}, {0, 2, 1}, {2, 3, 1}, {2, 4, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m.Subsets[i].MaterialNo, expected[i][0]) << i;
        EXPECT_EQ(m.Subsets[i].FaceStart, expected[i][1]) << i;
        EXPECT_EQ(m.Subsets[i].FaceCount, expected[i][2]) << i;
    }
    // quad (4 vertices), the fallback triangle, then the two material-2 triangles in file order.
    ASSERT_EQ(m.Vertices.size(), 13u);
    ASSERT_EQ(m.Faces.size(), 5u);
    // Indices are offset by the primitive's first vertex. The fallback triangle starts at vertex
    // 4, after the quad's four, so 0,1,2 becomes 4,6,5 with the winding swapped.
    ExpectFace(m.Faces[1], 0, 3, 2);
    ExpectFace(m.Faces[2], 4, 6, 5);
    ExpectFace(m.Faces[3], 7, 9, 8);
    ExpectFace(m.Faces[4], 10, 12, 11);
    EXPECT_EQ(m.Vertices[7].Pos, Vector3(0, 0, 0));  // triA before triC
    EXPECT_EQ(m.Vertices[10].Pos, Vector3(5, 0, 0));
}

TEST(GLTFLoader, TexcoordAndColourConversions)
{
    struct UvCase {
        int componentType;
        std::vector<uint8_t> bytes;  // first component of vertex 0 only; the rest are 0
        float expected;
    };
    // Copies any value's bytes as they lie in memory, so each case can state its raw component.
    auto bytesOf = [](auto value) {
        std::vector<uint8_t> out(sizeof(value));
        std::memcpy(out.data(), &value, sizeof(value));
        return out;
    };
    // Normalised integers map their full range onto 0..1 or -1..1. 255, 65535 and 127 give 1,
    // while -128 and -32768 clamp to -1. Floats pass through. An unsigned int is not taken as a
    // texcoord, so the attribute is dropped and UV stays 0.
    const UvCase uvCases[] = {
        {Gl::UnsignedByte, bytesOf(uint8_t(255)), 1.0f}, {Gl::UnsignedShort, bytesOf(uint16_t(65535)), 1.0f},
        {Gl::Byte, bytesOf(int8_t(-128)), -1.0f},        {Gl::Short, bytesOf(int16_t(-32768)), -1.0f},
        {Gl::Byte, bytesOf(int8_t(127)), 1.0f},          {Gl::Float, bytesOf(0.25f), 0.25f},
        {Gl::UnsignedInt, bytesOf(uint32_t(7)), 0.0f},
    };
    TempFolder folder;
    for (const UvCase& c : uvCases) {
        GltfFixture fixture;
        // Room for three VEC2 elements, with only the first component of vertex 0 non-zero.
        std::vector<uint8_t> uv(c.bytes.size() * 6, 0);
        std::memcpy(uv.data(), c.bytes.data(), c.bytes.size());
        const int view = fixture.AddView(fixture.Append(uv), uv.size());
        json primitive = GltfFixture::Primitive(fixture.AddFloats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3"),
                                                fixture.AddIndices({0, 1, 2}));
        primitive["attributes"]["TEXCOORD_0"] = fixture.AddAccessor(view, 0, c.componentType, 3, "VEC2");
        fixture.AddNode({{"mesh", fixture.AddMesh({primitive})}});
        auto model = LoadQuietly(fixture.WriteGltf(folder, "uv"));
        ASSERT_NE(model, nullptr);
        EXPECT_FLOAT_EQ(model->Nodes[0].Mesh.Vertices[0].UV.x, c.expected) << "component type " << c.componentType;
        EXPECT_FLOAT_EQ(model->Nodes[0].Mesh.Vertices[0].UV.y, 0.0f);
    }

    struct ColorCase {
        int componentType;
        const char* type;
        std::vector<uint8_t> bytes;  // vertex 0; the other vertices repeat it
        uint32_t expected;
    };
    // Helpers that lay out floats and 16-bit values byte by byte for the colour cases.
    auto floats = [&](std::initializer_list<float> values) {
        std::vector<uint8_t> out;
        for (float v : values) {
            auto b = bytesOf(v);
            out.insert(out.end(), b.begin(), b.end());
        }
        return out;
    };
    auto shorts = [&](std::initializer_list<uint16_t> values) {
        std::vector<uint8_t> out;
        for (uint16_t v : values) {
            auto b = bytesOf(v);
            out.insert(out.end(), b.begin(), b.end());
        }
        return out;
    };
    // Colours pack as 0xAABBGGRR, with red in the low byte and alpha 0xFF when absent. Floats
    // clamp to 0..1 and scale by 255 with the fraction dropped, so 1.5 gives FF, 0.5 gives 7F and
    // -1 gives 00.
    const ColorCase colorCases[] = {
        {Gl::Float, "VEC3", floats({1.5f, 0.5f, -1.0f}), 0xFF007FFFu},
        {Gl::Float, "VEC4", floats({0.0f, 1.0f, 0.0f, 0.5f}), 0x7F00FF00u},
        {Gl::UnsignedByte, "VEC4", {10, 20, 30, 40}, 0x281E140Au},
        {Gl::UnsignedByte, "VEC3", {127, 128, 255, 0}, 0xFFFF807Fu},  // 4th byte is padding
        {Gl::UnsignedShort, "VEC4", shorts({65535, 0, 32768, 65535}), 0xFF7F00FFu},
        {Gl::Short, "VEC4", shorts({1, 2, 3, 4}), 0xFFFFFFFFu},  // not a colour type: ignored
        {Gl::Float, "SCALAR", floats({0.5f}), 0xFFFFFFFFu},
    };
    // For unsigned shorts, 32768 × 255 / 65535 is just over 127.5 and also drops to 7F, while
    // 65535 gives FF.
    for (const ColorCase& c : colorCases) {
        GltfFixture fixture;
        std::vector<uint8_t> colors;
        for (int i = 0; i < 3; ++i) {
            colors.insert(colors.end(), c.bytes.begin(), c.bytes.end());
        }
        // Three unsigned bytes make a 3-byte element. glTF aligns vertex attributes to 4 bytes, so
        // that case uses stride 4 with a padding byte, while the other cases pack tightly.
        const size_t stride = std::string(c.type) == "VEC3" && c.componentType == Gl::UnsignedByte ? 4 : 0;
        const int view = fixture.AddView(fixture.Append(colors), colors.size(), stride);
        json primitive = GltfFixture::Primitive(fixture.AddFloats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3"),
                                                fixture.AddIndices({0, 1, 2}));
        primitive["attributes"]["COLOR_0"] = fixture.AddAccessor(view, 0, c.componentType, 3, c.type);
        fixture.AddNode({{"mesh", fixture.AddMesh({primitive})}});
        auto model = LoadQuietly(fixture.WriteGltf(folder, "color"));
        ASSERT_NE(model, nullptr);
        for (const RyMeshVertex& v : model->Nodes[0].Mesh.Vertices) {
            EXPECT_EQ(v.Color, c.expected) << c.type << " component type " << c.componentType;
        }
    }
}

namespace {

// [SECTION] Animations
// Adds an animation sampler over its own input and output accessors.
json Sampler(GltfFixture& fixture, const std::vector<float>& times, const std::vector<float>& values,
             const std::string& valueType, const std::string& interpolation)
{
    // Returns the sampler's JSON, whose input and output accessors have already been added to the
    // fixture.
    return {{"input", fixture.AddFloats(times, "SCALAR")},
            {"output", fixture.AddFloats(values, valueType)},
            {"interpolation", interpolation}};
}

json Channel(int sampler, int node, const std::string& path)
{
    return {{"sampler", sampler}, {"target", {{"node", node}, {"path", path}}}};
}

}  // namespace

TEST(GLTFLoader, AnimationKeysAreConvertedAndMirrored)
{
    GltfFixture fixture;
    for (int i = 0; i < 3; ++i) {
        fixture.AddNode({{"name", "n" + std::to_string(i)}});
    }
    json samplers = json::array();
    // CUBICSPLINE: (in-tangent, value, out-tangent) per key; the values are elements 1 and 4.
    samplers.push_back(
        Sampler(fixture, {0.0f, 0.5f}, {9, 9, 9, 1, 2, 3, 9, 9, 9, 9, 9, 9, 4, 5, 6, 9, 9, 9}, "VEC3", "CUBICSPLINE"));
    samplers.push_back(Sampler(fixture, {0.25f}, {0.1f, 0.2f, 0.3f, 0.9f}, "VEC4", "LINEAR"));
    samplers.push_back(Sampler(fixture, {1.0f}, {2, 3, 4}, "VEC3", "STEP"));
    samplers.push_back(Sampler(fixture, {0.0f}, {1}, "SCALAR", "LINEAR"));  // weights
    samplers.push_back(Sampler(fixture, {0.0f}, {7, 7, 7}, "VEC3", "BOUNCE"));
    // Keys stored out of time order come out sorted.
    samplers.push_back(Sampler(fixture, {0.5f, 0.0f}, {1, 0, 0, 2, 0, 0}, "VEC3", "LINEAR"));
    // Node 2 gets translation and rotation, and node 0 gets scale and the unsorted translation.
    // Node 1 gets only the weights and BOUNCE channels.
    json channels = {Channel(0, 2, "translation"), Channel(1, 2, "rotation"),    Channel(2, 0, "scale"),
                     Channel(3, 1, "weights"),     Channel(4, 1, "translation"), Channel(5, 0, "translation")};
    fixture.doc["animations"] = {{{"name", "Walk"}, {"samplers", samplers}, {"channels", channels}}};
    TempFolder folder;
    auto model = LoadQuietly(fixture.WriteGltf(folder, "anim"));
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->Animations.size(), 1u);
    const GLTFAnimationData& animation = *model->Animations[0];
    EXPECT_EQ(animation.Name, "Walk");
    // The STEP key at 1 s is the latest key, and 1 s at 60 frames per second gives 60.
    EXPECT_FLOAT_EQ(animation.MaxLength, 60.0f);

    // Node 1 has only a weights channel and a channel of an unknown interpolation: no entry.
    ASSERT_EQ(animation.Nodes.size(), 2u);
    const GLTFAnimationData::Node& first = *animation.Nodes[0];
    const GLTFAnimationData::Node& second = *animation.Nodes[1];
    // Entries follow node order rather than channel order. Node 2's channels come first in the
    // file, yet node 0 is entry 0.
    EXPECT_EQ(first.NodeOffset, 0);
    EXPECT_EQ(second.NodeOffset, 2);

    ASSERT_EQ(second.Translations.size(), 2u);
    EXPECT_FLOAT_EQ(second.Translations[0].time, 0.0f);
    EXPECT_EQ(second.Translations[0].value, Vector3(1, 2, -3));
    EXPECT_FLOAT_EQ(second.Translations[1].time, 30.0f);
    EXPECT_EQ(second.Translations[1].value, Vector3(4, 5, -6));
    ASSERT_EQ(second.Rotations.size(), 1u);
    // Mirroring Z negates a quaternion's x and y and keeps z and w. The LINEAR key at 0.25 s lands
    // at frame 15.
    EXPECT_FLOAT_EQ(second.Rotations[0].time, 15.0f);
    EXPECT_EQ(second.Rotations[0].value, Quaternion(-0.1f, -0.2f, 0.3f, 0.9f));

    ASSERT_EQ(first.Scales.size(), 1u);
    // Scales are not mirrored, since a scale along Z has no sign to flip.
    EXPECT_EQ(first.Scales[0].value, Vector3(2, 3, 4));
    ASSERT_EQ(first.Translations.size(), 2u);
    EXPECT_FLOAT_EQ(first.Translations[0].time, 0.0f);
    // The two keys stored as 0.5 s then 0 s come out sorted, so the 0 s key holds (2,0,0), the
    // second value written.
    EXPECT_EQ(first.Translations[0].value, Vector3(2, 0, 0));
    EXPECT_FLOAT_EQ(first.Translations[1].time, 30.0f);
}

TEST(GLTFLoader, DroppedChannelsStillSetTheLengthAndKeylessChannelsAddNoNode)
{
    GltfFixture fixture;
    for (int i = 0; i < 3; ++i) {
        fixture.AddNode({{"name", "n" + std::to_string(i)}});
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    json samplers = json::array();
    samplers.push_back(Sampler(fixture, {0.0f, 0.5f}, {0, 0, 0, 1, 0, 0}, "VEC3", "LINEAR"));
    samplers.push_back(Sampler(fixture, {0.0f, 2.0f}, {0, 1}, "SCALAR", "LINEAR"));  // weights
    samplers.push_back(Sampler(fixture, {1.5f}, {7, 7, 7}, "VEC3", "BOUNCE"));       // unknown
    // Three keys whose times are NaN, +inf and -inf. None of them may reach the length or the key
    // lists.
    samplers.push_back(Sampler(fixture, {nan, inf, -inf}, {1, 1, 1, 2, 2, 2, 3, 3, 3}, "VEC3", "LINEAR"));
    json channels = {Channel(0, 0, "translation"), Channel(1, 1, "weights"), Channel(2, 1, "scale"),
                     Channel(3, 2, "translation")};
    fixture.doc["animations"] = {{{"name", "Idle"}, {"samplers", samplers}, {"channels", channels}}};
    TempFolder folder;
    auto model = LoadQuietly(fixture.WriteGltf(folder, "dropped"));
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->Animations.size(), 1u);
    // The dropped BOUNCE key at 1.5 s would give only 90, and the non-finite times are left out of
    // the length.
    const GLTFAnimationData& animation = *model->Animations[0];
    // The weights key at 2 s is the last key of the animation, dropped channel or not.
    EXPECT_FLOAT_EQ(animation.MaxLength, 120.0f);
    // Node 2's keys have no place in time: no entry, so playback leaves its pose alone.
    ASSERT_EQ(animation.Nodes.size(), 1u);
    EXPECT_EQ(animation.Nodes[0]->NodeOffset, 0);
    EXPECT_EQ(animation.Nodes[0]->Translations.size(), 2u);
}

// [SECTION] Parent chains and sparse accessors
TEST(GLTFLoader, EveryNodeGetsItsParentChain)
{
    // As modelling tools export: a root that scales to metres and lifts, a child and a
    // grandchild placed in the root's units. Node 3 is outside every scene but still a child.
    GltfFixture fixture;
    fixture.AddNode({{"name", "Root"}, {"children", {1}}, {"scale", {0.01, 0.01, 0.01}}, {"translation", {0, 2, 0}}});
    fixture.AddNode({{"name", "Body"}, {"children", {2}}, {"translation", {100, 0, 300}}}, false);
    fixture.AddNode({{"name", "Head"}, {"translation", {0, 100, 0}}}, false);
    fixture.AddNode({{"name", "Loose"}, {"children", {4}}, {"translation", {5, 0, 0}}}, false);
    fixture.AddNode({{"name", "Hanger"}, {"translation", {0, 1, 0}}}, false);
    // Two nodes that list each other: the cycle is cut, not followed for ever.
    fixture.AddNode({{"name", "A"}, {"children", {6}}}, false);
    fixture.AddNode({{"name", "B"}, {"children", {5}}}, false);
    TempFolder folder;
    std::string printed;
    auto model = LoadQuietly(fixture.WriteGltf(folder, "tree"), &printed);
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->Nodes.size(), 7u);
    // Body's (100,0,300) scaled by 0.01 is (1,0,3), lifted by 2 to (1,2,3) and mirrored to
    // (1,2,-3). Head adds 100 × 0.01 = 1 to Y.
    ExpectRow(model->Nodes[1].WorldTransform, 0, 0.01f, 0, 0, 0);
    ExpectRow(model->Nodes[1].WorldTransform, 3, 1, 2, -3, 1);  // Z mirrored
    ExpectRow(model->Nodes[2].WorldTransform, 2, 0, 0, 0.01f, 0);
    ExpectRow(model->Nodes[2].WorldTransform, 3, 1, 3, -3, 1);
    // Hanger's world position is Loose's (5,0,0) plus its own (0,1,0). Nodes outside every scene
    // still get world transforms through their parents.
    ExpectRow(model->Nodes[4].WorldTransform, 3, 5, 1, 0, 1);
    ExpectRow(model->Nodes[2].LocalTransform, 3, 0, 100, 0, 1);  // the local one stays the file's
    EXPECT_EQ(model->Nodes[2].Parent, 1);
    EXPECT_NE(printed.find("is its own ancestor"), std::string::npos) << printed;
    // Which of A and B keeps the other as parent is left open, but at least one of them must have
    // none.
    EXPECT_TRUE(model->Nodes[5].Parent < 0 || model->Nodes[6].Parent < 0);
}

TEST(GLTFLoader, SparseAccessorsReplaceTheirElements)
{
    // Over a base: vertex 1 moves. Without a base: zeros, then vertices 1 and 2 set.
    GltfFixture fixture;
    const int base = fixture.AddFloats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3");
    const int indices = fixture.AddIndices({0, 1, 2});
    // Gives an accessor a sparse block of 16-bit indices and float values, each in a new buffer
    // view: 2 bytes per index and 4 per float.
    auto sparse = [&](int accessor, const std::vector<uint16_t>& changed, const std::vector<float>& values) {
        json& a = fixture.doc["accessors"][accessor];
        const size_t indexOffset = fixture.Append(changed);
        const size_t valueOffset = fixture.Append(values);
        const int indexView = fixture.AddView(indexOffset, changed.size() * 2);
        const int valueView = fixture.AddView(valueOffset, values.size() * 4);
        a["sparse"] = {{"count", changed.size()},
                       {"indices", {{"bufferView", indexView}, {"componentType", Gl::UnsignedShort}}},
                       {"values", {{"bufferView", valueView}}}};
    };
    sparse(base, {1}, {5, 6, 7});
    // Without a bufferView the base is all zeros, and only the sparse elements are set.
    fixture.doc["accessors"].push_back({{"componentType", Gl::Float}, {"count", 3}, {"type", "VEC3"}});
    const int zeros = static_cast<int>(fixture.doc["accessors"].size()) - 1;
    // Indices need not be sorted: element 2 gets (0,0,4) and element 1 gets (3,0,0).
    sparse(zeros, {2, 1}, {0, 0, 4, 3, 0, 0});
    // Broken: an index past the count, and a base of zeros larger than any picture of memory.
    fixture.doc["accessors"].push_back({{"componentType", Gl::Float}, {"count", 3}, {"type", "VEC3"}});
    const int pastEnd = static_cast<int>(fixture.doc["accessors"].size()) - 1;
    sparse(pastEnd, {3}, {1, 1, 1});
    // 4000000000 VEC3 floats would need 48000000000 bytes of zeros before any change applies.
    fixture.doc["accessors"].push_back({{"componentType", Gl::Float}, {"count", 4000000000u}, {"type", "VEC3"}});
    const int huge = static_cast<int>(fixture.doc["accessors"].size()) - 1;
    sparse(huge, {0}, {1, 1, 1});
    // One node and one mesh per accessor, so each outcome shows on its own node.
    for (int position : {base, zeros, pastEnd, huge}) {
        fixture.AddNode({{"mesh", fixture.AddMesh({GltfFixture::Primitive(position, indices)})}});
    }
    TempFolder folder;
    std::string printed;
    auto model = LoadQuietly(fixture.WriteGltf(folder, "sparse"), &printed);
    ASSERT_NE(model, nullptr);
    const auto& moved = model->Nodes[0].Mesh.Vertices;
    ASSERT_EQ(moved.size(), 3u);
    EXPECT_EQ(moved[0].Pos, Vector3(0, 0, 0));
    // Only element 1 changes, and its (5,6,7) is mirrored like any other position.
    EXPECT_EQ(moved[1].Pos, Vector3(5, 6, -7));
    EXPECT_EQ(moved[2].Pos, Vector3(0, 1, 0));
    const auto& placed = model->Nodes[1].Mesh.Vertices;
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[0].Pos, Vector3(0, 0, 0));
    EXPECT_EQ(placed[1].Pos, Vector3(3, 0, 0));
    EXPECT_EQ(placed[2].Pos, Vector3(0, 0, -4));
    // Both broken accessors leave their primitives out, and each prints its reason.
    EXPECT_TRUE(model->Nodes[2].Mesh.Vertices.empty());
    EXPECT_TRUE(model->Nodes[3].Mesh.Vertices.empty());
    EXPECT_NE(printed.find("changes element 3 of its 3"), std::string::npos) << printed;
    EXPECT_NE(printed.find("too many elements"), std::string::npos) << printed;
}

// [SECTION] Pictures and materials
TEST(GLTFLoader, PicturesInsideTheFileAreHandedOver)
{
    // The bytes need not be a picture here: the texture reader decodes and checks them.
    const std::vector<uint8_t> picture = {0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5};
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "glb" : "gltf");
        GltfFixture fixture;
        const int view = fixture.AddView(fixture.Append(picture), picture.size());
        // A view of 1 MiB from offset 0, far past the few bytes the buffer holds.
        const int pastEnd = fixture.AddView(0, 1u << 20);
        // Image 0 is an embedded data URI, 1 a buffer view, 2 a file name and 3 the oversized
        // view. Texture t uses image t.
        fixture.doc["images"] = {{{"uri", "data:image/png;base64,iVBORw0KGgo="}},
                                 {{"bufferView", view}, {"mimeType", "image/png"}},
                                 {{"uri", "file.png"}},
                                 {{"bufferView", pastEnd}, {"mimeType", "image/png"}}};
        fixture.doc["textures"] = {{{"source", 0}}, {{"source", 1}}, {{"source", 2}}, {{"source", 3}}};
        for (int t = 0; t < 4; ++t) {
            fixture.AddMaterial({{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", t}}}}}});
        }
        // Material 4 reuses texture 1, so the check below can show both materials pointing at one
        // byte vector.
        fixture.AddMaterial({{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 1}}}}}});
        fixture.AddNode({{"mesh", AddTriangleMesh(fixture, 0)}});
        TempFolder folder;
        auto model =
            LoadQuietly(binary ? fixture.WriteGlb(folder, "embedded.glb") : fixture.WriteGltf(folder, "embedded"));
        ASSERT_NE(model, nullptr);
        ASSERT_EQ(model->Materials.size(), 5u);
        ASSERT_NE(model->Materials[0].BaseColorImage, nullptr);
        // The data URI is decoded at load time, and its bytes are handed over just like those of a
        // buffer view.
        EXPECT_EQ(*model->Materials[0].BaseColorImage,
                  (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
        ASSERT_NE(model->Materials[1].BaseColorImage, nullptr);
        EXPECT_EQ(*model->Materials[1].BaseColorImage, picture);
        EXPECT_EQ(model->Materials[4].BaseColorImage, model->Materials[1].BaseColorImage);  // shared
        EXPECT_EQ(model->Materials[2].BaseColorImage, nullptr);
        // An external picture file is only named, and its bytes are left for later reading.
        EXPECT_EQ(model->Materials[2].BaseColorTexture, "file.png");
        EXPECT_EQ(model->Materials[3].BaseColorImage, nullptr);  // its buffer view runs past the buffer
    }
}

TEST(GLTFLoader, FileWithoutMaterialsGetsTheDefaultMaterial)
{
    GltfFixture fixture;
    // Material 3 is referenced but the file has no materials. A single default material takes its
    // place, and the subset points to it.
    fixture.AddNode({{"mesh", AddTriangleMesh(fixture, 3)}});
    TempFolder folder;
    auto model = LoadQuietly(fixture.WriteGltf(folder, "plain"));
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->Materials.size(), 1u);
    const RyGLTFMaterial& m = model->Materials[0];
    EXPECT_EQ(m.Name, "");
    // The defaults are glTF's: OPAQUE, cutoff 0.5, single-sided, base alpha 1, and metallic and
    // roughness 1.
    EXPECT_EQ(m.AlphaMode, "OPAQUE");
    EXPECT_FLOAT_EQ(m.AlphaCutoff, 0.5f);
    EXPECT_FALSE(m.DoubleSided);
    EXPECT_FLOAT_EQ(m.BaseColor[3], 1.0f);
    EXPECT_FLOAT_EQ(m.Metallic, 1.0f);
    EXPECT_FLOAT_EQ(m.Roughness, 1.0f);
    EXPECT_EQ(m.BaseColorTexture, "");
    EXPECT_EQ(model->Nodes[0].Mesh.Subsets[0].MaterialNo, 0u);
}

TEST(GLTFLoader, MaterialFieldsAndTextureUris)
{
    GltfFixture fixture;
    fixture.doc["images"] = {{{"uri", "skin%20a.png"}}, {{"uri", "glow.png"}}};
    fixture.doc["textures"] = {{{"source", 0}}, {{"source", 1}}, {{"source", 9}}};
    // Every field of this material differs from its default, so a value left unread would show in
    // the checks below.
    fixture.AddMaterial({{"name", "Body"},
                         {"alphaMode", "MASK"},
                         {"alphaCutoff", 0.25},
                         {"doubleSided", true},
                         {"pbrMetallicRoughness",
                          {{"baseColorFactor", {0.5, 0.25, 1, 0.75}},
                           {"baseColorTexture", {{"index", 0}}},
                           {"metallicFactor", 0.0},
                           {"roughnessFactor", 0.5}}},
                         {"emissiveTexture", {{"index", 1}}},
                         {"emissiveFactor", {1, 0.5, 0}}});
    // A texture without an image and a texture index past the list give no texture.
    fixture.AddMaterial({{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 2}}}, {"baseColorFactor", {1, 1}}}},
                         {"normalTexture", {{"index", 12}}}});
    fixture.AddNode({{"mesh", AddTriangleMesh(fixture, 0)}});
    TempFolder folder;
    auto model = LoadQuietly(fixture.WriteGltf(folder, "materials"));
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->Materials.size(), 2u);
    const RyGLTFMaterial& body = model->Materials[0];
    EXPECT_EQ(body.Name, "Body");
    EXPECT_EQ(body.AlphaMode, "MASK");
    EXPECT_FLOAT_EQ(body.AlphaCutoff, 0.25f);
    EXPECT_TRUE(body.DoubleSided);
    EXPECT_EQ(body.BaseColorTexture, "skin%20a.png");  // as written; decoded when loading textures
    EXPECT_FLOAT_EQ(body.BaseColor[1], 0.25f);
    EXPECT_FLOAT_EQ(body.Roughness, 0.5f);
    EXPECT_EQ(body.EmissiveTexture, "glow.png");
    EXPECT_FLOAT_EQ(body.Emissive[1], 0.5f);
    const RyGLTFMaterial& other = model->Materials[1];
    EXPECT_EQ(other.BaseColorTexture, "");
    EXPECT_EQ(other.NormalTexture, "");
    EXPECT_FLOAT_EQ(other.BaseColor[0], 1.0f);  // a factor of the wrong length is ignored
    EXPECT_FLOAT_EQ(other.BaseColor[3], 1.0f);
}
