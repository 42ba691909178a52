#include <cmath>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyShaderHub.h"
#include "framework/graphics/RyTexture.h"

using ScreenFilterTest = RenderTest;

TEST(BlurWeightsTest, NormalisedGaussianOfThirtyOneTaps)
{
    cbBlur blur = RyScreenFilter::ComputeBlurWeights(640.0f, 360.0f, Vector2(1.0f, 0.0f));
    double sum = 0.0;
    double raw = 0.0;
    for (int k = -15; k <= 15; ++k)
        raw += std::exp(-k * k / 18.0);
    for (int i = 0; i < 31; ++i) {
        const Vector4& tap = blur.g_offset[i];
        sum += tap.z;
        const int k = i - 15;
        EXPECT_FLOAT_EQ(tap.x, k / 640.0f);
        EXPECT_FLOAT_EQ(tap.y, 0.0f);
        EXPECT_NEAR(tap.z, std::exp(-k * k / 18.0) / raw, 1e-7);
        if (k != 0) {
            EXPECT_LT(tap.z, blur.g_offset[15].z);
        }
        EXPECT_FLOAT_EQ(tap.z, blur.g_offset[30 - i].z);
    }
    EXPECT_NEAR(sum, 1.0, 1e-6);
    EXPECT_NEAR(blur.g_offset[0].z, std::exp(-12.5) / raw, 1e-9);

    cbBlur vertical = RyScreenFilter::ComputeBlurWeights(640.0f, 360.0f, Vector2(0.0f, 1.0f));
    EXPECT_FLOAT_EQ(vertical.g_offset[30].y, 15.0f / 360.0f);
    EXPECT_FLOAT_EQ(vertical.g_offset[30].x, 0.0f);
    // A texture without size gives no infinite offsets.
    cbBlur empty = RyScreenFilter::ComputeBlurWeights(0.0f, 0.0f, Vector2(1.0f, 1.0f));
    EXPECT_EQ(empty.g_offset[0].x, 0.0f);
}

TEST_F(ScreenFilterTest, BrightFilterKeepsWhatLiesAboveOne)
{
    RyScreenFilter& filter = RyShaderHub::GetInstance().filter;
    auto source = MakeSolidTexture(2, 2, Vector4(0.8f, 1.5f, 3.0f, 1.0f));
    auto bright = MakeColorTarget(2, 2);
    auto screen = MakeColorTarget(4, 4);
    BindTarget(screen, nullptr);
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();
    filter.BrightPass(bright, source);
    ExpectColorNear(ReadPixel(*bright, 1, 1), Vector4(0.0f, 0.5f, 2.0f, 1.0f), 1e-6f);
    // Target, viewport and depth state as they were.
    EXPECT_EQ(context.GetRenderTarget(), screen->RTV());
    EXPECT_EQ(context.GetViewport().width, 4.0f);
    EXPECT_EQ(context.GetDepthStencilState(), RyShaderHub::GetInstance().depthTestWrite);
    EXPECT_EQ(context.GetSampler(0), RyShaderHub::GetInstance().samplerAnisoWrap);
    EXPECT_EQ(context.GetShaderResource(0), nullptr);
}

TEST_F(ScreenFilterTest, ColouredCopyTintsTheTexture)
{
    RyScreenFilter& filter = RyShaderHub::GetInstance().filter;
    auto source = MakeSolidTexture(2, 2, Vector4(0.5f, 1.0f, 2.0f, 1.0f));
    auto target = MakeColorTarget(8, 8);
    BindTarget(target, nullptr);
    filter.DrawColored(source, Vector4(2.0f, 0.5f, 1.0f, 1.0f));
    ExpectColorNear(ReadPixel(*target, 0, 7), Vector4(1.0f, 0.5f, 2.0f, 1.0f), 1e-6f);
    ExpectColorNear(ReadPixel(*target, 7, 0), Vector4(1.0f, 0.5f, 2.0f, 1.0f), 1e-6f);
    filter.DrawColored(nullptr, Vector4(1, 1, 1, 1));  // nothing for a null texture
}

TEST_F(ScreenFilterTest, BlurSpreadsOneTexelByTheWeights)
{
    // One lit texel in a row: the blurred row reproduces the 31 weights around it.
    std::vector<Vector4> row(64, Vector4(0.0f, 0.0f, 0.0f, 1.0f));
    row[32] = Vector4(1.0f, 2.0f, 4.0f, 1.0f);
    auto source = std::make_shared<RyTexture>();
    ASSERT_TRUE(source->Create(64, 1, RyFormat::R32G32B32A32_FLOAT, 1, row.data()));
    auto target = MakeColorTarget(64, 1);
    BindTarget(target, nullptr);
    RyScreenFilter& filter = RyShaderHub::GetInstance().filter;
    filter.DrawBlurred(source, Vector2(1.0f, 0.0f));
    cbBlur weights = RyScreenFilter::ComputeBlurWeights(64.0f, 1.0f, Vector2(1.0f, 0.0f));
    std::vector<Vector4> blurred = ReadColor(*target);
    for (int x = 0; x < 64; ++x) {
        const int k = x - 32;
        const float w = (k >= -15 && k <= 15) ? weights.g_offset[k + 15].z : 0.0f;
        SCOPED_TRACE(x);
        ExpectColorNear(blurred[x], Vector4(w, 2.0f * w, 4.0f * w, 1.0f), 2e-6f);
    }
    // Across the row direction (0, 1) the one-texel-high texture just keeps its texel.
    BindTarget(target, nullptr);
    filter.DrawBlurred(source, Vector2(0.0f, 1.0f));
    ExpectColorNear(ReadPixel(*target, 32, 0), Vector4(1.0f, 2.0f, 4.0f, 1.0f), 1e-5f);
}

TEST_F(ScreenFilterTest, BlurChainFillsFiveLevelsAndRestoresTheTarget)
{
    RyScreenFilter& filter = RyShaderHub::GetInstance().filter;
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();
    const Vector4 colour(0.2f, 0.4f, 0.8f, 1.0f);
    auto source = MakeSolidTexture(128, 64, colour);
    std::array<RyScreenFilter::BlurPair, 5> pairs;
    for (int i = 0; i < 5; ++i) {
        pairs[i].first = MakeColorTarget(128 >> (i + 1), 64 >> (i + 1), RyFormat::R16G16B16A16_FLOAT);
        pairs[i].second = MakeColorTarget(128 >> (i + 1), 64 >> (i + 1), RyFormat::R16G16B16A16_FLOAT);
    }
    auto screen = MakeColorTarget(16, 16);
    auto depth = MakeDepthTarget(16, 16);
    BindTarget(screen, depth);
    filter.BuildBlurChain(pairs, source);
    EXPECT_EQ(context.GetRenderTarget(), screen->RTV());
    EXPECT_EQ(context.GetDepthStencil(), depth->DSV());
    EXPECT_EQ(context.GetViewport().width, 16.0f);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        std::vector<Vector4> level = ReadColor(*pairs[i].first);
        ASSERT_EQ(level.size(), size_t(128 >> (i + 1)) * size_t(64 >> (i + 1)));
        // A constant picture stays constant through copies and normalised blurs.
        ExpectColorNear(level.front(), colour, 2e-3f);
        ExpectColorNear(level.back(), colour, 2e-3f);
    }
}
