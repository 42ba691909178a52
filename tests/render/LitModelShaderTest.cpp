// The lit model shader drawn into small targets: the red flash and the dissolve, point
// lights, the shadow map and the area it covers, material fallbacks, the light switch,
// emissive and fog, and the outline.
//
// Index of this file:
// [SECTION] Flash and dissolve
// [SECTION] Lights
// [SECTION] Shadows
// [SECTION] Materials, fog and outline
#include <cmath>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyMaterial.h"
#include "framework/graphics/RyMesh.h"
#include "framework/graphics/RyShaderHub.h"
#include "framework/graphics/RyShadowFocus.h"
#include "framework/graphics/RyTexture.h"

namespace {
// A camera above (x, z) looking straight down, +Z up the screen.
Matrix LookDownView(float x, float height, float z)
{
    Matrix camera;
    camera.SetRow(0, Vector4(1.0f, 0.0f, 0.0f, 0.0f));
    camera.SetRow(1, Vector4(0.0f, 0.0f, 1.0f, 0.0f));
    camera.SetRow(2, Vector4(0.0f, -1.0f, 0.0f, 0.0f));
    camera.SetRow(3, Vector4(x, height, z, 1.0f));
    return camera.Inverted();
}

// Default material (white, metallic 0, roughness 1 -> power 1, norm 3 x 0.159155).
constexpr float kNorm = 3.0f * 0.159155f;
constexpr float kInvPi = 0.31831f;

class FixedFocus : public RyShadowFocus {
public:
    explicit FixedFocus(const Matrix& m) : matrix(m) {}
    Matrix ShadowFocusMatrix() const override { return matrix; }
    Matrix matrix;
};
}  // namespace

class LitModelShaderTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        materials.resize(1);
        // The real dissolve picture is noise: threshold 0 keeps every pixel.
        RyShaderHub::GetInstance().model.SetDissolveThreshold(0.0f);
    }

    void TearDown() override
    {
        // Back to the real dissolve picture for the tests that follow.
        RyShaderHub::GetInstance().model.Init(Textures());
    }

    // The 1x1 pixel at the centre of a quad that fills the view: world position (0, 0, 0),
    // normal (0, 0, -1), camera at (0, 0, -5), uv (0.5, 0.5).
    Vector4 RenderFacingPixel(const std::shared_ptr<RyMesh>& mesh)
    {
        RyShaderHub& hub = RyShaderHub::GetInstance();
        cbCamera& camera = hub.EditCamera();
        camera.g_mV = Matrix::Translation(0.0f, 0.0f, 5.0f);
        camera.g_mP = Matrix::OrthographicLH(2.0f, 2.0f, 0.0f, 10.0f);
        camera.g_CamPos = Vector3(0.0f, 0.0f, -5.0f);
        return RenderPixel(mesh);
    }

    // The pixel of a floor point (x, 0, z) seen from 5 units above: V = N = (0, 1, 0).
    Vector4 RenderFloorPixel(float x, float z)
    {
        RyShaderHub& hub = RyShaderHub::GetInstance();
        cbCamera& camera = hub.EditCamera();
        camera.g_mV = LookDownView(x, 5.0f, z);
        camera.g_mP = Matrix::OrthographicLH(2.0f, 2.0f, 0.0f, 10.0f);
        camera.g_CamPos = Vector3(x, 5.0f, z);
        return RenderPixel(MakeFloor(1.0f, 0.0f, x, z));
    }

    Vector4 RenderPixel(const std::shared_ptr<RyMesh>& mesh)
    {
        RyShaderHub& hub = RyShaderHub::GetInstance();
        hub.CommitCamera();
        hub.CommitLight();
        auto target = MakeColorTarget(1, 1);
        auto depth = MakeDepthTarget(1, 1);
        BindTarget(target, depth);
        hub.model.SetWorldMatrix(Matrix::Identity());
        hub.model.Bind();
        hub.model.DrawMesh(mesh, materials);
        return ReadPixel(*target, 0, 0);
    }

    // Re-initialises the lit shader with a dissolve picture of one red value.
    void UseDissolveValue(float red)
    {
        dissolve = MakeSolidTexture(4, 4, Vector4(red, 0.0f, 0.0f, 1.0f));
        ASSERT_TRUE(RyShaderHub::GetInstance().model.Init(
            [this](const std::string& path) { return path == "Data/Texture/Dissolve.png" ? dissolve : nullptr; }));
        ASSERT_EQ(RyShaderHub::GetInstance().model.DissolveTexture(), dissolve);
    }

    // Keeps the directional light's shadow lookup out of the picture (s = 1).
    static void MoveShadowAreaAway()
    {
        RyShaderHub::GetInstance().EditLight().g_DL_mLightVP = Matrix::Translation(100.0f, 0.0f, 0.0f);
    }

    std::vector<RyMaterial> materials;
    std::shared_ptr<RyTexture> dissolve;
};

