/*
 * Checks the screen filter in two ways: the blur weight and tap functions as plain arithmetic,
 * which needs no context, and the GPU passes (bright pass, tinted copy, blur, blur chain and
 * combine) drawn into small float or 8-bit targets and read back. Solid-colour inputs make every
 * texel predictable, and single-texel inputs show the blur's weights directly. Several tests also
 * bind their own target, depth buffer and viewport first, then check the pass put them back, since
 * the passes change targets and states as they draw.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyShaderHub.h"
#include "framework/graphics/RyTexture.h"

using ScreenFilterTest = RenderTest;

// The Gaussian is exp(-k * k / 18) for k from -15 to 15, divided by its sum; each tap's x or y is
// its offset, k divided by the texture size along the direction.
TEST(BlurWeightsTest, NormalisedGaussianOfThirtyOneTexels)
{
    const auto blur = RyScreenFilter::ComputeBlurWeights(640.0f, 360.0f, Vector2(1.0f, 0.0f));
    double sum = 0.0;
    double raw = 0.0;
    for (int k = -15; k <= 15; ++k)
        raw += std::exp(-k * k / 18.0);
    for (int i = 0; i < 31; ++i) {
        const Vector4& tap = blur[i];
        sum += tap.z;
        const int k = i - 15;
        EXPECT_FLOAT_EQ(tap.x, k / 640.0f);
        EXPECT_FLOAT_EQ(tap.y, 0.0f);
        EXPECT_NEAR(tap.z, std::exp(-k * k / 18.0) / raw, 1e-7);
        if (k != 0) {
            // The centre tap (index 15) carries the largest weight.
            EXPECT_LT(tap.z, blur[15].z);
        }
        // Weights mirror around the centre: tap i equals tap 30 - i.
        EXPECT_FLOAT_EQ(tap.z, blur[30 - i].z);
    }
    EXPECT_NEAR(sum, 1.0, 1e-6);
    // The outermost tap has k = -15: 225 / 18 = 12.5.
    EXPECT_NEAR(blur[0].z, std::exp(-12.5) / raw, 1e-9);

    const auto vertical = RyScreenFilter::ComputeBlurWeights(640.0f, 360.0f, Vector2(0.0f, 1.0f));
    // The last tap, k = 15, on a 360-high texture: an offset of 15 / 360.
    EXPECT_FLOAT_EQ(vertical[30].y, 15.0f / 360.0f);
    EXPECT_FLOAT_EQ(vertical[30].x, 0.0f);
    // A texture without size gives no infinite offsets.
    const auto empty = RyScreenFilter::ComputeBlurWeights(0.0f, 0.0f, Vector2(1.0f, 1.0f));
    // A zero size must give offset 0 rather than the result of dividing by zero.
    EXPECT_EQ(empty[0].x, 0.0f);
}

// Each bilinear fetch stands for two neighbouring texels: spread back onto texels, the fetches
// give the middle 2 * taps - 1 texels of the Gaussian, renormalised, and nothing else.
TEST(BlurWeightsTest, BilinearFetchesSpreadBackToTheGaussian)
{
    // With a width of 64, one texel is 1 / 64 in texture coordinates.
    const float width = 64.0f;
    const auto kernel = RyScreenFilter::ComputeBlurWeights(width, 1.0f, Vector2(1.0f, 0.0f));
    // 0 and 40 lie outside the range and must behave as 1 and 16.
    for (int taps : {16, 8, 4, 1, 0, 40}) {
        SCOPED_TRACE("taps " + std::to_string(taps));
        const int used = std::clamp(taps, 1, 16);
        const cbBlur block = RyScreenFilter::ComputeBlurTaps(width, 1.0f, Vector2(1.0f, 0.0f), taps);
        std::vector<double> texels(31, 0.0);
        // Fetches past the ones in use must carry no weight.
        for (int i = 0; i < kRyBlurTaps; ++i) {
            const Vector4& fetch = block.g_offset[i];
            EXPECT_EQ(fetch.y, 0.0f);
            if (i >= used) {
                EXPECT_EQ(fetch.z, 0.0f);
                continue;
            }
            // Turns an offset back into a texel index in the 31-texel kernel: offset 0 lands on
            // 15, the centre.
            const double at = fetch.x * width + 15.0;
            const int left = static_cast<int>(std::floor(at));
            ASSERT_GE(left, 0);
            ASSERT_LE(left, 30);
            // A bilinear fetch splits its weight between two texels: at = 16.4 gives 60% to texel
            // 16 and 40% to texel 17.
            const double toRight = at - left;
            texels[left] += fetch.z * (1.0 - toRight);
            // Only when the fetch lies between texels, so a fetch exactly on texel 30 never writes
            // to index 31.
            if (toRight > 0.0)
                texels[left + 1] += fetch.z * toRight;
        }
        double kept = 0.0;
        // The weight of the middle 2 * used - 1 texels: with used = 4, k from -3 to 3, seven
        // texels.
        for (int k = -(used - 1); k <= used - 1; ++k)
            kept += kernel[k + 15].z;
        for (int k = -15; k <= 15; ++k) {
            const double expected = std::abs(k) <= used - 1 ? kernel[k + 15].z / kept : 0.0;
            EXPECT_NEAR(texels[k + 15], expected, 1e-6) << "texel " << k;
        }
    }
}

TEST_F(ScreenFilterTest, BrightFilterKeepsWhatLiesAboveOne)
{
    RyScreenFilter& filter = RyShaderHub::GetInstance().filter;
    // Subtracting 1 and clamping at zero turns 0.8, 1.5 and 3.0 into 0, 0.5 and 2.0; alpha stays
    // 1.
    auto source = MakeSolidTexture(2, 2, Vector4(0.8f, 1.5f, 3.0f, 1.0f));
    auto bright = MakeColorTarget(2, 2);
    auto screen = MakeColorTarget(4, 4);
    BindTarget(screen, nullptr);
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();
    // The pass writes to its own 2 x 2 target while the 4 x 4 screen is bound, so afterwards the
    // binding, the viewport width of 4 and the frame's states must be back, and texture slot 0
    // unbound.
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
    // The tint multiplies each channel: 0.5 x 2, 1 x 0.5, 2 x 1 gives (1, 0.5, 2).
    filter.DrawColored(source, Vector4(2.0f, 0.5f, 1.0f, 1.0f));
    // Opposite corners of the 8 x 8 target show the 2 x 2 source stretched over all of it.
    ExpectColorNear(ReadPixel(*target, 0, 7), Vector4(1.0f, 0.5f, 2.0f, 1.0f), 1e-6f);
    ExpectColorNear(ReadPixel(*target, 7, 0), Vector4(1.0f, 0.5f, 2.0f, 1.0f), 1e-6f);
    filter.DrawColored(nullptr, Vector4(1, 1, 1, 1));  // nothing for a null texture
}

TEST_F(ScreenFilterTest, BlurSpreadsOneTexelByTheWeights)
{
    // One lit texel in a row: the blurred row reproduces the Gaussian's weights around it, all
    // 31 with 16 fetches, the middle 7 (renormalised) with 4.
    std::vector<Vector4> row(64, Vector4(0.0f, 0.0f, 0.0f, 1.0f));
    // Different values per channel show that each one is blurred with the same weights.
    row[32] = Vector4(1.0f, 2.0f, 4.0f, 1.0f);
    auto source = std::make_shared<RyTexture>();
    ASSERT_TRUE(source->Create(64, 1, RyFormat::R32G32B32A32_FLOAT, 1, row.data()));
    auto target = MakeColorTarget(64, 1);
    RyScreenFilter& filter = RyShaderHub::GetInstance().filter;
    const auto kernel = RyScreenFilter::ComputeBlurWeights(64.0f, 1.0f, Vector2(1.0f, 0.0f));
    for (int taps : {16, 4}) {
        SCOPED_TRACE("taps " + std::to_string(taps));
        BindTarget(target, nullptr);
        filter.DrawBlurred(source, Vector2(1.0f, 0.0f), taps);
        // 16 fetches reach 15 texels each side, all 31 weights; 4 reach 3 texels, seven weights.
        const int reach = taps - 1;
        float kept = 0.0f;
        for (int k = -reach; k <= reach; ++k)
            kept += kernel[k + 15].z;
        std::vector<Vector4> blurred = ReadColor(*target);
        for (int x = 0; x < 64; ++x) {
            const int k = x - 32;
            // Texels outside the reach must stay at zero.
            const float w = std::abs(k) <= reach ? kernel[k + 15].z / kept : 0.0f;
            SCOPED_TRACE(x);
            // The fetch point of a pair is rounded to the sampler's sub-texel precision.
            ExpectColorNear(blurred[x], Vector4(w, 2.0f * w, 4.0f * w, 1.0f), 2e-4f);
        }
    }
    // Across the row direction (0, 1) the one-texel-high texture just keeps its texel.
    BindTarget(target, nullptr);
    // The default tap count is used here.
    filter.DrawBlurred(source, Vector2(0.0f, 1.0f));
    ExpectColorNear(ReadPixel(*target, 32, 0), Vector4(1.0f, 2.0f, 4.0f, 1.0f), 1e-5f);
}

TEST_F(ScreenFilterTest, BlurChainFillsFiveLevelsAndRestoresTheTarget)
{
    RyScreenFilter& filter = RyShaderHub::GetInstance().filter;
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();
    const Vector4 colour(0.2f, 0.4f, 0.8f, 1.0f);
    // A solid source, so every level of the chain must come out the same colour.
    auto source = MakeSolidTexture(128, 64, colour);
    std::array<RyScreenFilter::BlurPair, 5> pairs;
    for (int i = 0; i < 5; ++i) {
        // Each level halves both sizes: level 0 is 64 x 32 and level 4 is 4 x 2, in 16-bit float.
        pairs[i].first = MakeColorTarget(128 >> (i + 1), 64 >> (i + 1), RyFormat::R16G16B16A16_FLOAT);
        pairs[i].second = MakeColorTarget(128 >> (i + 1), 64 >> (i + 1), RyFormat::R16G16B16A16_FLOAT);
    }
    auto screen = MakeColorTarget(16, 16);
    auto depth = MakeDepthTarget(16, 16);
    // A target, depth buffer and viewport of their own, to show the chain puts all three back.
    BindTarget(screen, depth);
    filter.BuildBlurChain(pairs, source);
    EXPECT_EQ(context.GetRenderTarget(), screen->RTV());
    EXPECT_EQ(context.GetDepthStencil(), depth->DSV());
    EXPECT_EQ(context.GetViewport().width, 16.0f);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        // The result of each level is read from the first target of its pair.
        std::vector<Vector4> level = ReadColor(*pairs[i].first);
        ASSERT_EQ(level.size(), size_t(128 >> (i + 1)) * size_t(64 >> (i + 1)));
        // A constant picture stays constant through copies and normalised blurs.
        ExpectColorNear(level.front(), colour, 2e-3f);
        ExpectColorNear(level.back(), colour, 2e-3f);
    }
}

// The one-pass combine gives the picture of the scene copied onto an 8-bit target with each
// level drawn over it additively, for every number of levels (values chosen to round and to
// pass 1.0 on the way).
TEST_F(ScreenFilterTest, CombineMatchesCopyThenAdditiveLevels)
{
    RyShaderHub& hub = RyShaderHub::GetInstance();
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();
    RyScreenFilter& filter = hub.filter;
    auto scene = MakeSolidTexture(16, 8, Vector4(0.3012f, 0.5547f, 0.0031f, 1.0f));
    RyScreenFilter::BlurChain levels;
    const Vector4 colours[5] = {Vector4(0.1013f, 0.2f, 0.0047f, 1.0f), Vector4(0.05f, 0.3019f, 0.0019f, 1.0f),
                                Vector4(0.2037f, 0.1f, 0.0006f, 1.0f), Vector4(0.0f, 0.0f, 0.3013f, 1.0f),
                                Vector4(0.4f, 0.0021f, 0.0016f, 1.0f)};
    for (int i = 0; i < 5; ++i) {
        // Levels 0 to 4 come out 16 x 8, 8 x 4, 4 x 2, 16 x 8 and 8 x 4, so the combine must
        // sample levels of different sizes.
        levels[i].first = MakeSolidTexture(16 >> (i % 3), 8 >> (i % 3), colours[i]);
        levels[i].second = levels[i].first;
    }
    auto combined = MakeColorTarget(16, 8, RyFormat::R8G8B8A8_UNORM);
    auto reference = MakeColorTarget(16, 8, RyFormat::R8G8B8A8_UNORM);
    const Vector4 white(1.0f, 1.0f, 1.0f, 1.0f);
    // From zero levels (the scene alone) up to all five.
    for (int count = 0; count <= 5; ++count) {
        SCOPED_TRACE("levels " + std::to_string(count));
        // The reference: the scene copied over a black target, then each level added with additive
        // blending, and alpha blending set back for the next round.
        BindTarget(reference, nullptr, Vector4(0.0f, 0.0f, 0.0f, 1.0f));
        filter.DrawColored(scene, white);
        context.SetBlendState(hub.blendAdd);
        for (int i = 0; i < count; ++i)
            filter.DrawColored(levels[i].first, white);
        context.SetBlendState(hub.blendAlpha);
        // Red over all five levels is 0.3012 + 0.1013 + 0.05 + 0.2037 + 0 + 0.4 = 1.0562, past
        // 1.0, so the 8-bit target must clamp the same way in both pictures.
        BindTarget(combined, nullptr, Vector4(0.0f, 0.0f, 0.0f, 1.0f));
        filter.Combine(scene, levels, count);
        // Every input is solid, so one reference texel is the expected value for both texels
        // checked.
        const Vector4 expected = ReadPixel(*reference, 3, 5);
        // Half an 8-bit step: both pictures must round to the same byte.
        ExpectColorNear(ReadPixel(*combined, 3, 5), expected, 0.5f / 255.0f);
        ExpectColorNear(ReadPixel(*combined, 15, 0), expected, 0.5f / 255.0f);
    }
    // The combine must leave texture slot 103 unbound.
    EXPECT_EQ(context.GetShaderResource(103), nullptr);
    // Called with the default level count.
    filter.Combine(nullptr, levels);  // nothing for a missing scene
}
