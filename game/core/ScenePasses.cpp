/*
 * Draws one frame in fixed steps: quality settings, a shadow pass, a scene pass into off-screen
 * half-float targets, bloom and combine onto the bound target, then the 2D sprites unless they
 * were drawn into the scene. The objects are walked once per step and draw themselves through
 * their DrawShadow, Draw, DrawEffect and Draw2D calls. ScenePass records in sceneIsEmpty whether
 * anything was drawn, and PostProcess reads it later in the same Draw. CreateTargets must run
 * before Draw to get the off-screen targets; without them the scene goes to whatever target is
 * bound.
 */
#include "game/core/ScenePasses.h"

#include <algorithm>
#include <cstdio>

#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyRenderTargetScope.h"
#include "framework/graphics/RyShaderHub.h"
#include "framework/graphics/RyTexture.h"
#include "framework/math/Matrix.h"
#include "game/core/GameObject.h"

namespace {

// A float format holds values above 1, which the bright pass can pick out for bloom.
std::shared_ptr<RyTexture> MakeColorTarget(uint32_t width, uint32_t height)
{
    auto texture = std::make_shared<RyTexture>();
    texture->CreateColorTarget(width, height, RyFormat::R16G16B16A16_FLOAT, 1);
    return texture;
}

}  // namespace

void ScenePasses::CreateTargets(int width, int height)
{
    screenWidth = width;
    screenHeight = height;
    // The clamped scale is kept so that ApplyQuality can tell a real size change. Example:
    // 1280x720 at 75 gives 1280*75/100 = 960 by 540.
    targetScalePercent = std::clamp(preset.renderScalePercent, 50, 100);
    const uint32_t w = static_cast<uint32_t>(width * targetScalePercent / 100);
    const uint32_t h = static_cast<uint32_t>(height * targetScalePercent / 100);
    sceneTarget = MakeColorTarget(w, h);
    brightTarget = MakeColorTarget(w, h);
    sceneDepth = std::make_shared<RyTexture>();
    sceneDepth->CreateDepthTarget(w, h, RyFormat::R24G8_TYPELESS, 1);
    // Each level halves the size again, with truncation: from 960x540, level 0 is 480x270 and
    // level 1 is 240x135. Each level gets two targets of the same size.
    for (int i = 0; i < RyScreenFilter::kBlurLevels; ++i) {
        blurTargets[i].first = MakeColorTarget(w >> (i + 1), h >> (i + 1));
        blurTargets[i].second = MakeColorTarget(w >> (i + 1), h >> (i + 1));
    }
}

// An explicit request is returned as it is. Auto is resolved from the renderer name and cached in
// autoQuality, so the Low notice is printed once rather than every frame.
RyRenderQuality ScenePasses::ResolvedQuality()
{
    if (requestedQuality != RyRenderQuality::Auto)
        return requestedQuality;
    if (autoQuality == RyRenderQuality::Auto) {
        const std::string renderer = RyGraphicsDevice::GetInstance().RendererName();
        autoQuality = RyResolveRenderQuality(RyRenderQuality::Auto, renderer);
        if (autoQuality == RyRenderQuality::Low) {
            std::fprintf(
                stderr,
                "graphics quality auto: low, for the software renderer \"%s\" (--quality high for the full picture)\n",
                renderer.c_str());
        }
    }
    return autoQuality;
}

void ScenePasses::ApplyQuality()
{
    // This runs every Draw, so a new requested quality takes effect on the next frame.
    preset = RyQualityPreset::For(ResolvedQuality());
    RyShaderHub& hub = RyShaderHub::GetInstance();
    hub.model.SetSoftShadows(preset.softShadows);
    hub.model.SetPointLightLimit(preset.pointLightsPerDraw);
    hub.model.SetOutlinesEnabled(preset.outlines);
    hub.shadow.SetMapSize(preset.shadowMapSize);
    // A screenWidth above 0 means CreateTargets has run. Targets are rebuilt only when the clamped
    // scale differs: a preset of 40 against a current 50 rebuilds nothing.
    if (screenWidth > 0 && std::clamp(preset.renderScalePercent, 50, 100) != targetScalePercent)
        CreateTargets(screenWidth, screenHeight);
}

// The shadow map must be filled before LitModels binds it. With sprites drawn last, the fade
// sprite covers the finished picture.
void ScenePasses::Draw(const ObjectList& objects, const Frame& frame)
{
    ApplyQuality();
    ShadowPass(objects);
    ScenePass(objects, frame);
    PostProcess();
    if (!SpritesInScene())
        Sprites(objects, frame);
}

void ScenePasses::ShadowPass(const ObjectList& objects)
{
    RyShadowCaster& shadow = RyShaderHub::GetInstance().shadow;
    shadow.Begin();
    for (const auto& object : objects) {
        object->DrawShadow();
    }
    shadow.End();
}