// [SECTION] Flash and dissolve
TEST_F(LitModelShaderTest, RedFlashAndDissolveFollowTheirOrder)
{
    enum class Look { Lit, Edge, Gone, Red };
    struct Case {
        float threshold;
        float value;
        bool dispRed;
        Look look;
    };
    const Case cases[] = {
        {0.0f, 0.0f, false, Look::Lit},                                     // threshold 0: nothing dissolves, no edge
        {0.5f, 0.49f, false, Look::Gone}, {0.5f, 0.5f, false, Look::Edge},  // [0.5, 0.53) shows the edge colour
        {0.5f, 0.52f, false, Look::Edge}, {0.5f, 0.54f, false, Look::Lit},
        {1.0f, 0.99f, false, Look::Gone}, {1.0f, 0.0f, true, Look::Red},  // the flash wins even where the model is gone
        {0.5f, 0.51f, true, Look::Red},
    };
    // Ambient 0.3 plus the directional specular seen at 45 degrees.
    const float lit = 0.3f + std::sqrt(0.5f) * kNorm * 0.04f * 0.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE("threshold " + std::to_string(c.threshold) + " value " + std::to_string(c.value));
        UseDissolveValue(c.value);
        MoveShadowAreaAway();
        RyLitModelShader& model = RyShaderHub::GetInstance().model;
        model.SetDissolveThreshold(c.threshold);
        model.SetColor(Vector3(0.0f, 1.0f, 0.5f));
        model.SetDispRed(c.dispRed);
        Vector4 pixel = RenderFacingPixel(MakeScreenQuad());
        switch (c.look) {
        case Look::Lit: ExpectColorNear(pixel, Vector4(lit, lit, lit, 1.0f), 2e-4f); break;
        case Look::Edge: ExpectColorNear(pixel, Vector4(0.0f, 1.0f, 0.5f, 1.0f), 1e-6f); break;
        case Look::Gone: ExpectColorNear(pixel, Vector4(0.0f, 0.0f, 0.0f, 0.0f), 0.0f); break;
        case Look::Red: ExpectColorNear(pixel, Vector4(1.0f, 0.0f, 0.0f, 1.0f), 0.0f); break;
        }
    }
}

TEST_F(LitModelShaderTest, MissingDissolvePictureKeepsModelsWhole)
{
    RyLitModelShader& model = RyShaderHub::GetInstance().model;
    ASSERT_TRUE(model.Init([](const std::string&) { return std::shared_ptr<RyTexture>(); }));
    EXPECT_EQ(model.DissolveTexture(), RyGraphicsDevice::GetInstance().WhiteTexture());
    MoveShadowAreaAway();
    Vector4 pixel = RenderFacingPixel(MakeScreenQuad());
    EXPECT_GT(pixel.w, 0.99f);
    EXPECT_GT(pixel.x, 0.29f);
}

