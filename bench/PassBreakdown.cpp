#include "bench/PassBreakdown.h"

#include <chrono>
#include <cstdio>

#include "bench/BenchStats.h"
#include "framework/graphics/RyGraphicsDevice.h"
#include "game/core/SceneManager.h"
#include "game/core/ScenePasses.h"

namespace {
using Clock = std::chrono::steady_clock;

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

double PassBreakdown::TimePostProcess()
{
    return TimeFinished([] { Passes().PostProcess(); });
}

double PassBreakdown::TimeFullScreenCopy()
{
    return TimeFinished([] { Passes().CopyScene(); });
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
