/*
 * Checks the sprite renderer against a 1280x720 colour target that SetUp clears to transparent
 * black. The tests cover pixel placement from position and pivot, texel selection from a source
 * rectangle, the alpha cut, and colour carried between draws in one batch. They also cover the
 * states Begin saves and End restores, the viewport-sized projection, and textures that must draw
 * nothing. RenderTestSupport helpers build the textures and targets and read pixels back, so most
 * tests draw once and then inspect the whole target.
 */
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "framework/gpu/RySamplerState.h"
#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyShaderHub.h"
#include "framework/graphics/RyTexture.h"

class SpriteRendererTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        // Every pixel expectation below assumes this size, which puts the screen centre at column
        // 640, row 360.
        target = MakeColorTarget(1280, 720, RyFormat::R8G8B8A8_UNORM);
        // Clearing to zero alpha lets the tests tell an untouched pixel (alpha 0) from a drawn
        // one.
        BindTarget(target, nullptr, Vector4(0.0f, 0.0f, 0.0f, 0.0f));
    }
    // Closes any batch a failed test left open, so its saved states do not leak into the next
    // test; End on a renderer that is not begun does nothing, as the Begin/End test checks.
    void TearDown() override { RyShaderHub::GetInstance().sprite.End(); }

    std::shared_ptr<RyTexture> target;
};

TEST_F(SpriteRendererTest, FullSizeImageCentredAtTheOriginCoversTheScreen)
{
    RySpriteRenderer& sprite = RyShaderHub::GetInstance().sprite;
    auto image = MakeSolidTexture8(1280, 720, 0xFF2040C0u);
    sprite.SetMatrix(Matrix::Identity());
    // With the identity matrix and pivot (0.5, 0.5), a 1280x720 image at (0, 0) spans -640..640 by
    // -360..360, which is exactly the whole screen.
    sprite.DrawImage(image, 0, 0, 1280, 720, std::nullopt, Vector4(1, 1, 1, 1), Vector2(0.5f, 0.5f));
    std::vector<Vector4> pixels = ReadColor(*target);
    size_t uncovered = 0;
    for (const Vector4& p : pixels)
        if (std::abs(p.x - 0xC0 / 255.0f) > 1e-3f || std::abs(p.z - 0x20 / 255.0f) > 1e-3f || p.w < 0.999f)
            ++uncovered;
    EXPECT_EQ(uncovered, 0u);
}

