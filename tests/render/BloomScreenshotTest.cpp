/*
 * Renders one full frame through the shader hub on the real device and checks it pixel by pixel.
 * The shadow pass fills the shadow map. The lit pass then draws three meshes and an outline into a
 * half-float scene target. Next, the filter copies the scene to the back buffer, which is read
 * back once before and once after five blurred bright levels are added. The frame is saved as
 * render_bloom.png in the build folder. World points projected through the same view and
 * projection pick the pixels checked for glow, bloom spread and shadow.
 */
#include <array>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "RenderTestSupport.h"
#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyMaterial.h"
#include "framework/graphics/RyMesh.h"
#include "framework/graphics/RyRenderTargetScope.h"
#include "framework/graphics/RyShaderHub.h"
#include "framework/graphics/RyShadowFocus.h"
#include "framework/graphics/RyTexture.h"

namespace {
// Gives the shadow pass a fixed matrix; here that is the camera's inverse view.
class CameraFocus : public RyShadowFocus {
public:
    explicit CameraFocus(const Matrix& m) : matrix(m) {}
    Matrix ShadowFocusMatrix() const override { return matrix; }
    Matrix matrix;
};

// Mean of R, G and B scaled to 0..1, ignoring alpha. Example: (255, 255, 0) gives 0.667.
float Luma(const uint8_t* p)
{
    return (p[0] + p[1] + p[2]) / (3.0f * 255.0f);
}
}  // namespace

using BloomScreenshotTest = RenderTest;