// [SECTION] Lights
TEST_F(LitModelShaderTest, PointLightAttenuatesToNothingAtItsRadius)
{
    // Only the point light: no ambient, no directional light.
    const Vector3 color(1.0f, 2.0f, 4.0f);
    // At distance 2.5 of radius 5: a = 0.25, Ld = V = N, so diffuse and specular are both full.
    const float full = 0.25f * kInvPi + kNorm * 0.25f * 0.04f * 0.5f;
    struct Case {
        const char* name;
        Vector3 position;
        float radius;
        int slot;
        float expected;
    };
    const Case cases[] = {
        {"distance 5, radius 5", Vector3(0.0f, 0.0f, -5.0f), 5.0f, 0, 0.0f},
        {"distance 2.5, radius 5", Vector3(0.0f, 0.0f, -2.5f), 5.0f, 0, full},
        {"entry 99 of 100", Vector3(0.0f, 0.0f, -2.5f), 5.0f, 99, full},
        // At the light itself there is no direction: only specular along V, never NaN.
        {"distance 0", Vector3(0.0f, 0.0f, 0.0f), 5.0f, 0, kNorm * 0.04f * 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RyShaderHub& hub = RyShaderHub::GetInstance();
        cbLight& light = hub.EditLight();
        light = cbLight();
        light.g_AmbientLight = Vector3(0.0f, 0.0f, 0.0f);
        light.g_DL_Color = Vector3(0.0f, 0.0f, 0.0f);
        MoveShadowAreaAway();
        for (int i = 0; i < c.slot; ++i)
            hub.AddPointLight(Vector3(0.0f, 0.0f, -1.0f), 0.0f, Vector3(9.0f, 9.0f, 9.0f));
        hub.AddPointLight(c.position, c.radius, color);
        Vector4 pixel = RenderFacingPixel(MakeScreenQuad());
        ExpectColorNear(pixel, Vector4(c.expected * color.x, c.expected * color.y, c.expected * color.z, 1.0f), 1e-4f);
    }
}

// Each draw walks only the lights that reach the mesh's world bounds: a light beside the far
// corner of a large floor lights that corner although it is far from the floor's centre, and
// with a limit the nearest of the reaching lights are kept.
TEST_F(LitModelShaderTest, DrawsWalkTheLightsThatReachTheirBounds)
{
    RyShaderHub& hub = RyShaderHub::GetInstance();
    auto cornerPixel = [&](int limit) {
        cbLight& light = hub.EditLight();
        light.g_AmbientLight = Vector3(0.0f, 0.0f, 0.0f);
        light.g_DL_Color = Vector3(0.0f, 0.0f, 0.0f);
        MoveShadowAreaAway();
        cbCamera& camera = hub.EditCamera();
        camera.g_mV = LookDownView(9.0f, 5.0f, 9.0f);
        camera.g_mP = Matrix::OrthographicLH(2.0f, 2.0f, 0.0f, 10.0f);
        camera.g_CamPos = Vector3(9.0f, 5.0f, 9.0f);
        hub.model.SetPointLightLimit(limit);
        // A 20 x 20 floor from -10.5 to 9.5 placed by its world matrix, so that the bounds
        // must follow it; the pixel shows (9, 0, 9).
        hub.model.SetWorldMatrix(Matrix::Translation(5.0f, 0.0f, 5.0f));
        hub.CommitCamera();
        hub.CommitLight();
        auto target = MakeColorTarget(1, 1);
        auto depth = MakeDepthTarget(1, 1);
        BindTarget(target, depth);
        hub.model.Bind();
        hub.model.DrawMesh(MakeFloor(10.0f, 0.0f, -5.5f, -5.5f), materials);
        hub.model.SetPointLightLimit(kRyMaxPointLights);
        return ReadPixel(*target, 0, 0);
    };
    hub.ClearPointLights();
    hub.AddPointLight(Vector3(11.0f, 1.0f, 9.0f), 3.0f, Vector3(0.0f, 1.0f, 0.0f));
    const Vector4 near = cornerPixel(kRyMaxPointLights);
    EXPECT_GT(near.y, 0.005f) << "the light 1.8 from the floor's corner reaches it";
    EXPECT_EQ(hub.model.DrawLights().Get().g_DrawPL_Cnt[0], 1);

    // Far lights before and after it in the table: the first two reach nothing, the last is
    // far but still reaches; with a limit of one only the near light is walked.
    hub.ClearPointLights();
    hub.AddPointLight(Vector3(40.0f, 0.0f, 40.0f), 5.0f, Vector3(9.0f, 0.0f, 0.0f));
    hub.AddPointLight(Vector3(-25.0f, 0.0f, 9.0f), 10.0f, Vector3(9.0f, 0.0f, 0.0f));
    hub.AddPointLight(Vector3(11.0f, 1.0f, 9.0f), 3.0f, Vector3(0.0f, 1.0f, 0.0f));
    hub.AddPointLight(Vector3(9.0f, 3.0f, 16.0f), 9.0f, Vector3(0.0f, 0.0f, 4.0f));
    const Vector4 all = cornerPixel(kRyMaxPointLights);
    EXPECT_EQ(hub.model.DrawLights().Get().g_DrawPL_Cnt[0], 2);
    EXPECT_EQ(all.x, 0.0f);
    EXPECT_EQ(all.y, near.y) << "lights that reach nothing change nothing";
    EXPECT_GT(all.z, 0.001f);
    const Vector4 nearest = cornerPixel(1);
    EXPECT_EQ(nearest.y, near.y);
    EXPECT_EQ(nearest.z, 0.0f);
}

TEST_F(LitModelShaderTest, ZeroNormalGivesAFinitePixel)
{
    RyShaderHub::GetInstance().AddPointLight(Vector3(0.0f, 0.0f, -1.0f), 5.0f, Vector3(1.0f, 1.0f, 1.0f));
    MoveShadowAreaAway();
    Vector4 pixel = RenderFacingPixel(MakeScreenQuad(Vector3(0.0f, 0.0f, 0.0f)));
    ASSERT_TRUE(std::isfinite(pixel.x) && std::isfinite(pixel.y) && std::isfinite(pixel.z) && std::isfinite(pixel.w));
    // Without a normal nothing but the ambient term is left.
    ExpectColorNear(pixel, Vector4(0.3f, 0.3f, 0.3f, 1.0f), 1e-5f);
}

// [SECTION] Shadows
// A caster wholly beside the light's 50 x 50 square (about the origin without a target) is
// left out of the shadow pass; one reaching into it, or lying only beyond its depth range,
// is drawn.
TEST(ShadowCasterCull, MeshesBesideTheMapAreLeftOut)
{
    const Matrix lightVP = RyShadowCaster::ComputeLightViewProjection(nullptr);
    const BoundingBox unit(Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f));
    const struct {
        const char* name;
        Matrix world;
        bool beside;
    } cases[] = {
        {"in the middle", Matrix::Identity(), false},
        {"over the left edge", Matrix::Translation(-25.5f, 0.0f, 0.0f), false},
        {"past the left edge", Matrix::Translation(-26.2f, 0.0f, 0.0f), true},
        {"past the far edge", Matrix::Translation(0.0f, 0.0f, 26.2f), true},
        {"past a corner", Matrix::Translation(30.0f, 0.0f, -30.0f), true},
        {"high above the light", Matrix::Translation(0.0f, 500.0f, 0.0f), false},
        {"turned and grown into reach",
         Matrix::Scale(3.0f) * Matrix::RotationY(0.785f) * Matrix::Translation(28.0f, 0.0f, 0.0f), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RyShadowCaster::BesideTheMap(unit, c.world, lightVP), c.beside);
    }
}

