/*
 * Tests the unlit drawing path in two layers. The first layer checks billboard sprite-sheet frames
 * and ribbon vertex strips as pure geometry, with no target needed. The second layer draws through
 * the unlit shader and reads pixels back or counts draw calls. Billboard quads and ribbons build
 * their vertices on the CPU and draw with the shader bound by hub.unlit.Bind(), so each GPU test
 * binds it and sets a world matrix first. UnlitAlphaTest wraps a whole draw in one helper, so each
 * alpha case differs only in texel, vertex colour and whether a mesh is drawn first.
 */
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "framework/graphics/RyBillboardQuad.h"
#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyMaterial.h"
#include "framework/graphics/RyMesh.h"
#include "framework/graphics/RyRibbon.h"
#include "framework/graphics/RyShaderHub.h"
#include "framework/graphics/RyTexture.h"

namespace {
// Compares a vertex's texture coordinate with float tolerance, which computed values such as 5/6
// need.
void ExpectUV(const RyUnlitVertex& v, float u, float w)
{
    EXPECT_FLOAT_EQ(v.UV.x, u);
    EXPECT_FLOAT_EQ(v.UV.y, w);
}
}  // namespace

using UnlitShaderTest = RenderTest;

TEST(BillboardQuadTest, SheetFramesRunLeftToRightThenDown)
{
    struct Case {
        int columns, rows;
        float frame;
        float uL, vT, uR, vB;
    };
    // Frames count along a row, then move down. In a 4x2 sheet, frame 5 is column 5 % 4 = 1 and
    // row 5 / 4 = 1, so u runs 0.25..0.5 and v 0.5..1. Frame 3 is column 3 of row 0. The 0x0 sheet
    // acts as 1x1, so frame 2 lands in row 2 with v 2..3.
    const Case cases[] = {
        {4, 2, 5.0f, 0.25f, 0.5f, 0.5f, 1.0f},  {4, 2, 5.9f, 0.25f, 0.5f, 0.5f, 1.0f},  // truncated
        {4, 2, 3.0f, 0.75f, 0.0f, 1.0f, 0.5f},  {1, 1, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f},
        {0, 0, 2.0f, 0.0f, 2.0f, 1.0f, 3.0f},    // a 0 x 0 sheet counts as 1 x 1: no division by zero
        {4, 2, -3.0f, 0.0f, 0.0f, 0.25f, 0.5f},  // negative frames show frame 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows) + " frame " + std::to_string(c.frame));
        RyBillboardQuad quad;
        // A 2x1 quad centred on the origin: x from -1 to 1, y from -0.5 to 0.5.
        quad.Init(2.0f, 1.0f, Vector4(1.0f, 1.0f, 1.0f, 1.0f));
        quad.SetDivision(c.columns, c.rows);
        quad.SetFrame(c.frame);
        const RyUnlitVertex* v = quad.Vertices();
        // Vertex order is bottom-left, top-left, bottom-right, top-right; v grows downwards, so
        // the even vertices take the bottom v.
        ExpectUV(v[0], c.uL, c.vB);
        ExpectUV(v[1], c.uL, c.vT);
        ExpectUV(v[2], c.uR, c.vB);
        ExpectUV(v[3], c.uR, c.vT);
        EXPECT_EQ(v[0].Pos, Vector3(-1.0f, -0.5f, 0.0f));
        EXPECT_EQ(v[3].Pos, Vector3(1.0f, 0.5f, 0.0f));
    }
}

