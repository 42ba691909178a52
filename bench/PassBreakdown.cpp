#include "bench/PassBreakdown.h"

#include <chrono>
#include <cstdio>

#include "bench/BenchStats.h"
#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyRenderTargetScope.h"
#include "framework/graphics/RyShaderHub.h"
#include "framework/graphics/RyTexture.h"
#include "game/core/GameObject.h"
#include "game/core/SceneManager.h"

namespace {
using Clock = std::chrono::steady_clock;

std::shared_ptr<RyTexture> MakeTarget(uint32_t width, uint32_t height)
{
    auto texture = std::make_shared<RyTexture>();
    texture->CreateColorTarget(width, height, RyFormat::R16G16B16A16_FLOAT, 1);
    return texture;
}

template <typename Work>
double TimeFinished(Work work)
{
    RyGraphicsDevice& device = RyGraphicsDevice::GetInstance();
    device.Finish();
    const Clock::time_point start = Clock::now();
    work();
    device.Finish();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}
}  // namespace

PassBreakdown::PassBreakdown()
{
    sceneTarget = MakeTarget(SceneManager::kScreenWidth, SceneManager::kScreenHeight);
    brightTarget = MakeTarget(SceneManager::kScreenWidth, SceneManager::kScreenHeight);
    for (int i = 0; i < RyScreenFilter::kBlurLevels; ++i) {
        blurTargets[i].first =
            MakeTarget(SceneManager::kScreenWidth >> (i + 1), SceneManager::kScreenHeight >> (i + 1));
        blurTargets[i].second =
            MakeTarget(SceneManager::kScreenWidth >> (i + 1), SceneManager::kScreenHeight >> (i + 1));
    }
}

double PassBreakdown::TimeShadowPass()
{
    return TimeFinished([] {
        RyShaderHub& hub = RyShaderHub::GetInstance();
        hub.shadow.Begin();
        for (const auto& object : SceneManager::GetInstance().GetObjectList()) {
            object->DrawShadow();
        }
        hub.shadow.End();
    });
}

double PassBreakdown::TimePostProcess()
{
    return TimeFinished([this] {
        RyShaderHub& hub = RyShaderHub::GetInstance();
        RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();
        const Vector4 white(1.0f, 1.0f, 1.0f, 1.0f);
        hub.filter.DrawColored(sceneTarget, white);
        hub.filter.BrightPass(brightTarget, sceneTarget);
        hub.filter.BuildBlurChain(blurTargets, brightTarget);
        context.SetBlendState(hub.blendAdd);
        for (const auto& pair : blurTargets) {
            hub.filter.DrawColored(pair.first, white);
        }
        context.SetBlendState(hub.blendAlpha);
    });
}

double PassBreakdown::TimeFullScreenCopy()
{
    return TimeFinished(
        [this] { RyShaderHub::GetInstance().filter.DrawColored(sceneTarget, Vector4(1.0f, 1.0f, 1.0f, 1.0f)); });
}

void PassBreakdown::Measure(const std::string& name, int repeats)
{
    BenchStats shadow;
    BenchStats post;
    BenchStats copy;
    for (int i = 0; i < repeats; ++i) {
        shadow.Add(TimeShadowPass());
        post.Add(TimePostProcess());
        copy.Add(TimeFullScreenCopy());
    }
    std::fprintf(stderr,
                 "# %s passes (median of %d): shadow %.2f ms, post-process %.2f ms, one full-screen copy %.2f ms\n",
                 name.c_str(), repeats, shadow.Median(), post.Median(), copy.Median());
}
