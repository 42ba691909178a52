// Support for the rendering tests: one GL context for the whole program (after a check of
// what the shaders do before any context exists), a fixture that puts constants and states
// back as a frame has them, and helpers for targets, textures, meshes and read-backs.
#include "RenderTestSupport.h"

#include <cstring>
#include <string>

#include "framework/gpu/RyGpuTextureObject.h"
#include "framework/gpu/RyOffscreenWindow.h"
#include "framework/graphics/RyBillboardQuad.h"
#include "framework/graphics/RyMaterial.h"
#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyMesh.h"
#include "framework/graphics/RyShaderHub.h"
#include "framework/graphics/RyTexture.h"
#include "framework/resource/RyResourceCache.h"

namespace {
// Filled once by CheckWithoutContext and read back through RenderTest::WithoutContext; the
// defaults are the failing answers (shaders ready, one draw call), so a check that never ran or
// stopped early is reported as a failure, with finished still false.
NoContextReport noContextReport;
// The texture cache lives for the whole program; its lookup goes to every hub Init, and TearDown
// clears it after the hub is released but before the device goes.
RyResourceCache<RyTexture> textures;

// One GL context for the whole test program; torn down in the device's order at the end.
class RenderEnvironment : public ::testing::Environment {
public:
    // The context-free check has to come before window.Create, since afterwards a context exists.
    // On a failed window or device Init, ready stays false and error holds the reason, which every
    // RenderTest::SetUp prints when it stops its test. The 1280 x 720 size is the one the
    // fixture's aspect ratio and viewport assume.
    void SetUp() override
    {
        CheckWithoutContext();
        if (!window.Create(1280, 720)) {
            error = "no window";
            return;
        }
        if (!RyGraphicsDevice::GetInstance().Init(window.Window(), 1280, 720, false, error))
            return;
        // The hub is built only once the device has a context, so its shaders, blocks and states
        // can be created.
        RyShaderHub::GetInstance().Init(textures.Lookup());
        ready = true;
    }
    // The hub's GPU objects and the cached textures are let go while the device and its window
    // still exist; the device is released before the window it was created on.
    void TearDown() override
    {
        RyShaderHub::GetInstance().Release();
        textures.Clear();
        RyGraphicsDevice::GetInstance().Release();
        window.Destroy();
    }

    // Before any GL context exists: everything must fail cleanly and draw nothing.
    void CheckWithoutContext()
    {
        RyShaderHub& hub = RyShaderHub::GetInstance();
        // Init runs here with no GL context at all, so every query below records whether anything
        // was built anyway.
        hub.Init(textures.Lookup());
        NoContextReport& report = noContextReport;
        report.anyShaderReady = hub.model.IsReady() || hub.unlit.IsReady() || hub.sprite.IsReady() ||
                                hub.shadow.IsReady() || hub.filter.IsReady();
        // The states are shared pointers, so each one tests true only if it was created.
        report.anyStateCreated = hub.depthTestWrite || hub.cullFront || hub.blendAdd || hub.samplerShadowCompare;
        report.blocksCreated = hub.camera.Buffer().IsValid() || hub.light.Buffer().IsValid();
        // Kept so a test can check that a camera projection is still computed; with the 1280 x 720
        // aspect, 1.7320508 x 720 / 1280 gives about 0.97428.
        report.projectionRow0 = hub.camera.Get().g_mP.m[0][0];
        // Every draw path is then called with empty or null inputs (a null mesh, an empty mesh, an
        // unset texture); none of them may reach a draw, which the count taken below shows.
        auto texture = std::make_shared<RyTexture>();
        hub.shadow.Begin();
        hub.shadow.DrawMesh(nullptr, {});
        hub.shadow.End();
        hub.model.Bind();
        hub.model.DrawMesh(std::make_shared<RyMesh>(), {});
        hub.unlit.Bind();
        RyBillboardQuad quad;
        quad.Init(1.0f, 1.0f, Vector4(1.0f, 1.0f, 1.0f, 1.0f));
        quad.Draw(0);
        hub.sprite.DrawImage(texture, 0, 0, 4, 4);
        hub.filter.DrawColored(texture, Vector4(1.0f, 1.0f, 1.0f, 1.0f));
        hub.filter.BrightPass(texture, texture);
        hub.AddPointLight(Vector3(), 1.0f, Vector3());
        // The context's draw count after all the calls above; the no-context test requires it to
        // be zero.
        report.drawCalls = RyGraphicsDevice::GetInstance().Context().DrawCallCount();
        // Release and the light clear undo the Init and the point light added above.
        hub.Release();
        hub.ClearPointLights();
        // Set only at the end, so a check that stopped part-way leaves finished false.
        report.finished = true;
    }

