/*
 * Checks the render quality names, how Auto is resolved from a renderer string, the quality
 * presets, and which point lights a single draw keeps. Names must round-trip through
 * RyRenderQualityName and RyRenderQualityFromName, and a refused name leaves the output value as
 * it was. Auto becomes Low only for renderer strings that RyIsSoftwareRenderer accepts, while a
 * quality that was asked for passes through unchanged. RyDrawLights::Pick reads a cbLight table, a
 * box and a limit, and fills a cbDrawLights with the lights it keeps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "framework/graphics/RyDrawLights.h"
#include "framework/graphics/RyRenderQuality.h"

TEST(RenderQualityTest, NamesReadBackAndOtherTextIsRefused)
{
    for (RyRenderQuality quality :
         {RyRenderQuality::Auto, RyRenderQuality::High, RyRenderQuality::Medium, RyRenderQuality::Low}) {
        // The start value differs from the expected one, so a parse that reports success but
        // writes nothing fails the check below.
        RyRenderQuality read = quality == RyRenderQuality::Low ? RyRenderQuality::High : RyRenderQuality::Low;
        ASSERT_TRUE(RyRenderQualityFromName(RyRenderQualityName(quality), read)) << RyRenderQualityName(quality);
        EXPECT_EQ(read, quality);
    }
    // A capitalised name and a trailing space are both refused, so matching is exact and not case-
    // or space-tolerant.
    for (const char* bad : {"", "High", "ultra", "low ", "0"}) {
        RyRenderQuality read = RyRenderQuality::Medium;
        EXPECT_FALSE(RyRenderQualityFromName(bad, read)) << bad;
        EXPECT_EQ(read, RyRenderQuality::Medium) << "untouched";
    }
}

TEST(RenderQualityTest, AutoIsLowOnSoftwareRasterisersOnly)
{
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Google SwiftShader", true},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.renderer);
        EXPECT_EQ(RyIsSoftwareRenderer(c.renderer), c.software);
        // Only Auto depends on the renderer string; High and Medium are checked to stay the same
        // for every renderer.
        EXPECT_EQ(RyResolveRenderQuality(RyRenderQuality::Auto, c.renderer),
                  c.software ? RyRenderQuality::Low : RyRenderQuality::High);
        // A quality asked for stays what it is.
        EXPECT_EQ(RyResolveRenderQuality(RyRenderQuality::High, c.renderer), RyRenderQuality::High);
        EXPECT_EQ(RyResolveRenderQuality(RyRenderQuality::Medium, c.renderer), RyRenderQuality::Medium);
    }
}

TEST(RenderQualityTest, HighIsTheFullFrameAndTheOthersStayInRange)
{
    const RyQualityPreset high = RyQualityPreset::For(RyRenderQuality::High);
    EXPECT_EQ(high.renderScalePercent, 100);
    EXPECT_EQ(high.shadowMapSize, 1024u);
    EXPECT_TRUE(high.softShadows);
    EXPECT_EQ(high.bloomLevels, 5);
    EXPECT_EQ(high.blurTaps, 16);
    EXPECT_TRUE(high.outlines);
    EXPECT_EQ(high.pointLightsPerDraw, kRyMaxPointLights);
    const RyQualityPreset medium = RyQualityPreset::For(RyRenderQuality::Medium);
    const RyQualityPreset low = RyQualityPreset::For(RyRenderQuality::Low);
    // Medium and Low both scale the frame to at least 50 and under 100 percent and keep at least
    // one point light per draw.
    for (const RyQualityPreset& preset : {medium, low}) {
        EXPECT_GE(preset.renderScalePercent, 50);
        EXPECT_LT(preset.renderScalePercent, 100);
        EXPECT_GE(preset.pointLightsPerDraw, 1);
    }
    EXPECT_LT(low.renderScalePercent, medium.renderScalePercent);
    EXPECT_LE(low.bloomLevels, medium.bloomLevels);
}

// Which lights a draw keeps: those whose radius reaches the box (with a small margin, never
// fewer), in table order; with a limit, the nearest.
TEST(DrawLightsTest, KeepsTheLightsThatReachTheBox)
{
    // The box spans -1..1 in x and z and -2..2 in y. The light at x 2.5 is 1.5 from the face x =
    // 1, so radius 1.6 reaches it and 1.45 does not. The corner (1, 2, 1) is sqrt(12) = 3.46 from
    // (3, 4, 3), which separates radius 3.4 from 3.5.
    const WorldBox box{Vector3(-1.0f, -2.0f, -1.0f), Vector3(1.0f, 2.0f, 1.0f)};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* name;
        Vector3 position;
        float radius;
        bool kept;
    } cases[] = {
        {"inside", Vector3(0.5f, 1.0f, 0.0f), 0.1f, true},
        {"beside, reaching", Vector3(2.5f, 0.0f, 0.0f), 1.6f, true},
        {"beside, just short", Vector3(2.5f, 0.0f, 0.0f), 1.45f, false},
        {"at the radius exactly (within the margin)", Vector3(0.0f, 5.0f, 0.0f), 3.0f, true},
        {"diagonal from a corner, short", Vector3(3.0f, 4.0f, 3.0f), 3.4f, false},
        {"diagonal from a corner, reaching", Vector3(3.0f, 4.0f, 3.0f), 3.5f, true},
        {"radius 0", Vector3(0.0f, 0.0f, 0.0f), 0.0f, false},
        {"negative radius", Vector3(0.0f, 0.0f, 0.0f), -1.0f, false},
        {"NaN radius", Vector3(0.0f, 0.0f, 0.0f), nan, false},
        {"NaN position", Vector3(nan, 0.0f, 0.0f), 1.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cbLight table;
        table.g_PL_Cnt[0] = 1;
        table.g_PL[0].Pos = c.position;
        table.g_PL[0].Radius = c.radius;
        cbDrawLights picked;
        RyDrawLights::Pick(table, box, kRyMaxPointLights, picked);
        EXPECT_EQ(picked.g_DrawPL_Cnt[0], c.kept ? 1 : 0);
    }

    // Order kept; the limit keeps the nearest, still in table order; a count past the table's
    // size reads no further than the table.
    cbLight table;
    // Light i sits at x = 1 + d, so it is d from the face x = 1. With radius 10, only the light at
    // 50 misses. tmp records the table index so the kept order can be checked.
    const float distances[] = {9.0f, 3.0f, 50.0f, 2.0f, 6.0f};
    for (int i = 0; i < 5; ++i) {
        table.g_PL[i].Pos = Vector3(1.0f + distances[i], 0.0f, 0.0f);
        table.g_PL[i].Radius = 10.0f;
        table.g_PL[i].tmp = static_cast<float>(i);
    }
    table.g_PL_Cnt[0] = 5;
    cbDrawLights picked;
    RyDrawLights::Pick(table, box, kRyMaxPointLights, picked);
    ASSERT_EQ(picked.g_DrawPL_Cnt[0], 4);
    const float kept[] = {0.0f, 1.0f, 3.0f, 4.0f};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(picked.g_DrawPL[i].tmp, kept[i]);
    // With a limit of 2, the nearest lights are d = 3 (index 1) and d = 2 (index 3), and they come
    // out in table order, not nearest first.
    RyDrawLights::Pick(table, box, 2, picked);
    ASSERT_EQ(picked.g_DrawPL_Cnt[0], 2);
    EXPECT_EQ(picked.g_DrawPL[0].tmp, 1.0f);
    EXPECT_EQ(picked.g_DrawPL[1].tmp, 3.0f);
    RyDrawLights::Pick(table, box, 0, picked);
    EXPECT_EQ(picked.g_DrawPL_Cnt[0], 0);
    // The count claims far more lights than the table holds; the result must still stay within
    // kRyMaxPointLights.
    table.g_PL_Cnt[0] = 1000;
    RyDrawLights::Pick(table, box, kRyMaxPointLights, picked);
    EXPECT_LE(picked.g_DrawPL_Cnt[0], kRyMaxPointLights);
}
