// Read-back tests of the conventions the renderer is written for: top-left origin,
// clockwise front faces, Direct3D-style clears, blending and shadow comparison.
#include "GpuTestSupport.h"

#include "framework/gpu/RyGpuBufferObject.h"
#include "framework/gpu/RyGpuTextureObject.h"
#include "framework/gpu/RySamplerState.h"

namespace {
// Expected texels in the 8-bit RGBA order of TexelAt; alpha is 255 because every clear and draw
// here uses alpha 1.
const Rgba8 kRed{255, 0, 0, 255};
const Rgba8 kBlue{0, 0, 255, 255};
const Rgba8 kBlack{0, 0, 0, 255};

// Two triangles covering the upper half of NDC (y > 0), clockwise on screen.
const std::vector<float> kUpperHalf = {-1, 0, 0.5f, -1, 1, 0.5f, 1, 1, 0.5f, -1, 0, 0.5f, 1, 1, 0.5f, 1, 0, 0.5f};
// Two triangles covering all of NDC, in the same clockwise order as kUpperHalf. z = 0.5 lies
// between the depth clears of 0.25 and 1.0 used below.
const std::vector<float> kFullScreen = {-1, -1, 0.5f, -1, 1, 0.5f, 1, 1, 0.5f, -1, -1, 0.5f, 1, 1, 0.5f, 1, -1, 0.5f};
}  // namespace

// Adds nothing to GpuTest; the device and context are shared by every test of the suite.
class RenderTest : public GpuTest {};

TEST_F(RenderTest, PresentedFrameIsOpaqueBlue)
{
    Device().ClearFrame();
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(Device().ReadBackBuffer(pixels));
    // The read-back is tightly packed: 1280 × 720 × 4 = 3,686,400 bytes.
    ASSERT_EQ(pixels.size(), 1280u * 720u * 4u);
    for (uint32_t y : {0u, 359u, 719u})
        for (uint32_t x : {0u, 640u, 1279u})
            EXPECT_EQ(TexelAt(pixels, 1280, x, y), kBlue) << x << "," << y;

    // Window pixels are read between PresentBegin and PresentEnd.
    Device().PresentBegin();
    int width = 0, height = 0;
    ASSERT_TRUE(Device().ReadWindowPixels(pixels, width, height));
    ASSERT_EQ(width, 1280);
    ASSERT_EQ(height, 720);
    EXPECT_EQ(TexelAt(pixels, 1280, 10, 10), kBlue);
    EXPECT_EQ(TexelAt(pixels, 1280, 1270, 710), kBlue);
    Device().PresentEnd();
}

TEST_F(RenderTest, UpperHalfOfNdcIsRowZeroAndTopOfWindow)
{
    RyTexture color;
    BindTarget(color, nullptr, 64);
    const float black[4] = {0, 0, 0, 1};
    Context().ClearRenderTargetView(color.RTV(), black);
    Context().SetDepthStencilState(Device().CreateDepthStencilState(false, false));
    UseFlatColor(1, 0, 0);
    DrawTriangles(kUpperHalf);

    std::vector<uint8_t> pixels;
    ASSERT_TRUE(color.Resource()->ReadBack(pixels));
    // Rows 0–31 of 64 are red and rows 32–63 black, so NDC y > 0 lands in row 0, the top.
    EXPECT_EQ(TexelAt(pixels, 64, 32, 0), kRed);
    EXPECT_EQ(TexelAt(pixels, 64, 32, 31), kRed);
    EXPECT_EQ(TexelAt(pixels, 64, 32, 32), kBlack);
    EXPECT_EQ(TexelAt(pixels, 64, 32, 63), kBlack);

    // Sampling the target: v < 0.5 is the upper half, as in Direct3D.
    auto sampleProgram = MakeProgram(R"(#version 450 core
layout(binding = 0) uniform sampler2D g_tex;
layout(std140, binding = 0) uniform cbSample { vec4 g_uv; };
layout(location = 0) out vec4 outColor;
void main() { outColor = texture(g_tex, g_uv.xy); }
)");
    ASSERT_TRUE(sampleProgram);
    RyTexture probe;
    // The colour texture is now sampled, so a separate 4×4 probe becomes the render target.
    BindTarget(probe, nullptr, 4);
    Context().SetShaderResource(0, color.SRV());
    // Point sampling with clamp picks an exact texel: v = 0.25 is row 16 of 64 (red), and v = 0.75
    // is row 48 (black).
    Context().SetSampler(0, Device().CreateSamplerState(RySamplerFilter::Point, 0, RySamplerAddress::Clamp, false));
    for (float v : {0.25f, 0.75f}) {
        ColorBlock& uv = colorBlock.Edit();
        uv.rgba[0] = 0.5f;
        uv.rgba[1] = v;
        colorBlock.Commit();
        Context().SetProgram(sampleProgram);
        Context().SetConstantBuffer(0, colorBlock.Buffer().Buffer());
        DrawTriangles(kFullScreen);
        ASSERT_TRUE(probe.Resource()->ReadBack(pixels));
        EXPECT_EQ(TexelAt(pixels, 4, 1, 1), v < 0.5f ? kRed : kBlack) << "v = " << v;
    }
    // Unbinds the colour texture so that it is not left bound as a shader resource after it is
    // destroyed.
    Context().SetShaderResource(0, nullptr);

    // The same picture in the back buffer reaches the top half of the window.
    Context().SetRenderTargets(Device().BackBuffer()->RTV(), Device().DepthBuffer()->DSV());
    RyViewport full;
    full.width = 1280;
    full.height = 720;
    Context().SetViewport(full);
    Context().ClearRenderTargetView(Device().BackBuffer()->RTV(), black);
    UseFlatColor(1, 0, 0);
    DrawTriangles(kUpperHalf);
    Device().PresentBegin();
    int width = 0, height = 0;
    ASSERT_TRUE(Device().ReadWindowPixels(pixels, width, height));
    // Window row 100 lies in the top half and row 620 in the bottom half.
    EXPECT_EQ(TexelAt(pixels, 1280, 640, 100), kRed);
    EXPECT_EQ(TexelAt(pixels, 1280, 640, 620), kBlack);
    Device().PresentEnd();
}