TEST(BillboardQuadTest, AdvanceFrameWrapsOrHoldsAtTheEnd)
{
    for (bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "loop" : "hold");
        RyBillboardQuad quad;
        quad.Init(1.0f, 1.0f, Vector4(1.0f, 1.0f, 1.0f, 1.0f));
        // 6 x 5 = 30 frames, so the last frame index is 29.
        quad.SetDivision(6, 5);
        // 59 steps of 0.5 reach 29.5, which is still inside frame 29.
        for (int i = 0; i < 59; ++i)
            quad.AdvanceFrame(0.5f, loop);
        EXPECT_FLOAT_EQ(quad.Frame(), 29.5f);
        EXPECT_TRUE(quad.IsLastFrame());
        // The 60th step reaches 30, one past the end: looping wraps to 0, while holding clamps to
        // the last frame, 29.
        quad.AdvanceFrame(0.5f, loop);
        EXPECT_FLOAT_EQ(quad.Frame(), loop ? 0.0f : 29.0f);
        EXPECT_EQ(quad.IsLastFrame(), !loop);
        // Top-left vertex of frame 29: column 29 % 6 = 5 gives u = 5/6, and row 29 / 6 = 4 gives v
        // = 4/5 = 0.8.
        ExpectUV(quad.Vertices()[1], loop ? 0.0f : 5.0f / 6.0f, loop ? 0.0f : 0.8f);
    }
    // A quad never given Init still advances its frame, and after one half step it is not at the
    // end.
    RyBillboardQuad quad;
    quad.SetDivision(6, 5);
    quad.AdvanceFrame(0.5f, false);
    EXPECT_FALSE(quad.IsLastFrame());
    EXPECT_FLOAT_EQ(quad.Frame(), 0.5f);
}

TEST(RibbonTest, FacingStripNeedsTwoPointsAndTurnsToTheEye)
{
    std::deque<Matrix> points;
    points.push_front(Matrix::Translation(0.0f, 0.0f, 0.0f));
    // A single point has no segment, so it yields no vertices.
    EXPECT_TRUE(RyRibbon::BuildFacingVertices(points, 2.0f, Vector3(0.0f, 0.0f, -5.0f)).empty());
    points.push_front(Matrix::Translation(0.0f, 1.0f, 0.0f));  // newest first
    // The eye at z = -5 looks at a segment along Y; width 2 puts each edge 1 unit to the side
    // along X.
    std::vector<RyUnlitVertex> strip = RyRibbon::BuildFacingVertices(points, 2.0f, Vector3(0.0f, 0.0f, -5.0f));
    ASSERT_EQ(strip.size(), 4u);
    // Segment (0,-1,0) seen from -Z: the side is along X.
    EXPECT_EQ(strip[0].Pos, Vector3(-1.0f, 1.0f, 0.0f));
    EXPECT_EQ(strip[1].Pos, Vector3(1.0f, 1.0f, 0.0f));
    // Vertices come in pairs per point, newest point first: vertices 0 and 1 sit at y = 1,
    // vertices 2 and 3 at y = 0.
    EXPECT_EQ(strip[2].Pos, Vector3(-1.0f, 0.0f, 0.0f));
    // u runs across the strip from 0 to 1, and v runs along it from the newest point (0) to the
    // oldest (1).
    ExpectUV(strip[0], 0.0f, 0.0f);
    ExpectUV(strip[1], 1.0f, 0.0f);
    ExpectUV(strip[3], 1.0f, 1.0f);
    // With no colour given, the vertex colour is opaque white.
    EXPECT_EQ(strip[3].Color, Vector4(1.0f, 1.0f, 1.0f, 1.0f));

    // Two points at one place: no direction, a pinched but finite strip.
    std::deque<Matrix> same(2, Matrix::Translation(1.0f, 2.0f, 3.0f));
    // Every vertex, however many there are, must sit exactly on the shared point.
    for (const RyUnlitVertex& v : RyRibbon::BuildFacingVertices(same, 1.0f, Vector3(0.0f, 0.0f, 0.0f)))
        EXPECT_EQ(v.Pos, Vector3(1.0f, 2.0f, 3.0f));
}

TEST(RibbonTest, PairStripRunsVAlongTheTrail)
{
    std::deque<Matrix> points;
    for (int i = 0; i < 3; ++i)
        points.push_back(Matrix::Translation(float(i), 0.0f, 0.0f));
    // Three points are not enough for a pair strip.
    EXPECT_TRUE(RyRibbon::BuildPairVertices(points).empty());
    points.push_back(Matrix::Translation(3.0f, 0.0f, 0.0f));
    // Four points give four vertices, one per point, in the given order.
    std::vector<RyUnlitVertex> strip = RyRibbon::BuildPairVertices(points);
    ASSERT_EQ(strip.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(strip[i].Pos, Vector3(float(i), 0.0f, 0.0f));
        // u alternates 0, 1 between the two sides of each pair; v is index / 4 here, so 0, 0.25,
        // 0.5, 0.75.
        ExpectUV(strip[i], float(i % 2), i / 4.0f);
    }
    RyRibbon ribbon;
    ribbon.PopOldest();  // empty: nothing happens
    ribbon.PushPoint(Matrix::Translation(1.0f, 0.0f, 0.0f));
    ribbon.PushPoint(Matrix::Translation(2.0f, 0.0f, 0.0f));
    // The first point pushed is the oldest, so only (2, 0, 0) remains.
    ribbon.PopOldest();
    ASSERT_EQ(ribbon.Points().size(), 1u);
    EXPECT_EQ(ribbon.Points().front().Translation(), Vector3(2.0f, 0.0f, 0.0f));
}

