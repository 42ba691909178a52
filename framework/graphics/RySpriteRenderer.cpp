/*
 * Draws textured screen-space quads inside a Begin/DrawImage/End batch. Begin builds a
 * pixel-to-clip projection from the current viewport, saves the depth, rasterizer and slot-0
 * sampler states, and binds its own states, program, layout and both constant blocks. DrawImage
 * turns a rectangle into a four-vertex strip through BuildQuad and draws it. End restores the
 * three saved states. A DrawImage call outside a batch opens and closes one by itself.
 */
#include "framework/graphics/RySpriteRenderer.h"

#include "framework/gpu/RyInputLayout.h"
#include "framework/gpu/RySamplerState.h"
#include "framework/gpu/RyShaderProgram.h"
#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyShaderSource.h"
#include "framework/graphics/RyTexture.h"

namespace {
// Position goes at location 0 as three floats and uv at location 1 as two floats, with offsets
// taken from RyScreenVertex.
const RyInputElement kScreenLayout[] = {
    {0, RyFormat::R32G32B32_FLOAT, offsetof(RyScreenVertex, Pos)},
    {1, RyFormat::R32G32_FLOAT, offsetof(RyScreenVertex, UV)},
};
}

bool RySpriteRenderer::Init()
{
    // Releasing first lets a repeated Init start empty; Release also closes any open batch.
    Release();
    RyGraphicsDevice& device = RyGraphicsDevice::GetInstance();
    program = RyShaderProgram::Create(RyShaderSource("sprite.vert"), RyShaderSource("sprite.frag"), errorLog);
    if (program)
        inputLayout = RyInputLayout::Create(kScreenLayout, 2);
    // Short-circuit evaluation creates the blocks only when the program and layout exist.
    bool ok = program && inputLayout && spriteBlock.Create() && projectionBlock.Create();
    if (ok) {
        depthOffState = device.CreateDepthStencilState(false, false);
        noCullState = device.CreateRasterizerState(RyCullMode::None, RyFillMode::Solid, true, false);
        pointSampler = device.CreateSamplerState(RySamplerFilter::Point, 0, RySamplerAddress::Wrap, false);
        linearSampler = device.CreateSamplerState(RySamplerFilter::Linear, 0, RySamplerAddress::Wrap, false);
        ok = depthOffState && noCullState && pointSampler && linearSampler;
    }
    if (!ok) {
        // Release clears errorLog, so the log is copied and restored to leave the failure reason
        // readable.
        std::string log = errorLog;
        Release();
        errorLog = log;
        return false;
    }
    return true;
}

void RySpriteRenderer::Release()
{
    End();
    program.reset();
    inputLayout.reset();
    spriteBlock.Release();
    projectionBlock.Release();
    depthOffState.reset();
    noCullState.reset();
    pointSampler.reset();
    linearSampler.reset();
    errorLog.clear();
}

void RySpriteRenderer::Begin(bool linearFilter, bool depthOff)
{
    if (isBegun)
        return;
    isBegun = true;
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();

    const RyViewport viewport = context.GetViewport();
    Matrix projection;
    // Scaling by 2 / size maps pixels, centred on the viewport, to clip space. Example: width 1280
    // gives 0.0015625, which maps x = 640 to 1. A zero size gives a zero scale instead of a
    // division by zero.
    projection.m[0][0] = viewport.width > 0.0f ? 2.0f / viewport.width : 0.0f;
    projection.m[1][1] = viewport.height > 0.0f ? 2.0f / viewport.height : 0.0f;
    projectionBlock.Edit().g_mProj = projection;
    projectionBlock.Commit();

    // All three states are saved even when depthOff is false; the depth state is then restored
    // unchanged.
    savedDepthState = context.GetDepthStencilState();
    savedRasterizerState = context.GetRasterizerState();
    savedSampler = context.GetSampler(0);

    if (depthOff)
        context.SetDepthStencilState(depthOffState);
    // The filter choice holds for the whole batch.
    context.SetSampler(0, linearFilter ? linearSampler : pointSampler);
    context.SetRasterizerState(noCullState);
    context.SetProgram(program);
    context.SetInputLayout(inputLayout);
    context.SetConstantBuffer(0, spriteBlock.Buffer().Buffer());
    context.SetConstantBuffer(1, projectionBlock.Buffer().Buffer());
}