TEST_F(RenderTest, ClockwiseTrianglesAreFrontFaces)
{
    RyTexture color;
    BindTarget(color, nullptr, 16);
    Context().SetDepthStencilState(Device().CreateDepthStencilState(false, false));
    // Bottom-left, top, bottom-right: clockwise as seen on screen.
    const std::vector<float> clockwise = {-1, -1, 0.5f, 0, 1, 0.5f, 1, -1, 0.5f};
    // Same corners as clockwise, but bottom-left, bottom-right, top.
    const std::vector<float> counterClockwise = {-1, -1, 0.5f, 1, -1, 0.5f, 0, 1, 0.5f};
    struct Case {
        RyCullMode cull;
        const std::vector<float>* triangle;
        bool drawn;
    } cases[] = {
        {RyCullMode::Back, &clockwise, true},         {RyCullMode::Front, &clockwise, false},
        {RyCullMode::Back, &counterClockwise, false}, {RyCullMode::Front, &counterClockwise, true},
        {RyCullMode::None, &counterClockwise, true},
    };
    const float black[4] = {0, 0, 0, 1};
    std::vector<uint8_t> pixels;
    for (const Case& c : cases) {
        Context().ClearRenderTargetView(color.RTV(), black);
        // Depth clip is on and scissor off, so only the cull mode changes between cases.
        Context().SetRasterizerState(Device().CreateRasterizerState(c.cull, RyFillMode::Solid, true, false));
        UseFlatColor(1, 0, 0);
        DrawTriangles(*c.triangle);
        ASSERT_TRUE(color.Resource()->ReadBack(pixels));
        // (8, 10) of the 16×16 target lies inside both triangles, which share the same corners.
        EXPECT_EQ(TexelAt(pixels, 16, 8, 10), c.drawn ? kRed : kBlack)
            << "cull " << int(c.cull) << (c.triangle == &clockwise ? " clockwise" : " counter-clockwise");
    }
}