    RyOffscreenWindow window;
    bool ready = false;
    std::string error;
};

// Registered during static initialisation, so Google Test runs this environment's SetUp before any
// test; Google Test takes ownership of the object, and the pointer is kept to read ready and
// error.
RenderEnvironment* environment =
    static_cast<RenderEnvironment*>(::testing::AddGlobalTestEnvironment(new RenderEnvironment));
}  // namespace

RyTextureLookup RenderTest::Textures()
{
    // A lookup into the program-wide cache, so textures loaded by one test stay loaded for the
    // next.
    return textures.Lookup();
}

const NoContextReport& RenderTest::WithoutContext()
{
    // Filled once, before any test ran; no context is needed to read it.
    return noContextReport;
}

void RenderTest::SetUp()
{
    // Each test stops here if the device never started or any of the five shader sets failed to
    // build, with the device error or the shader's log as the message.
    ASSERT_TRUE(environment->ready) << "GL device: " << environment->error;
    RyShaderHub& hub = RyShaderHub::GetInstance();
    ASSERT_TRUE(hub.model.IsReady()) << hub.model.ErrorLog();
    ASSERT_TRUE(hub.unlit.IsReady()) << hub.unlit.ErrorLog();
    ASSERT_TRUE(hub.sprite.IsReady()) << hub.sprite.ErrorLog();
    ASSERT_TRUE(hub.shadow.IsReady()) << hub.shadow.ErrorLog();
    ASSERT_TRUE(hub.filter.IsReady()) << hub.filter.ErrorLog();

    // Constants back to their defaults.
    cbCamera& camera = hub.EditCamera();
    // Assigning a fresh cbCamera first clears fog and other fields a previous test may have set;
    // only view, projection and position are then given values, and CommitCamera uploads the
    // result.
    camera = cbCamera();
    camera.g_mV = RyShaderHub::DefaultView();
    // 1280 / 720 is about 1.778, the back buffer's aspect ratio.
    camera.g_mP = RyShaderHub::DefaultProjection(1280.0f / 720.0f);
    camera.g_CamPos = Vector3(0.0f, 0.0f, -5.0f);
    hub.CommitCamera();
    // A fresh cbLight also drops any point lights a previous test added.
    hub.EditLight() = cbLight();
    hub.CommitLight();
    // The CPU copies of the per-object blocks go back to their defaults as well.
    hub.model.ObjectBlock().Edit() = cbObject();
    hub.unlit.Block().Edit() = cbPerObject();
    hub.sprite.SpriteBlock().Edit() = cbSprite();
    // An empty weak pointer leaves the shadow pass with no target.
    hub.shadow.SetTarget(std::weak_ptr<RyShadowFocus>());

    // States as the frame has them.
    RyGraphicsDevice& device = RyGraphicsDevice::GetInstance();
    RyGpuContext& context = device.Context();
    // The states a frame runs with, so a test can check that a pass put them back afterwards.
    context.SetBlendState(hub.blendAlpha);
    context.SetDepthStencilState(hub.depthTestWrite);
    context.SetRasterizerState(hub.cullBack);
    context.SetSampler(0, hub.samplerAnisoWrap);
    // Slot 10 takes the comparison sampler, as Init binds it.
    context.SetSampler(10, hub.samplerShadowCompare);
    // Unbinds the shadow map slot, so a depth texture from an earlier test is not still bound
    // there.
    context.SetShaderResource(RyShaderHub::kShadowMapSlot, nullptr);
    context.SetRenderTargets(device.BackBuffer()->RTV(), device.DepthBuffer()->DSV());
    // Covers the whole 1280 x 720 back buffer; the other viewport fields keep their defaults.
    RyViewport viewport;
    viewport.width = 1280.0f;
    viewport.height = 720.0f;
    context.SetViewport(viewport);
}

std::shared_ptr<RyTexture> RenderTest::MakeColorTarget(uint32_t width, uint32_t height, RyFormat format)
{
    auto texture = std::make_shared<RyTexture>();
    // A failed creation is recorded but the texture is still returned, so the test goes on and
    // fails at its own checks.
    EXPECT_TRUE(texture->CreateColorTarget(width, height, format, 1));
    return texture;
}

std::shared_ptr<RyTexture> RenderTest::MakeDepthTarget(uint32_t width, uint32_t height)
{
    auto texture = std::make_shared<RyTexture>();
    // A single-level depth target in the typeless 24-bit depth, 8-bit stencil format.
    EXPECT_TRUE(texture->CreateDepthTarget(width, height, RyFormat::R24G8_TYPELESS, 1));
    return texture;
}

std::shared_ptr<RyTexture> RenderTest::MakeSolidTexture(uint32_t width, uint32_t height, const Vector4& rgba)
{
    // width is widened to size_t before the multiply so the texel count cannot overflow 32 bits.
    std::vector<Vector4> texels(size_t(width) * height, rgba);
    auto texture = std::make_shared<RyTexture>();
    EXPECT_TRUE(texture->Create(width, height, RyFormat::R32G32B32A32_FLOAT, 1, texels.data()));
    return texture;
}

