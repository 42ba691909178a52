// Models with a live device (run under xvfb-run): GPU buffers, subset draws, and textures
// through a texture cache with the white fallback.
#include <gtest/gtest.h>

#include "GltfFixture.h"
#include "framework/gpu/RyGpuContext.h"
#include "framework/gpu/RyInputLayout.h"
#include "framework/gpu/RyOffscreenWindow.h"
#include "framework/gpu/RyShaderProgram.h"
#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyModel.h"
#include "framework/graphics/RyTexture.h"
#include "framework/resource/RyResourceCache.h"

namespace {

// All tests in the suite share one hidden window and one graphics device. SetUpTestSuite creates
// the window and initialises the device at 1280x720. If either step fails, the message is kept in
// initError, and SetUp asserts that the device is ready, so each test then fails with that message
// instead of running without a device.
class ModelGpu : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        window = new RyOffscreenWindow();
        if (window->Create()) {
            RyGraphicsDevice::GetInstance().Init(window->Window(), 1280, 720, false, initError);
        } else {
            initError = "no hidden window (is a display or xvfb-run there?)";
        }
    }
    // The device is released before the window it was initialised on is deleted.
    static void TearDownTestSuite()
    {
        RyGraphicsDevice::GetInstance().Release();
        delete window;
        window = nullptr;
    }

protected:
    void SetUp() override { ASSERT_TRUE(RyGraphicsDevice::GetInstance().IsReady()) << initError; }

    // Let go of before the device.
    RyResourceCache<RyTexture> textures;

    static RyOffscreenWindow* window;
    static std::string initError;
};

// Out-of-class definitions of the shared statics.
RyOffscreenWindow* ModelGpu::window = nullptr;
std::string ModelGpu::initError;

// An uncompressed 2x2 true-colour TGA.
std::vector<uint8_t> SmallTga()
{
    // An 18-byte header, all zero except the fields set below.
    std::vector<uint8_t> tga(18, 0);
    tga[2] = 2;   // uncompressed true colour
    tga[12] = 2;  // width
    tga[14] = 2;  // height
    tga[16] = 32;
    // Descriptor byte: 8 alpha bits with the origin bit clear; every pixel is the same, so row
    // order does not matter here.
    tga[17] = 8;
    for (int i = 0; i < 4; ++i) {
        tga.insert(tga.end(), {0, 0, 255, 255});  // BGRA red
    }
    return tga;
}

bool LoadQuietly(RyModel& model, const std::string& path, const RyTextureLookup& textures)
{
    // Captures the loader's console output and throws it away.
    testing::internal::CaptureStdout();
    const bool loaded = model.Load(path, textures);
    testing::internal::GetCapturedStdout();
    return loaded;
}

}  // namespace

TEST_F(ModelGpu, TexturesComeFromTheCacheOrFallBackToWhite)
{
    GltfFixture fixture;
    // red.tga is written to the folder below, while absent.tga is missing until later in the test.
    fixture.doc["images"] = {{{"uri", "red.tga"}}, {{"uri", "absent.tga"}}};
    fixture.doc["textures"] = {{{"source", 0}}, {{"source", 1}}};
    fixture.AddMaterial({{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}}}}}});
    fixture.AddMaterial({{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 1}}}}}});
    fixture.AddMaterial({{"name", "none"}});
    fixture.AddNode({{"mesh", AddTriangleMesh(fixture, 0)}});
    TempFolder folder;
    folder.WriteBytes("red.tga", SmallTga());
    const std::string path = fixture.WriteGltf(folder, "textured");

    const std::shared_ptr<RyTexture> white = RyGraphicsDevice::GetInstance().WhiteTexture();
    ASSERT_NE(white, nullptr);
    RyModel first;
    // Passing the cache's lookup makes the loader resolve images through the cache.
    ASSERT_TRUE(LoadQuietly(first, path, textures.Lookup()));
    ASSERT_EQ(first.Materials().size(), 3u);
    const std::shared_ptr<RyTexture> red = first.Materials()[0].BaseColorTex;
    ASSERT_NE(red, nullptr);
    EXPECT_NE(red, white);
    EXPECT_EQ(red->Width(), 2u);
    // An image that fails to load falls back to the device's shared white texture. A material with
    // no textures gets white for both base colour and metal-roughness.
    EXPECT_EQ(first.Materials()[1].BaseColorTex, white);
    EXPECT_EQ(first.Materials()[2].BaseColorTex, white);
    EXPECT_EQ(first.Materials()[2].MetalRoughTex, white);

    // A second model shares the cached texture; the failed one is tried again and now found.
    folder.WriteBytes("absent.tga", SmallTga());
    RyModel second;
    ASSERT_TRUE(LoadQuietly(second, path, textures.Lookup()));
    // The same pointer, so both models share one cached texture.
    EXPECT_EQ(second.Materials()[0].BaseColorTex, red);
    // The earlier failure was not kept, so the now-written file is loaded this time.
    EXPECT_NE(second.Materials()[1].BaseColorTex, white);
    EXPECT_EQ(second.Materials()[1].BaseColorTex->Width(), 2u);
}

