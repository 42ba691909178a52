#include "framework/graphics/RyScreenFilter.h"

#include <cmath>

#include "framework/gpu/RyInputLayout.h"
#include "framework/gpu/RyShaderProgram.h"
#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyRenderTargetScope.h"
#include "framework/graphics/RyScreenVertex.h"
#include "framework/graphics/RyShaderHub.h"
#include "framework/graphics/RyShaderSource.h"
#include "framework/graphics/RyTexture.h"

namespace {
const RyInputElement kScreenLayout[] = {
    {0, RyFormat::R32G32B32_FLOAT, offsetof(RyScreenVertex, Pos)},
    {1, RyFormat::R32G32_FLOAT, offsetof(RyScreenVertex, UV)},
};

// Clip-space strip; v = 1 at the bottom, as texture row 0 is the top.
const RyScreenVertex kFullScreenQuad[4] = {
    {Vector3(-1.0f, -1.0f, 0.0f), Vector2(0.0f, 1.0f)},
    {Vector3(-1.0f, 1.0f, 0.0f), Vector2(0.0f, 0.0f)},
    {Vector3(1.0f, -1.0f, 0.0f), Vector2(1.0f, 1.0f)},
    {Vector3(1.0f, 1.0f, 0.0f), Vector2(1.0f, 0.0f)},
};

bool Usable(const std::shared_ptr<RyTexture>& texture)
{
    return texture && texture->HasSRV();
}

RyViewport ViewportOf(const RyTexture& texture)
{
    RyViewport viewport;
    viewport.width = static_cast<float>(texture.Width());
    viewport.height = static_cast<float>(texture.Height());
    return viewport;
}
}  // namespace

bool RyScreenFilter::Init()
{
    Release();
    std::string log;
    colorProgram = RyShaderProgram::Create(RyShaderSource("filter.vert"), RyShaderSource("filter_color.frag"), log);
    errorLog += log;
    if (colorProgram)
        inputLayout = RyInputLayout::Create(kScreenLayout, 2);
    bool ok = colorProgram && inputLayout && colorBlock.Create();
    if (ok) {
        blurProgram = RyShaderProgram::Create(RyShaderSource("filter.vert"), RyShaderSource("filter_blur.frag"), log);
        errorLog += log;
        ok = blurProgram && blurBlock.Create();
    }
    if (ok) {
        brightProgram =
            RyShaderProgram::Create(RyShaderSource("filter.vert"), RyShaderSource("filter_bright.frag"), log);
        errorLog += log;
        ok = brightProgram != nullptr;
    }
    if (!ok) {
        log = errorLog;
        Release();
        errorLog = log;
        return false;
    }
    return true;
}

void RyScreenFilter::Release()
{
    inputLayout.reset();
    colorProgram.reset();
    colorBlock.Release();
    blurProgram.reset();
    blurBlock.Release();
    brightProgram.reset();
    errorLog.clear();
}

void RyScreenFilter::DrawFullScreen(const std::shared_ptr<RyShaderProgram>& program,
                                    const std::shared_ptr<RyTexture>& texture)
{
    RyGraphicsDevice& device = RyGraphicsDevice::GetInstance();
    RyGpuContext& context = device.Context();
    RyShaderHub& hub = RyShaderHub::GetInstance();
    std::shared_ptr<RyDepthStencilState> savedDepth = context.GetDepthStencilState();
    context.SetDepthStencilState(hub.depthOff);
    context.SetSampler(0, hub.samplerLinearClamp);
    context.SetProgram(program);
    context.SetInputLayout(inputLayout);
    context.SetShaderResource(0, texture->SRV());
    device.DrawVertexArray(RyTopology::TriangleStrip, 4, kFullScreenQuad, sizeof(RyScreenVertex));
    context.SetShaderResource(0, nullptr);
    context.SetSampler(0, hub.samplerAnisoWrap);
    context.SetDepthStencilState(savedDepth);
}

void RyScreenFilter::DrawColored(const std::shared_ptr<RyTexture>& texture, const Vector4& color)
{
    if (!Usable(texture))
        return;
    colorBlock.Edit().g_color = color;
    colorBlock.Commit();
    RyGraphicsDevice::GetInstance().Context().SetConstantBuffer(0, colorBlock.Buffer().Buffer());
    DrawFullScreen(colorProgram, texture);
}

cbBlur RyScreenFilter::ComputeBlurWeights(float textureWidth, float textureHeight, const Vector2& direction)
{
    cbBlur block;
    // A zero-sized texture would give infinite offsets; sample in place instead.
    const float du = textureWidth > 0.0f ? direction.x / textureWidth : 0.0f;
    const float dv = textureHeight > 0.0f ? direction.y / textureHeight : 0.0f;
    float sum = 0.0f;
    for (int k = -15; k <= 15; ++k) {
        const float weight = std::exp(-static_cast<float>(k * k) / 18.0f);
        block.g_offset[k + 15] = Vector4(k * du, k * dv, weight, 0.0f);
        sum += weight;
    }
    for (Vector4& tap : block.g_offset)
        tap.z /= sum;
    return block;
}

void RyScreenFilter::DrawBlurred(const std::shared_ptr<RyTexture>& texture, const Vector2& direction)
{
    if (!Usable(texture))
        return;
    blurBlock.Edit() =
        ComputeBlurWeights(static_cast<float>(texture->Width()), static_cast<float>(texture->Height()), direction);
    blurBlock.Commit();
    RyGraphicsDevice::GetInstance().Context().SetConstantBuffer(0, blurBlock.Buffer().Buffer());
    DrawFullScreen(blurProgram, texture);
}

void RyScreenFilter::BrightPass(const std::shared_ptr<RyTexture>& destination, const std::shared_ptr<RyTexture>& source)
{
    if (!destination || !destination->RTV() || !Usable(source))
        return;
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();
    RyRenderTargetScope scope;
    const RyViewport savedViewport = context.GetViewport();
    context.SetRenderTargets(destination->RTV(), nullptr);
    context.SetViewport(ViewportOf(*destination));
    DrawFullScreen(brightProgram, source);
    context.SetViewport(savedViewport);
}

void RyScreenFilter::BuildBlurChain(const std::array<BlurPair, kBlurLevels>& pairs,
                                    const std::shared_ptr<RyTexture>& source)
{
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();
    RyRenderTargetScope scope;
    const RyViewport savedViewport = context.GetViewport();
    const Vector4 white(1.0f, 1.0f, 1.0f, 1.0f);
    for (int i = 0; i < kBlurLevels; ++i) {
        const std::shared_ptr<RyTexture>& first = pairs[i].first;
        const std::shared_ptr<RyTexture>& second = pairs[i].second;
        // A missing level ends the chain: the levels below it would have nothing to read.
        if (!first || !first->RTV() || !second || !second->RTV())
            break;
        const std::shared_ptr<RyTexture>& input = i == 0 ? source : pairs[i - 1].first;
        context.SetRenderTargets(first->RTV(), nullptr);
        context.SetViewport(ViewportOf(*first));
        DrawColored(input, white);
        context.SetRenderTargets(second->RTV(), nullptr);
        context.SetViewport(ViewportOf(*second));
        DrawBlurred(first, Vector2(1.0f, 0.0f));
        context.SetRenderTargets(first->RTV(), nullptr);
        context.SetViewport(ViewportOf(*first));
        DrawBlurred(second, Vector2(0.0f, 1.0f));
    }
    context.SetViewport(savedViewport);
}
