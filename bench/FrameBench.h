#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "bench/BenchStats.h"
#include "framework/platform/RyReplay.h"
#include "framework/platform/RyReplayFeeder.h"

class GameWindow;

// Runs frames of the current scene back to back, as the main loop does (messages, scripted
// input, audio, clear, SceneManager::Update, SceneManager::Draw, present), and times the
// update and the draw. The GPU is finished before the update starts and again at the end of
// the draw, so the draw time includes the rendering that llvmpipe does on its threads.
class FrameBench {
public:
    explicit FrameBench(GameWindow& window) : window(window) {}

    // Loads the scene at once and returns the milliseconds it took.
    static double LoadScene(const std::string& path);
    // A walk through a stage: forward with a slow turn, a click every 12 frames, a jump every
    // 90 frames and an element switch every 150 frames.
    static std::string StageScript(int frames);

    // Runs frames with the script's input (frame numbers start at 0 for each run).
    // beforeFrame, when set, runs before each frame outside the timing.
    void Run(int frames, const RyReplay& script, const std::function<void(int)>& beforeFrame = nullptr);
    // Every timed frame also prints its figures on standard error.
    void SetVerbose(bool value) { verbose = value; }
    // Frames without SceneManager::Draw (profiling the update alone); the draw figures are 0.
    void SetUpdateOnly(bool value) { updateOnly = value; }
    // Only the first `frames` frames of each run are drawn (negative: all); the others are
    // updated alone and the draw figures cover the drawn ones. Under software rendering a
    // frame of the stress scene takes seconds to draw.
    void SetDrawnFrames(int frames) { drawnFrames = frames; }
    // One untimed frame (start-up measurement).
    void RunUntimedFrame();

    const BenchStats& UpdateStats() const { return updateStats; }
    const BenchStats& DrawStats() const { return drawStats; }
    // Draw calls that reached GL per frame, on average over the last run.
    double DrawCallsPerFrame() const { return drawCallsPerFrame; }
    // Live scene objects after the last run.
    size_t ObjectCount() const;

    // The BENCH line of a scenario.
    // The BENCH line of the last Run, for the scenario name drawn at this quality.
    void Print(const std::string& name, const std::string& quality, double loadMs) const;

private:
    void Frame(int frameIndex, const RyReplay* script, bool timed);

    GameWindow& window;
    RyReplayFeeder feeder;
    BenchStats updateStats;
    BenchStats drawStats;
    double drawCallsPerFrame = 0.0;
    bool verbose = false;
    bool updateOnly = false;
    int drawnFrames = -1;
};