TEST_F(ModelGpu, MeshBuffersAndSubsetDraws)
{
    std::vector<RyMeshVertex> vertices(4);
    vertices[1].Pos = Vector3(0.5f, 0, 0);
    vertices[2].Pos = Vector3(0, 0.5f, 0);
    vertices[3].Pos = Vector3(0.5f, 0.5f, 0);
    std::vector<RyMeshFace> faces(2);
    faces[0].Index[0] = 0;
    faces[0].Index[1] = 2;
    faces[0].Index[2] = 1;
    faces[1].Index[0] = 1;
    faces[1].Index[1] = 2;
    faces[1].Index[2] = 3;
    RyMesh mesh;
    // Subset 0 covers both faces; subsets 1 and 2 are the empty one and the one reaching past the
    // faces that the loop below draws.
    ASSERT_TRUE(mesh.Create(vertices, faces, {{0, 0, 2}, {1, 1, 0}, {0, 1, 2}}));
    ASSERT_TRUE(mesh.VertexBuffer().IsValid());
    ASSERT_TRUE(mesh.IndexBuffer().IsValid());
    // 36 bytes per vertex times 4 vertices is 144; three 4-byte indices per face times 2 faces is
    // 24.
    EXPECT_EQ(mesh.VertexBuffer().ByteSize(), 4u * 36u);
    EXPECT_EQ(mesh.IndexBuffer().ByteSize(), 2u * 12u);
    EXPECT_EQ(mesh.VertexBuffer().Usage(), RyUsage::Default);

    RyTexture target;
    ASSERT_TRUE(target.CreateColorTarget(16, 16, RyFormat::R8G8B8A8_UNORM));
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();
    context.SetRenderTargets(target.RTV(), nullptr);
    RyViewport viewport;
    viewport.width = 16;
    viewport.height = 16;
    context.SetViewport(viewport);
    std::string log;
    // A minimal program that reads only the position at location 0 and writes white.
    auto program = RyShaderProgram::Create(
        "#version 450 core\nlayout(location = 0) in vec3 inPos;\nvoid main() { gl_Position = vec4(inPos, 1.0); }\n",
        "#version 450 core\nlayout(location = 0) out vec4 outColor;\nvoid main() { outColor = vec4(1.0); }\n", log);
    ASSERT_TRUE(program) << log;
    context.SetProgram(program);
    // Only the position, at offset 0, is described; the 36-byte stride comes from the mesh's Bind.
    RyInputElement position{0, RyFormat::R32G32B32_FLOAT, 0};
    context.SetInputLayout(RyInputLayout::Create(&position, 1));
    mesh.Bind();
    EXPECT_EQ(context.GetVertexStride(), 36u);
    EXPECT_EQ(context.GetTopology(), RyTopology::TriangleList);

    // The draw counter is compared before and after, so only draws issued by this test are
    // counted.
    const uint64_t before = context.DrawCallCount();
    mesh.DrawSubset(0);
    EXPECT_EQ(context.DrawCallCount(), before + 1);
    // An empty subset, one past the list, a negative index and one reaching past the faces.
    for (int subset : {1, 3, -1, 2}) {
        mesh.DrawSubset(subset);
    }
    // Only subset 0 issued a draw; the four out-of-range or empty subsets added none.
    EXPECT_EQ(context.DrawCallCount(), before + 1);

    // Unbinds everything so no state is left behind when the device is released.
    context.SetProgram(nullptr);
    context.SetInputLayout(nullptr);
    context.SetRenderTargets(nullptr, nullptr);
}