void ScenePasses::ScenePass(const ObjectList& objects, const Frame& frame)
{
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();
    RyRenderTargetScope scope;
    // This is restored at the end, because the scene viewport may be set to the scaled target
    // size.
    const RyViewport savedViewport = context.GetViewport();
    if (sceneTarget && sceneDepth) {
        context.SetRenderTargets(sceneTarget->RTV(), sceneDepth->DSV());
        const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        context.ClearRenderTargetView(sceneTarget->RTV(), black);
        context.ClearDepthStencilView(sceneDepth->DSV(), 1.0f, 0);
        // The scaled viewport is set only when sprites come later; in-scene sprites keep the saved
        // viewport.
        if (!SpritesInScene()) {
            RyViewport viewport;
            viewport.width = static_cast<float>(sceneTarget->Width());
            viewport.height = static_cast<float>(sceneTarget->Height());
            context.SetViewport(viewport);
        }
    }
    RyShaderHub::GetInstance().CommitLight();
    // In-scene sprites and the debug overlay count towards this, so a frame with only a fade or
    // the overlay is not treated as empty.
    const uint64_t drawsBefore = context.DrawCallCount();
    LitModels(objects);
    Effects(objects);
    if (SpritesInScene())
        Sprites(objects, frame);
    if (frame.overlay) {
        frame.overlay();
    }
    sceneIsEmpty = context.DrawCallCount() == drawsBefore;
    context.SetViewport(savedViewport);
}

void ScenePasses::LitModels(const ObjectList& objects)
{
    RyShaderHub& hub = RyShaderHub::GetInstance();
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();
    const std::shared_ptr<RyTexture>& shadowMap = hub.shadow.ShadowMap();
    // The slot is emptied again after the models, so the map is not left bound outside this pass.
    context.SetShaderResource(RyShaderHub::kShadowMapSlot, shadowMap ? shadowMap->SRV() : nullptr);
    hub.model.Bind();
    for (const auto& object : objects) {
        object->Draw();
    }
    context.SetShaderResource(RyShaderHub::kShadowMapSlot, nullptr);
}

void ScenePasses::Effects(const ObjectList& objects)
{
    RyShaderHub& hub = RyShaderHub::GetInstance();
    RyGraphicsDevice& device = RyGraphicsDevice::GetInstance();
    RyGpuContext& context = device.Context();
    hub.unlit.Bind();
    hub.unlit.SetTexture(device.WhiteTexture());
    // Effects are depth-tested but write no depth and show both faces. The default states are put
    // back afterwards.
    context.SetDepthStencilState(hub.depthTestNoWrite);
    context.SetRasterizerState(hub.cullNone);
    for (const auto& object : objects) {
        object->DrawEffect();
    }
    context.SetDepthStencilState(hub.depthTestWrite);
    context.SetRasterizerState(hub.cullBack);
}

void ScenePasses::Sprites(const ObjectList& objects, const Frame& frame)
{
    RySpriteRenderer& sprite = RyShaderHub::GetInstance().sprite;
    sprite.Begin(false, true);
    for (const auto& object : objects) {
        object->Draw2D();
    }
    // The fade image is drawn at its own pixel size over everything else in 2D, and skipped at
    // alpha 0.
    if (frame.fadeAlpha > 0.0f && frame.fadeTexture) {
        sprite.SetMatrix(Matrix::Identity());
        const int width = static_cast<int>(frame.fadeTexture->Width());
        const int height = static_cast<int>(frame.fadeTexture->Height());
        sprite.DrawImage(frame.fadeTexture, 0, 0, width, height,
                         RySpriteRect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)},
                         Vector4(1.0f, 1.0f, 1.0f, frame.fadeAlpha), Vector2(0.5f, 0.5f));
    }
    sprite.End();
}

void ScenePasses::PostProcess()
{
    RyShaderHub& hub = RyShaderHub::GetInstance();
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();
    // A scene target that only holds its black clear (a title, a picture between stages, when
    // the sprites are drawn after the post-process) blooms nothing and combines to opaque
    // black: a clear gives that picture without reading the target.
    if (sceneIsEmpty && !SpritesInScene()) {
        const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        context.ClearRenderTargetView(context.GetRenderTarget(), black);
        return;
    }
    // At 0 levels the bright pass and blur are skipped, and Combine gets 0 levels.
    const int levels = std::clamp(preset.bloomLevels, 0, RyScreenFilter::kBlurLevels);
    if (levels > 0) {
        hub.filter.BrightPass(brightTarget, sceneTarget);
        hub.filter.BuildBlurChain(blurTargets, brightTarget, levels, preset.blurTaps);
    }
    hub.filter.Combine(sceneTarget, blurTargets, levels);
}

void ScenePasses::CopyScene()
{
    // A white tint copies the scene target unchanged in colour.
    RyShaderHub::GetInstance().filter.DrawColored(sceneTarget, Vector4(1.0f, 1.0f, 1.0f, 1.0f));
}