std::shared_ptr<RyTexture> RenderTest::MakeSolidTexture8(uint32_t width, uint32_t height, uint32_t rgba)
{
    // One packed 32-bit value per texel, in the layout of the R8G8B8A8 format.
    std::vector<uint32_t> texels(size_t(width) * height, rgba);
    auto texture = std::make_shared<RyTexture>();
    EXPECT_TRUE(texture->Create(width, height, RyFormat::R8G8B8A8_UNORM, 1, texels.data()));
    return texture;
}

void RenderTest::BindTarget(const std::shared_ptr<RyTexture>& color, const std::shared_ptr<RyTexture>& depth,
                            const Vector4& clear)
{
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();
    // A null depth texture binds no depth buffer.
    context.SetRenderTargets(color->RTV(), depth ? depth->DSV() : nullptr);
    RyViewport viewport;
    viewport.width = static_cast<float>(color->Width());
    viewport.height = static_cast<float>(color->Height());
    context.SetViewport(viewport);
    // Clears colour to the given value and, when there is one, depth to 1.0 and stencil to 0.
    const float rgba[4] = {clear.x, clear.y, clear.z, clear.w};
    context.ClearRenderTargetView(color->RTV(), rgba);
    if (depth)
        context.ClearDepthStencilView(depth->DSV(), 1.0f, 0);
}

std::vector<Vector4> RenderTest::ReadColor(const RyTexture& texture)
{
    std::vector<Vector4> texels;
    std::vector<uint8_t> bytes;
    std::shared_ptr<RyGpuTextureObject> resource = texture.Resource();
    // Reads level 0 of the texture. A missing resource or failed read-back adds a failure and
    // returns an empty vector, which ReadPixel turns into its out-of-range value.
    if (!resource || !resource->ReadBack(bytes, 0)) {
        ADD_FAILURE() << "read-back failed";
        return texels;
    }
    const size_t count = size_t(texture.Width()) * texture.Height();
    texels.resize(count);
    // Four bytes per texel, each divided by 255: a byte of 128 reads as about 0.502.
    if (texture.Desc().format == RyFormat::R8G8B8A8_UNORM) {
        for (size_t i = 0; i < count; ++i)
            texels[i] = Vector4(bytes[i * 4] / 255.0f, bytes[i * 4 + 1] / 255.0f, bytes[i * 4 + 2] / 255.0f,
                                bytes[i * 4 + 3] / 255.0f);
    } else if (texture.Desc().format == RyFormat::R32_FLOAT) {
        // One float per texel, put in x with y and z at 0 and w at 1.
        for (size_t i = 0; i < count; ++i) {
            float value;
            std::memcpy(&value, &bytes[i * 4], 4);
            texels[i] = Vector4(value, 0.0f, 0.0f, 1.0f);
        }
    } else {
        // Any other format is copied as raw bytes, four floats per texel; the min stops the copy
        // at whichever of the read-back and the vector is shorter.
        std::memcpy(texels.data(), bytes.data(), std::min(bytes.size(), count * sizeof(Vector4)));
    }
    return texels;
}

Vector4 RenderTest::ReadPixel(const RyTexture& texture, uint32_t x, uint32_t y)
{
    // Reads the whole texture for each pixel asked for.
    std::vector<Vector4> texels = ReadColor(texture);
    // Row-major, top row first: (1, 1) in a 4-wide texture is texel 5.
    size_t index = size_t(y) * texture.Width() + x;
    // An index past the end, or an empty read, gives (-1, -1, -1, -1), which differs from any
    // non-negative expected colour.
    return index < texels.size() ? texels[index] : Vector4(-1.0f, -1.0f, -1.0f, -1.0f);
}

std::shared_ptr<RyMesh> RenderTest::MakeQuad(const Vector3 corners[4], const Vector3& normal, uint32_t color)
{
    std::vector<RyMeshVertex> vertices(4);
    // Texture coordinates put (0, 0) on the top-left corner and (1, 1) on the bottom-right.
    const Vector2 uvs[4] = {Vector2(0.0f, 1.0f), Vector2(0.0f, 0.0f), Vector2(1.0f, 0.0f), Vector2(1.0f, 1.0f)};
    for (int i = 0; i < 4; ++i) {
        vertices[i].Pos = corners[i];
        vertices[i].UV = uvs[i];
        vertices[i].Normal = normal;
        vertices[i].Color = color;
    }
    // Triangles (0, 1, 2) and (0, 2, 3) keep the winding of the corner order, so the quad faces
    // the same side as its corners were given from.
    std::vector<RyMeshFace> faces(2);
    faces[0].Index[0] = 0;
    faces[0].Index[1] = 1;
    faces[0].Index[2] = 2;
    faces[1].Index[0] = 0;
    faces[1].Index[1] = 2;
    faces[1].Index[2] = 3;
    // One subset covering both triangles, with its other fields at their defaults.
    std::vector<RyMeshSubset> subsets(1);
    subsets[0].FaceCount = 2;
    auto mesh = std::make_shared<RyMesh>();
    mesh->Create(vertices, faces, subsets);
    return mesh;
}