TEST_F(LitModelShaderTest, ShadowFactorFromTheMapWithEdgeFadeAndOutsideArea)
{
    RyShaderHub& hub = RyShaderHub::GetInstance();
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();
    const std::shared_ptr<RyTexture>& map = hub.shadow.ShadowMap();
    ASSERT_TRUE(map && map->DSV() && map->SRV());
    // Floor point seen from above, V = N = -g_DL_Dir: rgb = 0.3 + s * (1/pi + norm * 0.04 * 0.5).
    auto expected = [](float s) { return 0.3f + s * (kInvPi + kNorm * 0.04f * 0.5f); };
    struct Case {
        const char* name;
        float mapDepth;
        float x;
        float s;
    };
    const Case cases[] = {
        {"open map, centre", 1.0f, 0.0f, 0.99f},  // nine samples x 0.11
        {"occluded, centre", 0.0f, 0.0f, 0.0f},
        {"occluded, |L.x| = 0.5", 0.0f, 12.5f, 0.25f},  // 2 |L.x|^3 fades the edge
        {"occluded, outside the 50 x 50 area", 0.0f, 30.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        context.SetShaderResource(RyShaderHub::kShadowMapSlot, nullptr);
        context.ClearDepthStencilView(map->DSV(), c.mapDepth, 0);
        hub.EditLight().g_DL_mLightVP = RyShadowCaster::ComputeLightViewProjection(nullptr);
        context.SetShaderResource(RyShaderHub::kShadowMapSlot, map->SRV());
        Vector4 pixel = RenderFloorPixel(c.x, 0.0f);
        ExpectColorNear(pixel, Vector4(expected(c.s), expected(c.s), expected(c.s), 1.0f), 2e-4f);
    }
    context.SetShaderResource(RyShaderHub::kShadowMapSlot, nullptr);
}

TEST_F(LitModelShaderTest, OccluderCastsAShadowThroughTheWholePass)
{
    RyShaderHub& hub = RyShaderHub::GetInstance();
    RyGraphicsDevice& device = RyGraphicsDevice::GetInstance();
    RyGpuContext& context = device.Context();

    // Whatever was bound before the shadow pass comes back afterwards.
    auto before = MakeColorTarget(64, 64);
    auto beforeDepth = MakeDepthTarget(64, 64);
    BindTarget(before, beforeDepth);
    RyViewport small;
    small.width = 32.0f;
    small.height = 16.0f;
    context.SetViewport(small);

    hub.shadow.Begin();
    EXPECT_TRUE(hub.shadow.IsOpen());
    hub.shadow.Begin();  // already open: nothing changes
    hub.shadow.SetWorldMatrix(Matrix::Identity());
    hub.shadow.DrawMesh(MakeFloor(2.0f, 5.0f), materials);   // occluder above the origin
    hub.shadow.DrawMesh(MakeFloor(10.0f, 0.0f), materials);  // the receiver casts too
    hub.shadow.End();
    EXPECT_FALSE(hub.shadow.IsOpen());
    EXPECT_EQ(context.GetRenderTarget(), before->RTV());
    EXPECT_EQ(context.GetDepthStencil(), beforeDepth->DSV());
    EXPECT_EQ(context.GetViewport().width, 32.0f);
    EXPECT_EQ(context.GetViewport().height, 16.0f);
    hub.shadow.End();  // not open: nothing
    EXPECT_EQ(context.GetRenderTarget(), before->RTV());

    // The colour target holds z / w: the occluder is 15 of 100 units below the light.
    std::vector<Vector4> depthColor = ReadColor(*hub.shadow.ColorTarget());
    ASSERT_EQ(depthColor.size(), 1024u * 1024u);
    EXPECT_NEAR(depthColor[512 * 1024 + 512].x, 0.15f, 1e-5f);
    EXPECT_NEAR(depthColor[100 * 1024 + 100].x, 1.0f, 1e-6f);  // beyond the receiver: cleared
    EXPECT_EQ(hub.light.Get().g_DL_mLightVP, RyShadowCaster::ComputeLightViewProjection(nullptr));

    // Main pass seen through the light's own projection: pixel (32, 32) is under the occluder.
    cbCamera& camera = hub.EditCamera();
    camera.g_mV = LookDownView(0.0f, 20.0f, 0.0f);
    camera.g_mP = Matrix::OrthographicLH(50.0f, 50.0f, 0.0f, 100.0f);
    camera.g_CamPos = Vector3(0.0f, 20.0f, 0.0f);
    hub.CommitCamera();
    hub.CommitLight();
    auto target = MakeColorTarget(64, 64);
    auto depth = MakeDepthTarget(64, 64);
    BindTarget(target, depth);
    context.SetShaderResource(RyShaderHub::kShadowMapSlot, hub.shadow.ShadowMap()->SRV());
    hub.model.SetWorldMatrix(Matrix::Identity());
    hub.model.Bind();
    hub.model.DrawMesh(MakeFloor(10.0f, 0.0f), materials);
    context.SetShaderResource(RyShaderHub::kShadowMapSlot, nullptr);
    Vector4 shadowed = ReadPixel(*target, 32, 32);
    Vector4 open = ReadPixel(*target, 32, 42);
    EXPECT_NEAR(shadowed.x, 0.3f, 0.01f);
    EXPECT_GT(open.x, 0.6f);
}

TEST_F(LitModelShaderTest, LightFollowsTheTargetCamera)
{
    struct Case {
        const char* name;
        Matrix camera;
        Vector3 centre;
    };
    Matrix lookingDown;
    lookingDown.SetRow(1, Vector4(0.0f, 0.0f, 1.0f, 0.0f));
    lookingDown.SetRow(2, Vector4(0.0f, -1.0f, 0.0f, 0.0f));
    lookingDown.SetRow(3, Vector4(3.0f, 7.0f, -2.0f, 1.0f));
    const Case cases[] = {
        // 20 ahead along the horizontal view direction, at the camera's height.
        {"facing +Z", Matrix::Translation(1.0f, 2.0f, 3.0f), Vector3(1.0f, 2.0f, 23.0f)},
        {"facing +X, tilted", Matrix::RotationX(0.3f) * Matrix::RotationY(1.5707964f) * Matrix::Translation(0, 4, 0),
         Vector3(20.0f, 4.0f, 0.0f)},
        // No horizontal direction at all: centred on the camera itself, never NaN.
        {"straight down", lookingDown, Vector3(3.0f, 7.0f, -2.0f)},
    };
    RyShaderHub& hub = RyShaderHub::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto focus = std::make_shared<FixedFocus>(c.camera);
        hub.shadow.SetTarget(focus);
        hub.shadow.Begin();
        hub.shadow.End();
        const Matrix& lightVP = hub.light.Get().g_DL_mLightVP;
        EXPECT_EQ(hub.shadow.Block().Get().g_mLightVP, lightVP);
        // The centre lands in the middle of the map, 20 units below the light.
        Vector4 l = Vector4::Transform(Vector4(c.centre, 1.0f), lightVP);
        EXPECT_NEAR(l.x, 0.0f, 1e-4f);
        EXPECT_NEAR(l.y, 0.0f, 1e-4f);
        EXPECT_NEAR(l.z, 0.2f, 1e-5f);
        EXPECT_NEAR(lightVP.m[0][0], 0.04f, 1e-7f);
        EXPECT_NEAR(lightVP.m[2][1], 0.04f, 1e-7f);
    }
    // An expired target centres the area on the origin.
    {
        auto focus = std::make_shared<FixedFocus>(Matrix::Translation(50.0f, 0.0f, 50.0f));
        hub.shadow.SetTarget(focus);
    }
    hub.shadow.Begin();
    hub.shadow.End();
    Vector4 origin = Vector4::Transform(Vector4(0.0f, 0.0f, 0.0f, 1.0f), hub.light.Get().g_DL_mLightVP);
    EXPECT_NEAR(origin.x, 0.0f, 1e-6f);
    EXPECT_NEAR(origin.y, 0.0f, 1e-6f);
}