TEST_F(UnlitShaderTest, RibbonsDrawOnlyWithEnoughPoints)
{
    RyShaderHub& hub = RyShaderHub::GetInstance();
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();
    hub.unlit.Bind();
    hub.unlit.SetWorldMatrix(Matrix::Identity());
    RyRibbon ribbon;
    ribbon.PushPoint(Matrix::Translation(0.0f, 0.0f, 0.0f));
    uint64_t draws = context.DrawCallCount();
    // With one point, DrawFacing issues no draw call.
    ribbon.DrawFacing(0.2f);
    EXPECT_EQ(context.DrawCallCount(), draws);
    ribbon.PushPoint(Matrix::Translation(0.0f, 1.0f, 0.0f));
    ribbon.DrawFacing(0.2f);
    EXPECT_EQ(context.DrawCallCount(), draws + 1);
    // Two points are enough for the facing strip but not for pairs, which draw here only once four
    // points are present.
    ribbon.DrawPairs();
    EXPECT_EQ(context.DrawCallCount(), draws + 1);
    ribbon.PushPoint(Matrix::Translation(1.0f, 1.0f, 0.0f));
    ribbon.PushPoint(Matrix::Translation(1.0f, 0.0f, 0.0f));
    ribbon.DrawPairs();
    EXPECT_EQ(context.DrawCallCount(), draws + 2);
}

class UnlitAlphaTest : public RenderTest {
protected:
    // A billboard filling a 4x4 target under an orthographic camera, no blending.
    Vector4 DrawTexel(const Vector4& texel, const Vector4& vertexColor = Vector4(1.0f, 1.0f, 1.0f, 1.0f),
                      bool meshFirst = false)
    {
        RyShaderHub& hub = RyShaderHub::GetInstance();
        RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();
        // A 2x2 orthographic view with the camera 5 units back keeps the quad at z = 0 inside the
        // 0..10 depth range, and maps the 2x2 billboard onto the whole 4x4 target.
        cbCamera& camera = hub.EditCamera();
        camera.g_mV = Matrix::Translation(0.0f, 0.0f, 5.0f);
        camera.g_mP = Matrix::OrthographicLH(2.0f, 2.0f, 0.0f, 10.0f);
        hub.CommitCamera();
        auto target = MakeColorTarget(4, 4);
        auto depth = MakeDepthTarget(4, 4);
        // The unusual clear colour makes a pixel the billboard did not write recognisable, alpha
        // included.
        BindTarget(target, depth, Vector4(0.1f, 0.2f, 0.3f, 0.4f));
        // With no blending, a written pixel holds the shaded colour and alpha unchanged, so
        // results can be compared exactly.
        context.SetBlendState(RyGraphicsDevice::GetInstance().CreateBlendState(RyBlendMode::NoBlend));
        // Culling is off, so the billboard's winding does not decide whether it shows.
        context.SetRasterizerState(hub.cullNone);
        hub.unlit.Bind();
        if (meshFirst) {
            // A mesh drawn off to the side leaves its own vertex layout bound.
            hub.unlit.SetWorldMatrix(Matrix::Translation(50.0f, 0.0f, 0.0f));
            std::vector<RyMaterial> materials(1);
            // At x = 50 the mesh lies far outside the 2-unit view and writes no pixel; only its
            // bound state remains for the billboard draw that follows.
            hub.unlit.DrawMesh(MakeScreenQuad(), materials);
        }
        hub.unlit.SetWorldMatrix(Matrix::Identity());
        RyBillboardQuad quad;
        quad.Init(2.0f, 2.0f, vertexColor);
        quad.texture = MakeSolidTexture(2, 2, texel);
        quad.Draw(0);
        // Pixel (1, 2) lies inside the covered area, away from the target's edges.
        return ReadPixel(*target, 1, 2);
    }
};

