/*
 * Runs frames of the loaded scene the way the main loop does, putting the update time and the draw
 * time of each timed frame into two BenchStats and counting draw calls. LoadScene and StageScript
 * are static helpers: the first times a scene load, the second writes the default walk as replay
 * text. Run opens the feeder on the window, calls Frame once per frame with the script, then
 * closes the feeder and works out draw calls per frame. RunUntimedFrame goes through the same
 * Frame with no script and no timing. Print and the accessors read whatever the last Run left, so
 * they belong after it.
 */
#include "bench/FrameBench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>

#include "app/GameWindow.h"
#include "framework/audio/RyAudioSystem.h"
#include "framework/graphics/RyGraphicsDevice.h"
#include "game/core/GameHost.h"
#include "game/core/SceneManager.h"

namespace {
using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}
}  // namespace

double FrameBench::LoadScene(const std::string& path)
{
    const Clock::time_point start = Clock::now();
    SceneManager::GetInstance().LoadScene(path);
    return MillisecondsSince(start);
}

std::string FrameBench::StageScript(int frames)
{
    std::ostringstream text;
    // The first line holds W and a mouse move of 2,0 over frames 0 to `frames`, and the loops add
    // single-frame events. For 300 frames that gives clicks at 5, 17, …, 293, jumps at 45, 135 and
    // 225, and element switches at 100 and 250.
    text << "0-" << frames << " W mouse:2,0\n";
    for (int frame = 5; frame < frames; frame += 12) {
        text << frame << " LMB\n";
    }
    for (int frame = 45; frame < frames; frame += 90) {
        text << frame << " Space\n";
    }
    for (int frame = 100; frame < frames; frame += 150) {
        text << frame << " wheel:1\n";
    }
    return text.str();
}

void FrameBench::Run(int frames, const RyReplay& script, const std::function<void(int)>& beforeFrame)
{
    // Both stats are cleared, so Print after this run reports only this run's frames.
    updateStats.Clear();
    drawStats.Clear();
    RyGraphicsDevice& device = RyGraphicsDevice::GetInstance();
    // The device's draw-call counter is cumulative, so the run's count is the difference between
    // the counts after and before.
    const uint64_t drawCallsBefore = device.Context().DrawCallCount();
    feeder.Begin(window.GetHwnd());
    for (int frame = 0; frame < frames; ++frame) {
        if (beforeFrame) {
            beforeFrame(frame);
        }
        Frame(frame, &script, true);
    }
    feeder.End();
    const uint64_t drawCalls = device.Context().DrawCallCount() - drawCallsBefore;
    // The divisor is the number of frames whose draw calls were counted. For 300 frames with
    // drawnFrames 10 it is 10, with drawnFrames 500 it is 300, and it is all frames when
    // drawnFrames is negative or in update-only mode.
    const int drawn = drawnFrames < 0 || updateOnly ? frames : std::min(frames, drawnFrames);
    // A zero divisor gives 0 instead of a division.
    drawCallsPerFrame = drawn > 0 ? static_cast<double>(drawCalls) / drawn : 0.0;
}

void FrameBench::RunUntimedFrame()
{
    Frame(0, nullptr, false);
}

void FrameBench::Frame(int frameIndex, const RyReplay* script, bool timed)
{
    RyGraphicsDevice& device = RyGraphicsDevice::GetInstance();
    SceneManager& scene = SceneManager::GetInstance();
    window.ProcessMessage();
    // The untimed start-up frame passes no script, so the feeder gets no input.
    if (script != nullptr) {
        feeder.Feed(script->At(frameIndex));
    }
    RyAudioSystem::GetInstance().Update();
    device.ClearFrame();
    // Queued GPU work from the clear and from earlier frames is finished here, so it does not land
    // in the update time.
    if (timed) {
        device.Finish();
    }

    // The script is the input: the window counts as active and the wheel is the script's.
    GameHost::GetInstance().SetInput(RyInputSnapshot::Take(window.GetHwnd(), feeder.WheelValue(), true));
    const Clock::time_point updateStart = Clock::now();
    scene.Update();
    const double updateMs = MillisecondsSince(updateStart);

    const uint64_t drawCallsBefore = device.Context().DrawCallCount();
    const Clock::time_point drawStart = Clock::now();
    // Untimed frames are always drawn. A timed frame is drawn unless update-only is set or its
    // index is past drawnFrames: with drawnFrames 10, frames 0 to 9 are drawn and frame 10 is not.
    const bool drawn = !timed || (!updateOnly && (drawnFrames < 0 || frameIndex < drawnFrames));
    if (drawn) {
        scene.Draw();
        // Finishing inside the draw timing makes the draw time include the GPU's rendering as well
        // as the submission of calls.
        device.Finish();
    }
    const double drawMs = MillisecondsSince(drawStart);

    device.PresentBegin();
    device.PresentEnd();
    // The present is finished outside both timings, so its cost reaches neither figure of this
    // frame or the next.
    if (timed) {
        device.Finish();
        updateStats.Add(updateMs);
        // A timed frame skipped because of drawnFrames adds no draw sample, so the draw figures
        // cover drawn frames only. In update-only mode every frame adds its draw time, which is
        // measured over nothing.
        if (drawn || updateOnly) {
            drawStats.Add(drawMs);
        }
        if (verbose) {
            std::fprintf(stderr, "# frame %d: update %.3f ms, draw %.3f ms, %llu draw calls, %zu objects\n", frameIndex,
                         updateMs, drawMs,
                         static_cast<unsigned long long>(device.Context().DrawCallCount() - drawCallsBefore),
                         ObjectCount());
        }
    }
}

size_t FrameBench::ObjectCount() const
{
    return SceneManager::GetInstance().GetObjectList().size();
}

void FrameBench::Print(const std::string& name, const std::string& quality, double loadMs) const
{
    // The frames figure is the number of update samples, which is the number of timed frames in
    // the last Run.
    std::printf("BENCH scenario=%s quality=%s frames=%zu update_median_ms=%s update_p95_ms=%s draw_median_ms=%s "
                "draw_p95_ms=%s load_ms=%s peak_rss_mb=%s\n",
                name.c_str(), quality.c_str(), updateStats.Count(), BenchStats::Format(updateStats.Median()).c_str(),
                BenchStats::Format(updateStats.Percentile95()).c_str(), BenchStats::Format(drawStats.Median()).c_str(),
                BenchStats::Format(drawStats.Percentile95()).c_str(), BenchStats::Format(loadMs).c_str(),
                BenchStats::Format(BenchStats::PeakRssMb()).c_str());
    std::fprintf(stderr, "# %s (%s): %.1f draw calls per frame, %zu objects at the end\n", name.c_str(),
                 quality.c_str(), DrawCallsPerFrame(), ObjectCount());
    std::fflush(stdout);
}
