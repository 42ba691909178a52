/*
 * Checks the shader hub against a real GL context: the camera and light defaults Init writes and
 * uploads, the settings of each of its twelve state objects, and, by program reflection, that
 * every uniform block has the size, binding and member offsets of the C++ struct that fills it.
 * Further tests cover the embedded shader sources, the cap on point lights, releasing and
 * reinitialising the hub, and the report from the check made before any context existed. Tests
 * that Release and Init the hub leave it initialised again, and the fixture's SetUp resets its
 * constants before the next test.
 */
#include <cstring>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "framework/gpu/RyGpuBufferObject.h"
#include "framework/gpu/RySamplerState.h"
#include "framework/gpu/RyShaderProgram.h"
#include "framework/gpu/RyShaderReflection.h"
#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyShaderHub.h"
#include "framework/graphics/RyShaderSource.h"

namespace {
// Compares one matrix row within 1e-6, with the row number in any failure message.
void ExpectRow(const Matrix& m, int row, float a, float b, float c, float d)
{
    SCOPED_TRACE("row " + std::to_string(row));
    EXPECT_NEAR(m.m[row][0], a, 1e-6f);
    EXPECT_NEAR(m.m[row][1], b, 1e-6f);
    EXPECT_NEAR(m.m[row][2], c, 1e-6f);
    EXPECT_NEAR(m.m[row][3], d, 1e-6f);
}

// Returns the buffer's contents as read back from the GPU; a missing buffer or failed read-back is
// a failure and gives an empty vector.
std::vector<uint8_t> GpuBytes(RyGpuBuffer& buffer)
{
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(buffer.Buffer() && buffer.Buffer()->ReadBack(bytes));
    return bytes;
}
}  // namespace

using ShaderHubTest = RenderTest;