TEST_F(RenderTest, ClearsIgnoreDepthWriteOffAndScissor)
{
    RyTexture color, depth;
    BindTarget(color, &depth, 16);
    const float red[4] = {1, 0, 0, 1};
    Context().ClearRenderTargetView(color.RTV(), red);
    // Depth is cleared to 0.25 first so that the later clear to 1.0 is visible: a clear that
    // obeyed depth-write off would leave 0.25. A clear limited by the 1×1 scissor would change
    // only (0, 0), which (15, 15) checks.
    Context().ClearDepthStencilView(depth.DSV(), 0.25f, 0);

    auto noWrite = Device().CreateDepthStencilState(true, false);
    auto scissored = Device().CreateRasterizerState(RyCullMode::Back, RyFillMode::Solid, true, true);
    Context().SetDepthStencilState(noWrite);
    Context().SetRasterizerState(scissored);
    Context().SetScissorRect(RyScissorRect{0, 0, 1, 1});
    const float blue[4] = {0, 0, 1, 1};
    Context().ClearRenderTargetView(color.RTV(), blue);
    Context().ClearDepthStencilView(depth.DSV(), 1.0f, 0);

    std::vector<uint8_t> pixels;
    ASSERT_TRUE(color.Resource()->ReadBack(pixels));
    EXPECT_EQ(TexelAt(pixels, 16, 0, 0), kBlue);
    EXPECT_EQ(TexelAt(pixels, 16, 15, 15), kBlue);
    ASSERT_TRUE(depth.Resource()->ReadBack(pixels));
    // The depth read-back is decoded as one float per texel.
    EXPECT_FLOAT_EQ(FloatAt(pixels, 16, 0, 0), 1.0f);
    EXPECT_FLOAT_EQ(FloatAt(pixels, 16, 15, 15), 1.0f);

    // The states bound before the clears are still in force afterwards: a draw at
    // z = 0.5 passes the test but writes no depth, and only the scissor pixel changes.
    EXPECT_EQ(Context().GetDepthStencilState(), noWrite);
    EXPECT_EQ(Context().GetRasterizerState(), scissored);
    UseFlatColor(1, 0, 0);
    // z = 0.5 passes against depth 1.0, but with writes off the depth stays 1.0, and the scissor
    // limits red to (0, 0).
    DrawTriangles(kFullScreen);
    ASSERT_TRUE(depth.Resource()->ReadBack(pixels));
    EXPECT_FLOAT_EQ(FloatAt(pixels, 16, 0, 0), 1.0f);
    ASSERT_TRUE(color.Resource()->ReadBack(pixels));
    EXPECT_EQ(TexelAt(pixels, 16, 0, 0), kRed);
    EXPECT_EQ(TexelAt(pixels, 16, 8, 8), kBlue);
    // The context is shared by later tests, so the scissored state is dropped here.
    Context().SetRasterizerState(nullptr);
}

TEST_F(RenderTest, BlendModesAndNullStateDisablesBlending)
{
    // Out-of-range mode values yield no state.
    EXPECT_EQ(Device().CreateBlendState(static_cast<RyBlendMode>(3)), nullptr);
    EXPECT_EQ(Device().CreateBlendState(static_cast<RyBlendMode>(-1)), nullptr);

    RyTexture color;
    BindTarget(color, nullptr, 4);
    Context().SetDepthStencilState(Device().CreateDepthStencilState(false, false));
    struct Case {
        std::shared_ptr<RyBlendState> state;
        // Red at alpha 0.5 (128) over blue. Null and NoBlend write the source as it is. Alpha
        // gives 0.5 × 255 ≈ 128 for red and 0.5 × 255 for the kept blue. Add gives the source red
        // scaled by 0.5 plus the full blue. Both blending modes keep the target's alpha of 255.
        Rgba8 expected;  // half-transparent red over blue
    } cases[] = {
        {nullptr, {255, 0, 0, 128}},
        {Device().CreateBlendState(RyBlendMode::NoBlend), {255, 0, 0, 128}},
        {Device().CreateBlendState(RyBlendMode::Alpha), {128, 0, 128, 255}},
        {Device().CreateBlendState(RyBlendMode::Add), {128, 0, 255, 255}},
    };
    const float blue[4] = {0, 0, 1, 1};
    std::vector<uint8_t> pixels;
    for (const Case& c : cases) {
        Context().ClearRenderTargetView(color.RTV(), blue);
        Context().SetBlendState(c.state);
        UseFlatColor(1, 0, 0, 0.5f);
        DrawTriangles(kFullScreen);
        ASSERT_TRUE(color.Resource()->ReadBack(pixels));
        Rgba8 got = TexelAt(pixels, 4, 2, 2);
        // A tolerance of 1 absorbs the rounding of 127.5.
        EXPECT_NEAR(got.r, c.expected.r, 1) << got;
        EXPECT_NEAR(got.g, c.expected.g, 1) << got;
        EXPECT_NEAR(got.b, c.expected.b, 1) << got;
        EXPECT_NEAR(got.a, c.expected.a, 1) << got;
    }
}