// [SECTION] Materials, fog and outline
TEST_F(LitModelShaderTest, MaterialNumberPastTheListUsesTheFirstMaterial)
{
    // One subset that names material 7 of a list of one red material.
    const Vector3 corners[4] = {Vector3(-1, -1, 0), Vector3(-1, 1, 0), Vector3(1, 1, 0), Vector3(1, -1, 0)};
    std::shared_ptr<RyMesh> quad = MakeQuad(corners, Vector3(0.0f, 0.0f, -1.0f));
    std::vector<RyMeshVertex> vertices(4);
    for (int i = 0; i < 4; ++i) {
        vertices[i].Pos = corners[i];
        vertices[i].Normal = Vector3(0.0f, 0.0f, -1.0f);
    }
    std::vector<RyMeshFace> faces(2);
    faces[0].Index[0] = 0;
    faces[0].Index[1] = 1;
    faces[0].Index[2] = 2;
    faces[1].Index[0] = 0;
    faces[1].Index[1] = 2;
    faces[1].Index[2] = 3;
    std::vector<RyMeshSubset> subsets(1);
    subsets[0].MaterialNo = 7;
    subsets[0].FaceCount = 2;
    auto mesh = std::make_shared<RyMesh>();
    mesh->Create(vertices, faces, subsets);

    RyShaderHub& hub = RyShaderHub::GetInstance();
    hub.EditLight().g_AmbientLight = Vector3(1.0f, 1.0f, 1.0f);
    hub.EditLight().g_DL_Color = Vector3(0.0f, 0.0f, 0.0f);
    MoveShadowAreaAway();
    materials[0].BaseColor = Color(1.0f, 0.0f, 0.0f, 1.0f);
    ExpectColorNear(RenderFacingPixel(mesh), Vector4(1.0f, 0.0f, 0.0f, 1.0f), 1e-5f);
    materials.clear();  // no materials at all: plain white
    ExpectColorNear(RenderFacingPixel(mesh), Vector4(1.0f, 1.0f, 1.0f, 1.0f), 1e-5f);
    hub.model.DrawMesh(nullptr, materials);  // a null mesh draws nothing
}

