#include "game/core/ScenePasses.h"

#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyRenderTargetScope.h"
#include "framework/graphics/RyShaderHub.h"
#include "framework/graphics/RyTexture.h"
#include "framework/math/Matrix.h"
#include "game/core/GameObject.h"

namespace {

std::shared_ptr<RyTexture> MakeColorTarget(uint32_t width, uint32_t height)
{
    auto texture = std::make_shared<RyTexture>();
    texture->CreateColorTarget(width, height, RyFormat::R16G16B16A16_FLOAT, 1);
    return texture;
}

}  // namespace

void ScenePasses::CreateTargets(int width, int height)
{
    const uint32_t w = static_cast<uint32_t>(width);
    const uint32_t h = static_cast<uint32_t>(height);
    sceneTarget = MakeColorTarget(w, h);
    brightTarget = MakeColorTarget(w, h);
    sceneDepth = std::make_shared<RyTexture>();
    sceneDepth->CreateDepthTarget(w, h, RyFormat::R24G8_TYPELESS, 1);
    for (int i = 0; i < RyScreenFilter::kBlurLevels; ++i) {
        blurTargets[i].first = MakeColorTarget(w >> (i + 1), h >> (i + 1));
        blurTargets[i].second = MakeColorTarget(w >> (i + 1), h >> (i + 1));
    }
}

void ScenePasses::Draw(const ObjectList& objects, const Frame& frame)
{
    ShadowPass(objects);
    ScenePass(objects, frame);
    PostProcess();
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
    if (sceneTarget && sceneDepth) {
        context.SetRenderTargets(sceneTarget->RTV(), sceneDepth->DSV());
        const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        context.ClearRenderTargetView(sceneTarget->RTV(), black);
        context.ClearDepthStencilView(sceneDepth->DSV(), 1.0f, 0);
    }
    RyShaderHub::GetInstance().CommitLight();
    LitModels(objects);
    Effects(objects);
    Sprites(objects, frame);
    if (frame.overlay) {
        frame.overlay();
    }
}

void ScenePasses::LitModels(const ObjectList& objects)
{
    RyShaderHub& hub = RyShaderHub::GetInstance();
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();
    const std::shared_ptr<RyTexture>& shadowMap = hub.shadow.ShadowMap();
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
    hub.filter.BrightPass(brightTarget, sceneTarget);
    hub.filter.BuildBlurChain(blurTargets, brightTarget);
    hub.filter.Combine(sceneTarget, blurTargets);
}

void ScenePasses::CopyScene()
{
    RyShaderHub::GetInstance().filter.DrawColored(sceneTarget, Vector4(1.0f, 1.0f, 1.0f, 1.0f));
}
