#pragma once

#include <string>

// Where a frame's draw time goes: the scene's own passes (ScenePasses), timed one at a time
// on the scene's own targets: the shadow pass over the current scene's objects, the
// post-process (copy, bright pass, five-level blur chain, additive combine), and the
// post-process's full-screen copy alone as the unit of fill cost. Each is run with the GPU
// finished around it; the medians go to standard error.
class PassBreakdown {
public:
    void Measure(const std::string& name, int repeats);

private:
    double TimeShadowPass();
    double TimePostProcess();
    double TimeFullScreenCopy();
};