TEST_F(LitModelShaderTest, LightSwitchEmissiveAndDistanceFog)
{
    // Ambient 1 and no directional light: a white base lights to exactly (1, 1, 1) before
    // emissive and fog. The camera is 5 units away.
    const float fog = std::exp(-5.0f * 0.2f);
    struct Case {
        const char* name;
        int lightEnable;
        int fogEnable;
        int distanceFog;
        Vector3 emissive;
        Vector3 expected;
    };
    const Case cases[] = {
        {"lit", 1, 1, 0, Vector3(0, 0, 0), Vector3(1, 1, 1)},
        {"emissive adds", 1, 1, 0, Vector3(0.5f, 0, 2), Vector3(1.5f, 1, 3)},
        {"unlit: base only", 0, 1, 0, Vector3(0.5f, 0, 2), Vector3(1, 1, 1)},
        {"fog towards blue", 1, 1, 1, Vector3(0, 0, 0), Vector3(fog, fog, 1)},
        {"object opts out of fog", 1, 0, 1, Vector3(0, 0, 0), Vector3(1, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RyShaderHub& hub = RyShaderHub::GetInstance();
        cbLight& light = hub.EditLight();
        light.g_AmbientLight = Vector3(1.0f, 1.0f, 1.0f);
        light.g_DL_Color = Vector3(0.0f, 0.0f, 0.0f);
        MoveShadowAreaAway();
        cbObject& object = hub.model.ObjectBlock().Edit();
        object.g_LightEnable = c.lightEnable;
        object.g_FogEnable = c.fogEnable;
        materials[0].Emissive = c.emissive;
        cbCamera& camera = hub.EditCamera();
        camera.g_DistanceFogEnable = c.distanceFog;
        camera.g_DistanceFogColor = Vector3(0.0f, 0.0f, 1.0f);
        camera.g_DistanceFogDensity = 0.2f;
        Vector4 pixel = RenderFacingPixel(MakeScreenQuad());
        ExpectColorNear(pixel, Vector4(c.expected, 1.0f), 2e-5f);
    }
}

TEST_F(LitModelShaderTest, OutlineLeavesAHalfTransparentRimOutsideTheModel)
{
    RyShaderHub& hub = RyShaderHub::GetInstance();
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();
    hub.EditLight().g_AmbientLight = Vector3(1.0f, 1.0f, 1.0f);
    hub.EditLight().g_DL_Color = Vector3(0.0f, 0.0f, 0.0f);
    MoveShadowAreaAway();
    cbCamera& camera = hub.EditCamera();
    camera.g_mV = Matrix::Translation(0.0f, 0.0f, 5.0f);
    camera.g_mP = Matrix::OrthographicLH(2.0f, 2.0f, 0.0f, 10.0f);
    hub.CommitCamera();
    hub.CommitLight();
    // 128 pixels over 2 units: the half-unit box covers pixels 32..95; its corners pushed out
    // 0.03 along the corner normals reach 0.0173 beyond, over pixel 31.
    auto target = MakeColorTarget(128, 128);
    auto depth = MakeDepthTarget(128, 128);
    BindTarget(target, depth);
    std::shared_ptr<RyMesh> box = MakeBox(Vector3(0.5f, 0.5f, 0.5f), 0, true);
    hub.model.SetWorldMatrix(Matrix::Identity());
    hub.model.SetColor(Vector3(1.0f, 1.0f, 0.0f));
    hub.model.Bind();
    hub.model.DrawMesh(box, materials);
    context.SetRasterizerState(hub.cullFront);
    hub.model.BindOutline();
    hub.model.DrawMeshOutline(box);
    hub.model.DrawMeshOutline(nullptr);
    context.SetRasterizerState(hub.cullBack);
    // The rim: (color, 0.5) blended over the cleared target.
    ExpectColorNear(ReadPixel(*target, 31, 64), Vector4(0.5f, 0.5f, 0.0f, 0.5f), 1e-5f);
    ExpectColorNear(ReadPixel(*target, 64, 96), Vector4(0.5f, 0.5f, 0.0f, 0.5f), 1e-5f);
    // The model itself hides the hull behind it; beyond the rim nothing is drawn.
    ExpectColorNear(ReadPixel(*target, 64, 64), Vector4(1.0f, 1.0f, 1.0f, 1.0f), 1e-5f);
    ExpectColorNear(ReadPixel(*target, 29, 64), Vector4(0.0f, 0.0f, 0.0f, 0.0f), 0.0f);
}
