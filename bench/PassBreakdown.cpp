/*
 * Times the scene's rendering stages one by one: each timing is a lambda passed to TimeFinished,
 * which brackets it with GPU finishes. Measure runs the shadow pass, the scene pass, the
 * post-process and a full-screen copy in that order, once per repeat, then prints the median of
 * each on standard error.
 */
#include "bench/PassBreakdown.h"

#include <chrono>
#include <cstdio>

#include "bench/BenchStats.h"
#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyRenderTargetScope.h"
#include "game/core/SceneManager.h"
#include "game/core/ScenePasses.h"

namespace {
using Clock = std::chrono::steady_clock;

// The finish before the start keeps earlier queued GPU work out of the time. The finish after
// makes the time cover the GPU actually completing the work, not only the submission of commands.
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

ScenePasses& Passes()
{
    return SceneManager::GetInstance().GetPasses();
}
}  // namespace

double PassBreakdown::TimeShadowPass()
{
    return TimeFinished([] { Passes().ShadowPass(SceneManager::GetInstance().GetObjectList()); });
}

double PassBreakdown::TimeScenePass()
{
    return TimeFinished([] {
        // The scope lives only for the lambda and is destroyed before TimeFinished's closing
        // finish, so its destruction is timed too.
        RyRenderTargetScope scope;
        Passes().ScenePass(SceneManager::GetInstance().GetObjectList(), ScenePasses::Frame());
    });
}

double PassBreakdown::TimePostProcess()
{
    return TimeFinished([] { Passes().PostProcess(); });
}

double PassBreakdown::TimeFullScreenCopy()
{
    return TimeFinished([] { Passes().CopyScene(); });
}

void PassBreakdown::Measure(const std::string& name, const std::string& quality, int repeats)
{
    BenchStats shadow;
    BenchStats scene;
    BenchStats post;
    BenchStats copy;
    // All four stages are interleaved within each repeat, so a slow moment affects one sample of
    // each stage instead of all samples of one.
    for (int i = 0; i < repeats; ++i) {
        shadow.Add(TimeShadowPass());
        scene.Add(TimeScenePass());
        post.Add(TimePostProcess());
        copy.Add(TimeFullScreenCopy());
    }
    std::fprintf(stderr,
                 "# %s (%s) passes (median of %d): shadow %.2f ms, scene %.2f ms, post-process %.2f ms, one "
                 "full-screen copy %.2f ms\n",
                 name.c_str(), quality.c_str(), repeats, shadow.Median(), scene.Median(), post.Median(), copy.Median());
}