TEST_F(UnlitAlphaTest, TexelsOfAlphaZeroLeaveNoPixel)
{
    const Vector4 clear(0.1f, 0.2f, 0.3f, 0.4f);
    // Alpha 0 is cut and leaves the clear colour, while even alpha 0.01 is drawn and stored
    // unchanged.
    ExpectColorNear(DrawTexel(Vector4(1.0f, 0.5f, 0.25f, 0.0f)), clear, 1e-6f);
    ExpectColorNear(DrawTexel(Vector4(1.0f, 0.5f, 0.25f, 0.01f)), Vector4(1.0f, 0.5f, 0.25f, 0.01f), 1e-6f);
    // The vertex colour multiplies the texel, and its alpha counts for the test too.
    ExpectColorNear(DrawTexel(Vector4(1.0f, 1.0f, 1.0f, 1.0f), Vector4(0.5f, 1.0f, 0.0f, 0.0f)), clear, 1e-6f);
    ExpectColorNear(DrawTexel(Vector4(1.0f, 1.0f, 1.0f, 1.0f), Vector4(0.5f, 1.0f, 0.0f, 1.0f)),
                    Vector4(0.5f, 1.0f, 0.0f, 1.0f), 1e-6f);
}

TEST_F(UnlitAlphaTest, BillboardAfterAMeshStillReadsItsOwnVertices)
{
    // Green from the vertex colour shows that the billboard's own vertices were read rather than
    // data laid out for the mesh.
    ExpectColorNear(DrawTexel(Vector4(1.0f, 1.0f, 1.0f, 1.0f), Vector4(0.0f, 1.0f, 0.0f, 1.0f), true),
                    Vector4(0.0f, 1.0f, 0.0f, 1.0f), 1e-6f);
}

TEST_F(UnlitShaderTest, UvTilingAndOffsetMoveTheSample)
{
    // A 2x1 texture, red left and blue right; offset 0.5 moves the right half under the quad.
    RyShaderHub& hub = RyShaderHub::GetInstance();
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();
    // Red on the left texel, blue on the right; the float format keeps the values exact.
    const Vector4 texels[2] = {Vector4(1, 0, 0, 1), Vector4(0, 0, 1, 1)};
    auto texture = std::make_shared<RyTexture>();
    ASSERT_TRUE(texture->Create(2, 1, RyFormat::R32G32B32A32_FLOAT, 1, texels));
    cbCamera& camera = hub.EditCamera();
    camera.g_mV = Matrix::Translation(0.0f, 0.0f, 5.0f);
    camera.g_mP = Matrix::OrthographicLH(2.0f, 2.0f, 0.0f, 10.0f);
    hub.CommitCamera();
    auto target = MakeColorTarget(2, 1);
    BindTarget(target, nullptr);
    // Point filtering with wrap addressing makes each pixel take one whole texel, and coordinates
    // past 1 wrap back.
    context.SetSampler(0, RyGraphicsDevice::GetInstance().CreateSamplerState(RySamplerFilter::Point, 0,
                                                                             RySamplerAddress::Wrap, false));
    hub.unlit.Bind();
    hub.unlit.SetTexture(texture);
    hub.unlit.SetWorldMatrix(Matrix::Identity());
    // Pixel 0's centre samples u = 0.25 + 0.5 = 0.75, the blue texel; pixel 1 samples 0.75 + 0.5 =
    // 1.25, which wraps to 0.25, the red one.
    hub.unlit.SetUVOffset(Vector2(0.5f, 0.0f));
    RyBillboardQuad quad;
    quad.Init(2.0f, 2.0f, Vector4(1.0f, 1.0f, 1.0f, 1.0f));
    quad.texture = texture;
    quad.Draw(0);
    ExpectColorNear(ReadPixel(*target, 0, 0), Vector4(0, 0, 1, 1), 1e-6f);
    ExpectColorNear(ReadPixel(*target, 1, 0), Vector4(1, 0, 0, 1), 1e-6f);
}