void RySpriteRenderer::End()
{
    if (!isBegun)
        return;
    isBegun = false;
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();
    context.SetDepthStencilState(savedDepthState);
    context.SetRasterizerState(savedRasterizerState);
    context.SetSampler(0, savedSampler);
    savedDepthState.reset();
    savedRasterizerState.reset();
    savedSampler.reset();
}

void RySpriteRenderer::BuildQuad(int x, int y, int width, int height, const std::optional<RySpriteRect>& source,
                                 float textureWidth, float textureHeight, const Vector2& pivot, RyScreenVertex out[4])
{
    float uL = 0.0f, uR = 1.0f, vT = 0.0f, vB = 1.0f;
    if (source) {
        // Texels are divided by the texture size to get uv. Example: left 32 and width 16 on a
        // 128-wide texture give uL 0.25 and uR 0.375.
        uL = source->left / textureWidth;
        uR = (source->left + source->width) / textureWidth;
        vT = source->top / textureHeight;
        vB = (source->top + source->height) / textureHeight;
    }
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float fw = static_cast<float>(width), fh = static_cast<float>(height);
    // The pivot is the fraction of the size that lies left of and below (x, y). Example: x 100,
    // width 40 and pivot.x 0.5 give xL 80 and xR 120; a pivot of (0, 0) puts the bottom-left
    // corner at (x, y).
    const float xL = fx - fw * pivot.x;
    const float xR = fx + fw - fw * pivot.x;
    // Since y points up, yT lies above yB, while v is 0 at the picture's top, so the top vertices
    // take vT.
    const float yB = fy - fh * pivot.y;
    const float yT = fy + fh - fh * pivot.y;
    // The strip order is bottom-left, top-left, bottom-right, top-right, which forms two triangles
    // over the rectangle; culling is off, so winding does not matter.
    out[0] = {Vector3(xL, yB, 0.0f), Vector2(uL, vB)};
    out[1] = {Vector3(xL, yT, 0.0f), Vector2(uL, vT)};
    out[2] = {Vector3(xR, yB, 0.0f), Vector2(uR, vB)};
    out[3] = {Vector3(xR, yT, 0.0f), Vector2(uR, vT)};
}

void RySpriteRenderer::DrawImage(const std::shared_ptr<RyTexture>& texture, int x, int y, int width, int height,
                                 const std::optional<RySpriteRect>& source, const std::optional<Vector4>& color,
                                 const Vector2& pivot)
{
    // A texture whose load failed has no view and no size: its uv would be infinite.
    if (!texture || !texture->HasSRV() || texture->Width() == 0 || texture->Height() == 0)
        return;
    // An own batch uses point filtering with depth off.
    const bool ownBatch = !isBegun;
    if (ownBatch)
        Begin(false, true);
    RyGraphicsDevice& device = RyGraphicsDevice::GetInstance();
    device.Context().SetShaderResource(0, texture->SRV());
    // Without a colour the block keeps whatever colour it held before.
    if (color)
        spriteBlock.Edit().g_color = *color;
    spriteBlock.Commit();

    RyScreenVertex quad[4];
    BuildQuad(x, y, width, height, source, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()),
              pivot, quad);
    // The batch's program and layout again: another pass may have bound its own in between.
    device.Context().SetProgram(program);
    device.Context().SetInputLayout(inputLayout);
    device.Context().SetConstantBuffer(0, spriteBlock.Buffer().Buffer());
    device.Context().SetConstantBuffer(1, projectionBlock.Buffer().Buffer());
    device.DrawVertexArray(RyTopology::TriangleStrip, 4, quad, sizeof(RyScreenVertex));
    // Slot 0 is emptied so the texture does not stay bound after the draw.
    device.Context().SetShaderResource(0, nullptr);
    if (ownBatch)
        End();
}
