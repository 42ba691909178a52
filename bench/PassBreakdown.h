#pragma once

#include <array>
#include <memory>
#include <string>

#include "framework/graphics/RyScreenFilter.h"

class RyTexture;

// Where a frame's draw time goes: the shadow pass over the current scene's objects, the
// post-process (copy, bright pass, five-level blur chain, additive combine) on targets of
// the scene's sizes, and a full-screen copy as the unit of fill cost. Each is run alone
// with the GPU finished around it; the medians go to standard error.
class PassBreakdown {
public:
    PassBreakdown();
    void Measure(const std::string& name, int repeats);

private:
    double TimeShadowPass();
    double TimePostProcess();
    double TimeFullScreenCopy();

    std::shared_ptr<RyTexture> sceneTarget;
    std::shared_ptr<RyTexture> brightTarget;
    std::array<RyScreenFilter::BlurPair, RyScreenFilter::kBlurLevels> blurTargets;
};