std::shared_ptr<RyMesh> RenderTest::MakeFloor(float h, float y, float cx, float cz)
{
    // Seen from above with +Z up the screen: bottom-left is (-x, -z).
    const Vector3 corners[4] = {Vector3(cx - h, y, cz - h), Vector3(cx - h, y, cz + h), Vector3(cx + h, y, cz + h),
                                Vector3(cx + h, y, cz - h)};
    // With h = 2, y = 0 and the default centre, x and z run from -2 to 2.
    return MakeQuad(corners, Vector3(0.0f, 1.0f, 0.0f));
}

std::shared_ptr<RyMesh> RenderTest::MakeScreenQuad(const Vector3& normal)
{
    // The corners are fixed; the normal argument only sets each vertex's normal.
    const Vector3 corners[4] = {Vector3(-1.0f, -1.0f, 0.0f), Vector3(-1.0f, 1.0f, 0.0f), Vector3(1.0f, 1.0f, 0.0f),
                                Vector3(1.0f, -1.0f, 0.0f)};
    return MakeQuad(corners, normal);
}

void RenderTest::ExpectColorNear(const Vector4& actual, const Vector4& expected, float tolerance)
{
    // Each channel is checked on its own, so a failure names the channel that is off.
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

// A closed box, each face clockwise seen from outside, with its face normals.
std::shared_ptr<RyMesh> RenderTest::MakeBox(const Vector3& half, uint32_t subsetMaterial, bool smoothNormals)
{
    // n is the outward normal of a face and up the direction that is up the screen when looking at
    // that face.
    struct Face {
        Vector3 n, up;
    };
    const Face faces[6] = {
        {Vector3(0, 0, -1), Vector3(0, 1, 0)}, {Vector3(0, 0, 1), Vector3(0, 1, 0)},
        {Vector3(-1, 0, 0), Vector3(0, 1, 0)}, {Vector3(1, 0, 0), Vector3(0, 1, 0)},
        {Vector3(0, 1, 0), Vector3(0, 0, 1)},  {Vector3(0, -1, 0), Vector3(0, 0, -1)},
    };
    std::vector<RyMeshVertex> vertices;
    std::vector<RyMeshFace> triangles;
    for (const Face& f : faces) {
        // Seen from outside (looking along -n) screen right is n x up.
        const Vector3 right = f.n.Cross(f.up);
        // Scales each axis by its own half size: with half = (1, 2, 3), the front face's centre is
        // (0, 0, -3).
        auto scaled = [&](const Vector3& v) { return Vector3(v.x * half.x, v.y * half.y, v.z * half.z); };
        const Vector3 c = scaled(f.n);
        const Vector3 r = scaled(right);
        const Vector3 u = scaled(f.up);
        // Four vertices per face, so base runs 0, 4, 8 up to 20 and each face's indices only point
        // at its own vertices.
        const uint32_t base = static_cast<uint32_t>(vertices.size());
        const Vector3 corners[4] = {c - r - u, c - r + u, c + r + u, c + r - u};
        const Vector2 uvs[4] = {Vector2(0, 1), Vector2(0, 0), Vector2(1, 0), Vector2(1, 1)};
        for (int i = 0; i < 4; ++i) {
            RyMeshVertex v;
            v.Pos = corners[i];
            v.UV = uvs[i];
            // Smooth normals point out of the corner, so a corner shared by three faces gets the
            // same normal on each: (1, 1, 1) becomes (0.577, 0.577, 0.577).
            v.Normal = smoothNormals ? corners[i].Normalized() : f.n;
            vertices.push_back(v);
        }
        RyMeshFace a, b;
        a.Index[0] = base;
        a.Index[1] = base + 1;
        a.Index[2] = base + 2;
        b.Index[0] = base;
        b.Index[1] = base + 2;
        b.Index[2] = base + 3;
        triangles.push_back(a);
        triangles.push_back(b);
    }
    // One subset of all 12 triangles over 24 vertices, drawn with the given material number.
    std::vector<RyMeshSubset> subsets(1);
    subsets[0].MaterialNo = subsetMaterial;
    subsets[0].FaceCount = static_cast<uint32_t>(triangles.size());
    auto mesh = std::make_shared<RyMesh>();
    mesh->Create(vertices, triangles, subsets);
    return mesh;
}
