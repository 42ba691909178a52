#pragma once

#include <string>

// Where a frame's draw time goes: the scene's own passes (ScenePasses), timed one at a time
// on the scene's own targets at the quality the last frame was drawn at: the shadow pass over
// the current scene's objects, the scene pass (lit models, effects, sprites), the
// post-process (bright pass, blur chain, combine), and one full-screen copy of the scene
// target as the unit of fill cost. Each is run with the GPU finished around it; the medians
// go to standard error.
class PassBreakdown {
public:
    void Measure(const std::string& name, const std::string& quality, int repeats);

private:
    double TimeShadowPass();
    double TimeScenePass();
    double TimePostProcess();
    double TimeFullScreenCopy();
};