TEST_F(RenderTest, ComparisonSamplerReadsShadowDepthWithLessEqual)
{
    auto sampler = Device().CreateSamplerState(RySamplerFilter::Point, 0, RySamplerAddress::Clamp, true);
    ASSERT_TRUE(sampler);
    // A Point filter requested with comparison reads back as Linear.
    EXPECT_EQ(sampler->Desc().filter, RySamplerFilter::Linear);
    EXPECT_TRUE(sampler->Desc().comparison);

    RyTexture shadowDepth;
    ASSERT_TRUE(shadowDepth.CreateDepthTarget(8, 8, RyFormat::R32_TYPELESS));
    // The shadow depth is 0.5 everywhere, the value each reference is compared against.
    Context().ClearDepthStencilView(shadowDepth.DSV(), 0.5f, 0);

    auto program = MakeProgram(R"(#version 450 core
layout(binding = 4) uniform sampler2DShadow g_dirShadowMap;
layout(std140, binding = 0) uniform cbRef { vec4 g_ref; };
layout(location = 0) out vec4 outColor;
void main() { outColor = vec4(textureLod(g_dirShadowMap, vec3(0.5, 0.5, g_ref.x), 0.0)); }
)");
    ASSERT_TRUE(program);
    RyTexture color;
    BindTarget(color, nullptr, 4);
    Context().SetDepthStencilState(Device().CreateDepthStencilState(false, false));
    Context().SetBlendState(nullptr);
    // Texture slot 102 and sampler slot 10 both map to unit 4, the binding of g_dirShadowMap.
    Context().SetShaderResource(102, shadowDepth.SRV());
    Context().SetSampler(10, sampler);
    std::vector<uint8_t> pixels;
    for (float ref : {0.4f, 0.6f}) {
        colorBlock.Edit().rgba[0] = ref;
        colorBlock.Commit();
        Context().SetProgram(program);
        Context().SetConstantBuffer(0, colorBlock.Buffer().Buffer());
        DrawTriangles(kFullScreen);
        ASSERT_TRUE(color.Resource()->ReadBack(pixels));
        // 0.4 <= 0.5 passes the comparison and gives 1.0 (255); 0.6 fails and gives 0.
        EXPECT_EQ(TexelAt(pixels, 4, 1, 1).r, ref <= 0.5f ? 255 : 0) << "ref " << ref;
    }
    // Unbinds the shadow map before it is destroyed.
    Context().SetShaderResource(102, nullptr);
}

TEST_F(RenderTest, IndexedDrawsUseBuffersBoundBeforeTheLayout)
{
    RyTexture color;
    BindTarget(color, nullptr, 8);
    const float black[4] = {0, 0, 0, 1};
    Context().ClearRenderTargetView(color.RTV(), black);
    Context().SetDepthStencilState(Device().CreateDepthStencilState(false, false));
    Context().SetRasterizerState(nullptr);
    UseFlatColor(0, 1, 0);

    // Corners of the left and the right half; the second half of the index list draws the left one.
    const float corners[] = {-1, -1, 0.5f, -1, 1, 0.5f, 0, 1, 0.5f, 0, -1, 0.5f,
                             0,  -1, 0.5f, 0,  1, 0.5f, 1, 1, 0.5f, 1, -1, 0.5f};
    // Indices 6–11 (0, 1, 2, 0, 2, 3) cover the left half; DrawIndexed(6, 6) draws those six,
    // starting at index 6.
    const uint32_t indices[] = {4, 5, 6, 4, 6, 7, 0, 1, 2, 0, 2, 3};
    RyGpuBuffer vertexBuffer, indexBuffer;
    ASSERT_TRUE(vertexBuffer.Create(RyBind::VertexBuffer, sizeof(corners), RyUsage::Default, corners));
    ASSERT_TRUE(indexBuffer.Create(RyBind::IndexBuffer, sizeof(indices), RyUsage::Default, indices));
    Context().SetVertexBuffer(vertexBuffer.Buffer(), 12, 0);
    Context().SetIndexBuffer(indexBuffer.Buffer(), RyFormat::R32_UINT, 0);
    Context().SetTopology(RyTopology::TriangleList);
    // The layout is set after both buffers are bound; the draw must still use them.
    Context().SetInputLayout(positionLayout);
    Context().DrawIndexed(6, 6);

    std::vector<uint8_t> pixels;
    ASSERT_TRUE(color.Resource()->ReadBack(pixels));
    EXPECT_EQ(TexelAt(pixels, 8, 1, 4), (Rgba8{0, 255, 0, 255}));
    // The right half stays black, proving that the start index was honoured.
    EXPECT_EQ(TexelAt(pixels, 8, 6, 4), kBlack);
    // Unbinds the index buffer before it is destroyed, since later tests share the context.
    Context().SetIndexBuffer(nullptr);
}