TEST_F(SpriteRendererTest, PivotPlacesTheRectangleInPixelsWithYUp)
{
    RySpriteRenderer& sprite = RyShaderHub::GetInstance().sprite;
    auto image = MakeSolidTexture8(64, 32, 0xFFFFFFFFu);
    struct Case {
        const char* name;
        int x, y;
        Vector2 pivot;
        int left, top;
    };
    // left and top give the expected top-left pixel in row-down image coordinates. For bottom-left
    // at (100, 50): column 640 + 100 = 740, and the bottom edge is row 360 - 50 = 310, so the
    // 32-pixel rectangle starts at row 278. For top-right at (-10, -20): the right edge is column
    // 630, so left is 566, and the top edge is row 360 + 20 = 380.
    const Case cases[] = {
        {"centred", 0, 0, Vector2(0.5f, 0.5f), 640 - 32, 360 - 16},
        // Pivot (0, 0) is the bottom-left corner; y grows upwards.
        {"bottom-left at (100, 50)", 100, 50, Vector2(0.0f, 0.0f), 640 + 100, 360 - 50 - 32},
        {"top-right at (-10, -20)", -10, -20, Vector2(1.0f, 1.0f), 640 - 10 - 64, 360 + 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BindTarget(target, nullptr);
        sprite.DrawImage(image, c.x, c.y, 64, 32, std::nullopt, std::nullopt, c.pivot);
        std::vector<Vector4> pixels = ReadColor(*target);
        // Pixels come back row by row from the top, 1280 per row; only alpha is compared.
        auto at = [&](int x, int y) { return pixels[size_t(y) * 1280 + x].w; };
        // The first two checks hit opposite inside corners; the last four step one pixel past the
        // left, top, right and bottom edges.
        EXPECT_EQ(at(c.left, c.top), 1.0f);
        EXPECT_EQ(at(c.left + 63, c.top + 31), 1.0f);
        EXPECT_EQ(at(c.left - 1, c.top), 0.0f);
        EXPECT_EQ(at(c.left, c.top - 1), 0.0f);
        EXPECT_EQ(at(c.left + 64, c.top + 31), 0.0f);
        EXPECT_EQ(at(c.left + 63, c.top + 32), 0.0f);
    }
}

TEST_F(SpriteRendererTest, SourceRectangleSelectsTexels)
{
    RyScreenVertex quad[4];
    RySpriteRect source;
    source.left = 16.0f;
    source.top = 8.0f;
    source.width = 32.0f;
    source.height = 16.0f;
    // Source (16, 8, 32, 16) in a 64x32 texture gives u from 16/64 = 0.25 to 48/64 = 0.75 and v
    // from 8/32 = 0.25 to 24/32 = 0.75; v grows downwards, so the bottom-left vertex takes v =
    // 0.75.
    RySpriteRenderer::BuildQuad(0, 0, 10, 20, source, 64.0f, 32.0f, Vector2(0.0f, 0.0f), quad);
    EXPECT_EQ(quad[0].UV, Vector2(0.25f, 0.75f));  // bottom-left
    EXPECT_EQ(quad[1].UV, Vector2(0.25f, 0.25f));
    // Vertices 0 and 1 share the left u, 2 and 3 the right u; the even vertices take the bottom v.
    EXPECT_EQ(quad[2].UV, Vector2(0.75f, 0.75f));
    EXPECT_EQ(quad[3].UV, Vector2(0.75f, 0.25f));
    // Pivot (0, 0) puts vertex 0 at the given position and vertex 3 at the position plus width and
    // height.
    EXPECT_EQ(quad[0].Pos, Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(quad[3].Pos, Vector3(10.0f, 20.0f, 0.0f));
}

TEST_F(SpriteRendererTest, TexelsBelowAlphaPointOneAreCutWhateverTheColour)
{
    RySpriteRenderer& sprite = RyShaderHub::GetInstance().sprite;
    // Without blending, a drawn texel replaces the clear colour outright, so the red channel alone
    // tells drawn from cut.
    RyGraphicsDevice::GetInstance().Context().SetBlendState(
        RyGraphicsDevice::GetInstance().CreateBlendState(RyBlendMode::NoBlend));
    struct Case {
        float alpha;
        bool drawn;
    };
    for (const Case& c : {Case{0.09f, false}, Case{0.0f, false}, Case{0.11f, true}}) {
        SCOPED_TRACE(c.alpha);
        BindTarget(target, nullptr);
        auto image = MakeSolidTexture(4, 4, Vector4(1.0f, 1.0f, 1.0f, c.alpha));
        // A colour alpha of 10 would lift 0.09 to 0.9 if it were applied before the cut, yet the
        // 0.09 case still expects no pixel, so the 0.1 threshold is tested against the texel's own
        // alpha.
        sprite.DrawImage(image, 0, 0, 4, 4, std::nullopt, Vector4(1.0f, 1.0f, 1.0f, 10.0f), Vector2(0.5f, 0.5f));
        // The 4x4 image centred at the origin covers this screen-centre pixel.
        Vector4 pixel = ReadPixel(*target, 640, 360);
        EXPECT_EQ(pixel.x > 0.5f, c.drawn);
    }
}

TEST_F(SpriteRendererTest, ColourStaysForLaterDrawsWithoutOne)
{
    RySpriteRenderer& sprite = RyShaderHub::GetInstance().sprite;
    auto white = MakeSolidTexture8(8, 8, 0xFFFFFFFFu);
    // The explicit batch keeps both draws in one Begin/End, so the second draw can inherit the
    // first draw's colour.
    sprite.Begin(false, true);
    sprite.DrawImage(white, -100, 0, 8, 8, std::nullopt, Vector4(1.0f, 0.0f, 0.0f, 1.0f), Vector2(0.5f, 0.5f));
    sprite.DrawImage(white, 100, 0, 8, 8, std::nullopt, std::nullopt, Vector2(0.5f, 0.5f));
    sprite.End();
    // Positions -100 and 100 land on columns 540 and 740 of the centre row; both must be red,
    // although the second draw gave no colour of its own.
    ExpectColorNear(ReadPixel(*target, 540, 360), Vector4(1.0f, 0.0f, 0.0f, 1.0f), 1e-6f);
    ExpectColorNear(ReadPixel(*target, 740, 360), Vector4(1.0f, 0.0f, 0.0f, 1.0f), 1e-6f);
}

TEST_F(SpriteRendererTest, BeginTwiceThenEndRestoresTheFirstSavedStates)
{
    RyShaderHub& hub = RyShaderHub::GetInstance();
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();
    // Puts non-default states on the context so that both Begin's replacements and End's restore
    // can be seen.
    context.SetDepthStencilState(hub.depthTestNoWrite);
    context.SetRasterizerState(hub.cullFront);
    context.SetSampler(0, hub.samplerAnisoClamp);
    hub.sprite.Begin(true, true);
    EXPECT_TRUE(hub.sprite.IsBegun());
    // Begin swaps in its own depth-stencil state, no culling and linear sampling on slot 0.
    EXPECT_NE(context.GetDepthStencilState(), hub.depthTestNoWrite);
    EXPECT_EQ(context.GetRasterizerState()->cull, RyCullMode::None);
    EXPECT_EQ(context.GetSampler(0)->Desc().filter, RySamplerFilter::Linear);
    hub.sprite.Begin(false, false);  // already begun: saves nothing, changes nothing
    EXPECT_EQ(context.GetSampler(0)->Desc().filter, RySamplerFilter::Linear);
    // One End after two Begins closes the batch and restores the states saved by the first Begin.
    hub.sprite.End();
    EXPECT_FALSE(hub.sprite.IsBegun());
    EXPECT_EQ(context.GetDepthStencilState(), hub.depthTestNoWrite);
    EXPECT_EQ(context.GetRasterizerState(), hub.cullFront);
    EXPECT_EQ(context.GetSampler(0), hub.samplerAnisoClamp);
    hub.sprite.End();  // not begun: nothing
    EXPECT_EQ(context.GetRasterizerState(), hub.cullFront);

    // A draw outside a batch opens and closes its own.
    hub.sprite.DrawImage(MakeSolidTexture8(2, 2, 0xFFFFFFFFu), 0, 0, 2, 2);
    EXPECT_FALSE(hub.sprite.IsBegun());
    EXPECT_EQ(context.GetRasterizerState(), hub.cullFront);
    EXPECT_EQ(context.GetSampler(0), hub.samplerAnisoClamp);
}

TEST_F(SpriteRendererTest, ProjectionFollowsTheViewport)
{
    RyShaderHub& hub = RyShaderHub::GetInstance();
    RyViewport viewport;
    viewport.width = 320.0f;
    viewport.height = 200.0f;
    RyGraphicsDevice::GetInstance().Context().SetViewport(viewport);
    hub.sprite.Begin(false, true);
    hub.sprite.End();
    // With a 320x200 viewport the x scale is 2/320 = 0.00625, so pixel x = 160 maps to clip x = 1
    // and the origin sits at the viewport centre; depth passes through with scale 1 and offset 0.
    const Matrix& p = hub.sprite.ProjectionBlock().Get().g_mProj;
    EXPECT_FLOAT_EQ(p.m[0][0], 2.0f / 320.0f);
    EXPECT_FLOAT_EQ(p.m[1][1], 2.0f / 200.0f);
    EXPECT_FLOAT_EQ(p.m[2][2], 1.0f);
    EXPECT_FLOAT_EQ(p.m[3][3], 1.0f);
    EXPECT_FLOAT_EQ(p.m[3][2], 0.0f);
    EXPECT_FALSE(hub.sprite.ProjectionBlock().IsDirty()) << "uploaded at once";
}

TEST_F(SpriteRendererTest, TexturesWithoutPixelsDrawNothing)
{
    RySpriteRenderer& sprite = RyShaderHub::GetInstance().sprite;
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();
    auto failed = std::make_shared<RyTexture>();
    EXPECT_FALSE(failed->Load("Data/Texture/NoSuchPicture.png"));
    auto released = MakeSolidTexture8(4, 4, 0xFFFFFFFFu);
    released->Release();  // keeps its size but loses its view
    // Counts draw calls before the three attempts; none of them may add one.
    const uint64_t draws = context.DrawCallCount();
    sprite.DrawImage(nullptr, 0, 0, 4, 4);
    // The failed and released textures get explicit source rectangles, so these draws are rejected
    // even with a full source area given.
    sprite.DrawImage(failed, 0, 0, 4, 4, RySpriteRect{0.0f, 0.0f, 4.0f, 4.0f});
    sprite.DrawImage(released, 0, 0, 4, 4, RySpriteRect{0.0f, 0.0f, 4.0f, 4.0f});
    EXPECT_EQ(context.DrawCallCount(), draws);
    // Rejected draws must not leave open the batch they would have opened.
    EXPECT_FALSE(sprite.IsBegun());
}