TEST_F(ShaderHubTest, InitSetsCameraDefaultsForTheBackBufferAndUploadsThem)
{
    RyShaderHub& hub = RyShaderHub::GetInstance();
    // A fresh Init, so the values checked are the ones Init writes, not the ones the fixture set.
    hub.Release();
    hub.Init(Textures());
    const cbCamera& camera = hub.camera.Get();
    // The x scale is the y scale times the aspect 720 / 1280: 1.7320508 x 0.5625 = 0.9742786.
    ExpectRow(camera.g_mP, 0, 1.7320508f * 720.0f / 1280.0f, 0, 0, 0);
    ExpectRow(camera.g_mP, 1, 0, 1.7320508f, 0, 0);
    ExpectRow(camera.g_mP, 2, 0, 0, 1.00001f, 1);
    ExpectRow(camera.g_mP, 3, 0, 0, -0.0100001f, 0);
    EXPECT_NEAR(camera.g_mP.m[0][0], 0.9742786f, 1e-6f);
    ExpectRow(camera.g_mV, 0, 1, 0, 0, 0);
    ExpectRow(camera.g_mV, 1, 0, 1, 0, 0);
    ExpectRow(camera.g_mV, 2, 0, 0, 1, 0);
    // The camera sits at z = -5, so the view moves the world 5 along +z.
    ExpectRow(camera.g_mV, 3, 0, 0, 5, 1);
    EXPECT_EQ(camera.g_CamPos, Vector3(0.0f, 0.0f, -5.0f));
    EXPECT_EQ(camera.g_DistanceFogEnable, 0);
    EXPECT_EQ(camera.g_DistanceFogColor, Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(camera.g_DistanceFogDensity, 0.001f);

    const cbLight& light = hub.light.Get();
    EXPECT_EQ(light.g_AmbientLight, Vector3(0.3f, 0.3f, 0.3f));
    EXPECT_EQ(light.g_DL_Dir, Vector3(0.0f, -1.0f, 0.0f));
    EXPECT_EQ(light.g_DL_Color, Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(light.g_DL_mLightVP, Matrix::Identity());
    EXPECT_EQ(light.g_PL_Cnt[0], 0);

    // What the shaders see is byte for byte the CPU copy, and bound where they look.
    std::vector<uint8_t> cameraBytes = GpuBytes(hub.camera.Buffer());
    // 160 and 3328 bytes are the CPU struct sizes, checked again against reflection below.
    ASSERT_EQ(cameraBytes.size(), 160u);
    EXPECT_EQ(std::memcmp(cameraBytes.data(), &camera, 160), 0);
    std::vector<uint8_t> lightBytes = GpuBytes(hub.light.Buffer());
    ASSERT_EQ(lightBytes.size(), 3328u);
    EXPECT_EQ(std::memcmp(lightBytes.data(), &light, 3328), 0);
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();
    // Constant buffer slots 7 and 8 are the bindings the programs declare for the camera and light
    // blocks.
    EXPECT_EQ(context.GetConstantBuffer(7), hub.camera.Buffer().Buffer());
    EXPECT_EQ(context.GetConstantBuffer(8), hub.light.Buffer().Buffer());
    EXPECT_EQ(context.GetSampler(0), hub.samplerAnisoWrap);
    EXPECT_EQ(context.GetSampler(10), hub.samplerShadowCompare);
}

TEST_F(ShaderHubTest, TwelveStatesHaveTheirSettings)
{
    RyShaderHub& hub = RyShaderHub::GetInstance();
    struct DepthCase {
        std::shared_ptr<RyDepthStencilState> state;
        bool test, write;
    };
    // Three depth, three cull, two blend and four sampler states: twelve in all.
    for (const DepthCase& c : {DepthCase{hub.depthTestWrite, true, true}, DepthCase{hub.depthOff, false, false},
                               DepthCase{hub.depthTestNoWrite, true, false}}) {
        ASSERT_TRUE(c.state);
        EXPECT_EQ(c.state->depthTest, c.test);
        EXPECT_EQ(c.state->depthWrite, c.write);
    }
    struct CullCase {
        std::shared_ptr<RyRasterizerState> state;
        RyCullMode cull;
    };
    for (const CullCase& c : {CullCase{hub.cullBack, RyCullMode::Back}, CullCase{hub.cullFront, RyCullMode::Front},
                              CullCase{hub.cullNone, RyCullMode::None}}) {
        ASSERT_TRUE(c.state);
        EXPECT_EQ(c.state->cull, c.cull);
        EXPECT_EQ(c.state->fill, RyFillMode::Solid);
        EXPECT_TRUE(c.state->depthClip);
    }
    ASSERT_TRUE(hub.blendAlpha && hub.blendAdd);
    EXPECT_EQ(hub.blendAlpha->mode, RyBlendMode::Alpha);
    EXPECT_EQ(hub.blendAdd->mode, RyBlendMode::Add);
    struct SamplerCase {
        std::shared_ptr<RySamplerState> state;
        RySamplerFilter filter;
        int aniso;
        RySamplerAddress address;
        bool comparison;
    };
    for (const SamplerCase& c :
         {SamplerCase{hub.samplerAnisoWrap, RySamplerFilter::Anisotropic, 4, RySamplerAddress::Wrap, false},
          SamplerCase{hub.samplerAnisoClamp, RySamplerFilter::Anisotropic, 4, RySamplerAddress::Clamp, false},
          SamplerCase{hub.samplerLinearClamp, RySamplerFilter::Linear, 0, RySamplerAddress::Clamp, false},
          SamplerCase{hub.samplerShadowCompare, RySamplerFilter::Linear, 0, RySamplerAddress::Clamp, true}}) {
        ASSERT_TRUE(c.state);
        EXPECT_EQ(c.state->Desc().filter, c.filter);
        EXPECT_EQ(c.state->Desc().maxAnisotropy, c.aniso);
        EXPECT_EQ(c.state->Desc().address, c.address);
        EXPECT_EQ(c.state->Desc().comparison, c.comparison);
    }
}

TEST_F(ShaderHubTest, GlLaysOutEveryBlockAsTheCpuMirror)
{
    RyShaderHub& hub = RyShaderHub::GetInstance();
    const RyShaderProgram& lit = *hub.model.MainProgram();
    struct BlockCase {
        const RyShaderProgram* program;
        const char* block;
        int size;
        int binding;
    };
    const BlockCase blocks[] = {
        {&lit, "cbCamera", int(sizeof(cbCamera)), 7},
        {&lit, "cbLight", int(sizeof(cbLight)), 8},
        {&lit, "cbObject", int(sizeof(cbObject)), 0},
        {&lit, "cbMaterial", int(sizeof(cbMaterial)), 1},
        {hub.model.OutlineProgram().get(), "cbObject", int(sizeof(cbObject)), 0},
        {hub.shadow.Program().get(), "cbShadowObject", int(sizeof(cbShadowObject)), 0},
        {hub.unlit.Program().get(), "cbPerObject", int(sizeof(cbPerObject)), 0},
        {hub.unlit.Program().get(), "cbCamera", int(sizeof(cbCamera)), 7},
        {hub.sprite.Program().get(), "cbSprite", int(sizeof(cbSprite)), 0},
        {hub.sprite.Program().get(), "cbProjection", int(sizeof(cbProjection)), 1},
        {hub.filter.ColorProgram().get(), "cbColor", int(sizeof(cbColor)), 0},
        {hub.filter.BlurProgram().get(), "cbBlur", int(sizeof(cbBlur)), 0},
    };
    for (const BlockCase& c : blocks) {
        SCOPED_TRACE(c.block);
        ASSERT_TRUE(c.program);
        // The block's size and binding as GL reports them from the linked program.
        EXPECT_EQ(RyShaderReflection::BlockSize(*c.program, c.block), c.size);
        EXPECT_EQ(RyShaderReflection::BlockBinding(*c.program, c.block), c.binding);
    }
    EXPECT_EQ(sizeof(cbCamera), 160u);
    EXPECT_EQ(sizeof(cbLight), 3328u);

    struct MemberCase {
        const RyShaderProgram* program;
        const char* name;
        size_t offset;
    };
    const MemberCase members[] = {
        {&lit, "g_mV", offsetof(cbCamera, g_mV)},
        {&lit, "g_mP", offsetof(cbCamera, g_mP)},
        {&lit, "g_CamPos", offsetof(cbCamera, g_CamPos)},
        {&lit, "g_DistanceFogEnable", offsetof(cbCamera, g_DistanceFogEnable)},
        {&lit, "g_DistanceFogColor", offsetof(cbCamera, g_DistanceFogColor)},
        {&lit, "g_DistanceFogDensity", offsetof(cbCamera, g_DistanceFogDensity)},
        {&lit, "g_AmbientLight", offsetof(cbLight, g_AmbientLight)},
        {&lit, "g_DL_Dir", offsetof(cbLight, g_DL_Dir)},
        {&lit, "g_DL_Color", offsetof(cbLight, g_DL_Color)},
        {&lit, "g_DL_mLightVP", offsetof(cbLight, g_DL_mLightVP)},
        {&lit, "g_PL_Cnt", offsetof(cbLight, g_PL_Cnt)},
        {&lit, "g_PL[0].Color", offsetof(cbLight, g_PL)},
        {&lit, "g_PL[0].Radius", offsetof(cbLight, g_PL) + offsetof(RyPointLight, Radius)},
        {&lit, "g_PL[0].Pos", offsetof(cbLight, g_PL) + offsetof(RyPointLight, Pos)},
        {&lit, "g_PL[99].tmp", 3324},
        {&lit, "g_mW", offsetof(cbObject, g_mW)},
        {&lit, "g_UVOffset", offsetof(cbObject, g_UVOffset)},
        {&lit, "g_UVTiling", offsetof(cbObject, g_UVTiling)},
        {&lit, "g_LightEnable", offsetof(cbObject, g_LightEnable)},
        {&lit, "g_FogEnable", offsetof(cbObject, g_FogEnable)},
        {&lit, "g_AlphaTestThreshold", offsetof(cbObject, g_AlphaTestThreshold)},
        {&lit, "g_dissolveThreshold", offsetof(cbObject, g_dissolveThreshold)},
        {&lit, "color", offsetof(cbObject, color)},
        {&lit, "DispRed", 108},
        {&lit, "g_Material.BaseColor", offsetof(cbMaterial, BaseColor)},
        {&lit, "g_Material.Emissive", offsetof(cbMaterial, Emissive)},
        {&lit, "g_Material.Metallic", offsetof(cbMaterial, Metallic)},
        {&lit, "g_Material.Roughness", offsetof(cbMaterial, Roughness)},
        {hub.shadow.Program().get(), "g_mLightVP", offsetof(cbShadowObject, g_mLightVP)},
        {hub.unlit.Program().get(), "g_UVTiling", offsetof(cbPerObject, g_UVTiling)},
        {hub.unlit.Program().get(), "g_AlphaTestThreshold", offsetof(cbPerObject, g_AlphaTestThreshold)},
        {hub.sprite.Program().get(), "g_color", offsetof(cbSprite, g_color)},
        {hub.filter.BlurProgram().get(), "g_offset[0]", 0},
    };
    for (const MemberCase& c : members) {
        SCOPED_TRACE(c.name);
        // Each member's offset inside its block must equal its offset in the C++ struct.
        EXPECT_EQ(RyShaderReflection::UniformOffset(*c.program, c.name), int(c.offset));
    }
    // g_PL[0].Color is a member of an array of structs, not itself an array, so GL reports a
    // stride of 0 for it.
    EXPECT_EQ(RyShaderReflection::UniformArrayStride(lit, "g_PL[0].Color"), 0);
    // Each g_offset element is a four-float vector, 16 bytes.
    EXPECT_EQ(RyShaderReflection::UniformArrayStride(*hub.filter.BlurProgram(), "g_offset[0]"), 16);
    // Matrices are declared row-major, so the CPU matrices are uploaded without a transpose.
    EXPECT_EQ(RyShaderReflection::UniformRowMajor(lit, "g_mW"), 1);
    EXPECT_EQ(RyShaderReflection::UniformRowMajor(lit, "g_DL_mLightVP"), 1);
}

TEST_F(ShaderHubTest, EveryShaderFileIsEmbedded)
{
    for (const char* name : {"lit_main.vert", "lit_main.frag", "lit_outline.vert", "lit_outline.frag", "shadow.vert",
                             "shadow.frag", "unlit.vert", "unlit.frag", "sprite.vert", "sprite.frag", "filter.vert",
                             "filter_color.frag", "filter_blur.frag", "filter_bright.frag"}) {
        // rfind with position 0 only matches at the very start, so each source must begin with the
        // version line.
        EXPECT_EQ(RyShaderSource(name).rfind("#version 450", 0), 0u) << name;
    }
    EXPECT_TRUE(RyShaderSource("missing.frag").empty());
}

TEST_F(ShaderHubTest, PointLightsStopAtOneHundredAndRestartAfterClear)
{
    RyShaderHub& hub = RyShaderHub::GetInstance();
    hub.ClearPointLights();
    // Fills all 100 slots; light i has radius 1 + i.
    for (int i = 0; i < 100; ++i)
        hub.AddPointLight(Vector3(float(i), 0.0f, 0.0f), 1.0f + i, Vector3(1.0f, 0.5f, 0.25f));
    hub.CommitLight();
    EXPECT_EQ(hub.light.Get().g_PL_Cnt[0], 100);
    EXPECT_FALSE(hub.light.IsDirty());

    // The 101st light is ignored: the count stays 100, the block is not marked dirty and the last
    // slot keeps light 99 (position 99, radius 100).
    hub.AddPointLight(Vector3(-1.0f, -1.0f, -1.0f), 9.0f, Vector3(9.0f, 9.0f, 9.0f));
    EXPECT_EQ(hub.light.Get().g_PL_Cnt[0], 100);
    EXPECT_FALSE(hub.light.IsDirty()) << "the 101st light changes nothing";
    EXPECT_EQ(hub.light.Get().g_PL[99].Pos, Vector3(99.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(hub.light.Get().g_PL[99].Radius, 100.0f);

    // Clearing marks the block dirty and sets the count to 0, so the next light goes into slot 0.
    hub.ClearPointLights();
    EXPECT_TRUE(hub.light.IsDirty());
    EXPECT_EQ(hub.light.Get().g_PL_Cnt[0], 0);
    hub.AddPointLight(Vector3(7.0f, 8.0f, 9.0f), 3.0f, Vector3(3.0f, 3.0f, 3.0f));
    EXPECT_EQ(hub.light.Get().g_PL_Cnt[0], 1);
    EXPECT_EQ(hub.light.Get().g_PL[0].Pos, Vector3(7.0f, 8.0f, 9.0f));
    EXPECT_EQ(hub.light.Get().g_PL[0].Color, Vector3(3.0f, 3.0f, 3.0f));
    EXPECT_FLOAT_EQ(hub.light.Get().g_PL[0].Radius, 3.0f);
}

TEST_F(ShaderHubTest, ReleasingTwiceIsHarmlessAndInitWorksAgain)
{
    RyShaderHub& hub = RyShaderHub::GetInstance();
    // A second Release must do nothing; afterwards shaders, buffers and states are all gone until
    // Init runs again.
    hub.Release();
    hub.Release();
    EXPECT_FALSE(hub.model.IsReady());
    EXPECT_FALSE(hub.camera.Buffer().IsValid());
    EXPECT_FALSE(hub.blendAdd);
    hub.Init(Textures());
    EXPECT_TRUE(hub.model.IsReady());
    EXPECT_TRUE(hub.filter.IsReady());
    EXPECT_TRUE(hub.camera.Buffer().IsValid());
    EXPECT_TRUE(hub.samplerShadowCompare);
}

TEST(ShaderHubWithoutContextTest, EverythingFailsCleanlyAndDrawsNothing)
{
    // A plain test, with no fixture, so it runs even if the GL device failed; the report was
    // filled by the environment before any test.
    const NoContextReport& report = RenderTest::WithoutContext();
    ASSERT_TRUE(report.finished);
    EXPECT_FALSE(report.anyShaderReady);
    EXPECT_FALSE(report.anyStateCreated);
    EXPECT_FALSE(report.blocksCreated);
    EXPECT_EQ(report.drawCalls, 0u);
    // Cameras can still be built: the projection comes from the placeholder back buffer.
    EXPECT_NEAR(report.projectionRow0, 0.9742786f, 1e-6f);
}