// The frame's whole chain: shadow map, lit pass with outline into a half-float scene
// target, then the copy to the back buffer with a five-level bloom added.
TEST_F(BloomScreenshotTest, LitShadowedOutlinedModelWithBloom)
{
    RyShaderHub& hub = RyShaderHub::GetInstance();
    RyGraphicsDevice& device = RyGraphicsDevice::GetInstance();
    RyGpuContext& context = device.Context();

    std::vector<RyMaterial> floorMaterials(1);
    floorMaterials[0].BaseColor = Color(0.55f, 0.6f, 0.65f, 1.0f);
    // Both boxes draw with these materials. The glow box is made with 1 as MakeBox's last
    // argument, which matches the emissive entry at index 1.
    std::vector<RyMaterial> boxMaterials(2);
    boxMaterials[0].BaseColor = Color(0.9f, 0.35f, 0.2f, 1.0f);
    boxMaterials[0].Roughness = 0.4f;
    boxMaterials[1].BaseColor = Color(0.2f, 0.5f, 1.0f, 1.0f);
    boxMaterials[1].Emissive = Vector3(1.5f, 2.5f, 4.0f);  // well above 1: this one blooms

    auto floor = MakeFloor(12.0f, 0.0f, 0.0f, 4.0f);
    auto box = MakeBox(Vector3(1.0f, 1.0f, 1.0f), 0);
    auto glowBox = MakeBox(Vector3(0.5f, 0.5f, 0.5f), 1);
    // Rotate first, then translate, so each box turns about its own centre before it moves.
    const Matrix boxWorld = Matrix::RotationY(0.6f) * Matrix::Translation(-1.2f, 2.0f, 3.0f);
    const Matrix glowWorld = Matrix::RotationY(0.3f) * Matrix::Translation(2.2f, 0.5f, 1.5f);

    // The light shines straight down: the floating box shades the floor right below it.
    const Vector3 eye(0.0f, 4.5f, -6.0f);
    const Matrix view = Matrix::LookAtLH(eye, Vector3(0.0f, 0.8f, 2.5f), Vector3(0.0f, 1.0f, 0.0f));
    // The focus is set before the shadow pass starts, so Begin fits the shadow map to this camera.
    auto focus = std::make_shared<CameraFocus>(view.Inverted());
    hub.shadow.SetTarget(focus);
    hub.AddPointLight(Vector3(2.2f, 0.6f, 1.5f), 4.0f, Vector3(1.0f, 2.0f, 4.0f));
    hub.AddPointLight(Vector3(-4.5f, 1.5f, 7.0f), 5.0f, Vector3(3.0f, 1.5f, 0.5f));

    // Off-screen targets as the frame has them.
    auto scene = MakeColorTarget(1280, 720, RyFormat::R16G16B16A16_FLOAT);
    auto bright = MakeColorTarget(1280, 720, RyFormat::R16G16B16A16_FLOAT);
    // Each level halves the previous one, from 640x360 for i=0 down to 40x22 for i=4 (720 >> 5 =
    // 22).
    std::array<RyScreenFilter::BlurPair, 5> blur;
    for (int i = 0; i < 5; ++i) {
        blur[i].first = MakeColorTarget(1280 >> (i + 1), 720 >> (i + 1), RyFormat::R16G16B16A16_FLOAT);
        blur[i].second = MakeColorTarget(1280 >> (i + 1), 720 >> (i + 1), RyFormat::R16G16B16A16_FLOAT);
    }

    // 1. Shadow map.
    device.ClearFrame();
    // Same meshes and world matrices as the lit pass, so the shadows fall where the lit objects
    // are drawn.
    hub.shadow.Begin();
    for (auto [mesh, world, materials] :
         {std::make_tuple(floor, Matrix::Identity(), &floorMaterials), std::make_tuple(box, boxWorld, &boxMaterials),
          std::make_tuple(glowBox, glowWorld, &boxMaterials)}) {
        hub.shadow.SetWorldMatrix(world);
        hub.shadow.DrawMesh(mesh, *materials);
    }
    hub.shadow.End();

    // 2. Lit pass into the scene target, the big box outlined.
    cbCamera& camera = hub.EditCamera();
    camera.g_mV = view;
    // The aspect ratio matches the 1280x720 target, and pixelOf reuses this projection.
    camera.g_mP = RyShaderHub::DefaultProjection(1280.0f / 720.0f);
    camera.g_CamPos = eye;
    hub.CommitCamera();
    hub.CommitLight();
    {
        // When the block ends, the scope puts back the previous render target; the check after the
        // block expects the back buffer.
        RyRenderTargetScope scope;
        BindTarget(scene, device.DepthBuffer(), Vector4(0.08f, 0.1f, 0.16f, 1.0f));
        // The shadow map is read while drawing and unbound again before the scope ends.
        context.SetShaderResource(RyShaderHub::kShadowMapSlot, hub.shadow.ShadowMap()->SRV());
        hub.model.Bind();
        hub.model.SetDissolveThreshold(0.0f);
        hub.model.SetColor(Vector3(1.2f, 1.2f, 0.0f));
        for (auto [mesh, world, materials] :
             {std::make_tuple(floor, Matrix::Identity(), &floorMaterials),
              std::make_tuple(box, boxWorld, &boxMaterials), std::make_tuple(glowBox, glowWorld, &boxMaterials)}) {
            hub.model.SetWorldMatrix(world);
            hub.model.DrawMesh(mesh, *materials);
        }
        // Culling front faces leaves only the back faces of the outline mesh visible around the
        // box; back-face culling is restored afterwards.
        context.SetRasterizerState(hub.cullFront);
        hub.model.BindOutline();
        hub.model.SetWorldMatrix(boxWorld);
        hub.model.DrawMeshOutline(box);
        context.SetRasterizerState(hub.cullBack);
        context.SetShaderResource(RyShaderHub::kShadowMapSlot, nullptr);
    }
    EXPECT_EQ(context.GetRenderTarget(), device.BackBuffer()->RTV());

    // 3. Post-process onto the back buffer.
    RyViewport full;
    full.width = 1280.0f;
    full.height = 720.0f;
    context.SetViewport(full);
    const Vector4 white(1.0f, 1.0f, 1.0f, 1.0f);
    // A plain copy of the scene, kept as the no-bloom reference.
    hub.filter.DrawColored(scene, white);
    std::vector<uint8_t> withoutBloom;
    ASSERT_TRUE(device.ReadBackBuffer(withoutBloom));
    // Bright pass from scene into bright; the chain then blurs that result down the five halving
    // levels.
    hub.filter.BrightPass(bright, scene);
    hub.filter.BuildBlurChain(blur, bright);
    // Additive blending sums every level onto the copy already in the back buffer; alpha blending
    // is restored afterwards.
    context.SetBlendState(hub.blendAdd);
    for (const auto& level : blur)
        hub.filter.DrawColored(level.first, white);
    context.SetBlendState(hub.blendAlpha);

    std::vector<uint8_t> frame;
    ASSERT_TRUE(device.ReadBackBuffer(frame));
    // RGBA8 at 1280 x 720 is 3,686,400 bytes.
    ASSERT_EQ(frame.size(), 1280u * 720u * 4u);
    const std::string path = std::string(CORVANE_BINARY_DIR) + "/render_bloom.png";
    ASSERT_NE(stbi_write_png(path.c_str(), 1280, 720, 4, frame.data(), 1280 * 4), 0) << path;

    // Where things should be, found by projecting world points to pixels.
    const Matrix viewProjection = view * camera.g_mP;
    auto pixelOf = [&](const Vector3& p) {
        Vector4 clip = Vector4::Transform(Vector4(p, 1.0f), viewProjection);
        // Clip space to NDC to pixels, with y flipped because screen rows grow downwards. Example:
        // NDC (0, 0) maps to pixel (640, 360).
        int x = int((clip.x / clip.w * 0.5f + 0.5f) * 1280.0f);
        int y = int((-clip.y / clip.w * 0.5f + 0.5f) * 720.0f);
        // Row-major pixel index; multiply by 4 for the byte offset into a read-back buffer.
        return size_t(y) * 1280 + size_t(x);
    };
    // The floor under the floating box against open floor.
    const size_t shadedFloor = pixelOf(Vector3(-1.2f, 0.0f, 2.6f));
    const size_t openFloor = pixelOf(Vector3(-4.0f, 0.0f, 6.0f));
    const size_t glow = pixelOf(Vector3(2.2f, 0.5f, 1.5f));
    // 0.85 above the glow box's centre, so above the box itself, where only the bloom can add
    // light.
    const size_t besideGlow = pixelOf(Vector3(2.2f, 1.35f, 1.5f));
    EXPECT_GT(Luma(&frame[glow * 4]), 0.9f);
    // The bloom brightens what lies next to the glowing box.
    EXPECT_GT(Luma(&frame[besideGlow * 4]), Luma(&withoutBloom[besideGlow * 4]) + 0.05f);
    // The shaded floor must be darker than the open floor by more than 0.1.
    EXPECT_LT(Luma(&frame[shadedFloor * 4]) + 0.1f, Luma(&frame[openFloor * 4]));
}
