/*
 * Plays the whole game again and again with the autopilot and watches for growth. Run loads the
 * title, opens the feeder, and plays a won game and then a lost game through PlayGame, which steps
 * Frame until the scene is back at the title. This repeats until totalFrames reaches the target,
 * and after each full loop Take records a Sample and prints it. totalFrames is shared: Frame uses
 * it to pick the drawn frames, and the autopilot gets it as the frame number. Report compares the
 * recorded samples with the first one, so it belongs after Run.
 */
#include "bench/SoakRun.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdio>

#include "Autopilot.h"
#include "app/GameWindow.h"
#include "bench/BenchStats.h"
#include "bench/ResourceTally.h"
#include "framework/audio/RyAudioSystem.h"
#include "framework/graphics/RyGraphicsDevice.h"
#include "game/core/GameHost.h"
#include "game/core/SceneManager.h"

namespace {

// Resident memory now (not the peak), from /proc/self/statm; 0 when it cannot be read.
double CurrentRssMb()
{
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (file == nullptr) {
        return 0.0;
    }
    unsigned long long size = 0;
    unsigned long long resident = 0;
    // The first two fields of statm are the total program size and the resident set, both counted
    // in pages.
    const int read = std::fscanf(file, "%llu %llu", &size, &resident);
    std::fclose(file);
    if (read != 2) {
        return 0.0;
    }
    // For example, 25,600 resident pages of 4,096 bytes each make 104,857,600 bytes, which is 100
    // MB.
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

bool AtTitle()
{
    return SceneManager::GetInstance().GetScenePath() == SceneManager::kTitleScenePath;
}

}  // namespace

SoakRun::SoakRun(GameWindow& window) : window(window)
{
}

SoakRun::Sample SoakRun::Take(int frames, int stagesCleared) const
{
    Sample sample;
    sample.frames = frames;
    sample.stagesCleared = stagesCleared;
    // Freed heap the allocator still keeps would hide or fake a trend of a few megabytes:
    // give it back first, so that the figure is what the process holds.
    malloc_trim(0);
    sample.rssMb = CurrentRssMb();
    sample.objects = SceneManager::GetInstance().GetObjectList().size();
    sample.textures = ResourceTally::ModelTextures();
    sample.sounds = ResourceTally::Sounds();
    sample.voices = RyAudioSystem::GetInstance().GetPlayList().size();
    return sample;
}

void SoakRun::Frame(const RyReplayInput& input)
{
    RyGraphicsDevice& device = RyGraphicsDevice::GetInstance();
    SceneManager& scene = SceneManager::GetInstance();
    window.ProcessMessage();
    feeder.Feed(input);
    RyAudioSystem::GetInstance().Update();
    // As the game's --no-draw: nothing the update reads comes from the draw.
    const bool drawn = totalFrames % kDrawEvery == kDrawEvery - 1;
    // With kDrawEvery at 1000, only frames 999, 1999 and so on are cleared, drawn and presented.
    if (drawn) {
        device.ClearFrame();
    }
    GameHost::GetInstance().SetInput(RyInputSnapshot::Take(window.GetHwnd(), feeder.WheelValue(), true));
    scene.Update();
    if (drawn) {
        scene.Draw();
        device.PresentBegin();
        device.PresentEnd();
    }
    ++totalFrames;
}

bool SoakRun::PlayGame(bool toLose, int& frames, int& stagesCleared)
{
    Autopilot::Settings settings;
    settings.seekDeath = toLose;
    Autopilot pilot(settings);
    SceneManager& scene = SceneManager::GetInstance();
    bool leftTitle = false;
    bool clearCounted = false;
    for (int frame = 0; frame < kGameFrameLimit; ++frame) {
        // The autopilot gets the frame count of the whole run, not the frame number within this
        // game.
        Frame(pilot.Decide(totalFrames));
        ++frames;
        // Only the frame on which IsGameClear turns true is counted, so a clear state that lasts
        // many frames adds one stage.
        if (scene.IsGameClear() && !clearCounted) {
            ++stagesCleared;
        }
        clearCounted = scene.IsGameClear();
        // A game ends only once the scene has left the title and come back to it, so the frames it
        // starts with at the title do not end it.
        if (!AtTitle()) {
            leftTitle = true;
        } else if (leftTitle) {
            if (verbose) {
                std::fprintf(stderr, "# soak: a game played to %s, back at the title after %d frames\n",
                             toLose ? "lose" : "win", frame + 1);
            }
            return true;
        }
    }
    // After kGameFrameLimit frames without a return to the title, the game is reported as stuck.
    std::fprintf(stderr, "soak: a game played to %s did not come back to the title within %d frames (scene %s)\n",
                 toLose ? "lose" : "win", kGameFrameLimit, scene.GetScenePath().c_str());
    return false;
}

bool SoakRun::Run(int frames)
{
    SceneManager::GetInstance().LoadScene(SceneManager::kTitleScenePath);
    feeder.Begin(window.GetHwnd());
    bool ok = true;
    // The target is checked only between loops, so a run finishes whole loops and can pass
    // `frames` by up to one loop.
    while (ok && totalFrames < frames) {
        int loopFrames = 0;
        int stagesCleared = 0;
        // The losing game runs only if the winning game came back. loopFrames and stagesCleared
        // add up over both games.
        ok = PlayGame(false, loopFrames, stagesCleared) && PlayGame(true, loopFrames, stagesCleared);
        if (ok) {
            samples.push_back(Take(loopFrames, stagesCleared));
            const Sample& sample = samples.back();
            std::printf("BENCH soak_loop loop=%zu frames=%d stages_cleared=%d rss_mb=%s objects=%zu textures=%zu "
                        "sounds=%zu voices=%zu\n",
                        samples.size(), sample.frames, sample.stagesCleared, BenchStats::Format(sample.rssMb).c_str(),
                        sample.objects, sample.textures, sample.sounds, sample.voices);
            std::fflush(stdout);
        }
    }
    feeder.End();
    return ok;
}

bool SoakRun::Report() const
{
    // With no finished loop there is nothing to compare, and the result is false.
    if (samples.empty()) {
        std::fprintf(stderr, "soak: no loop finished\n");
        return false;
    }
    const Sample& first = samples.front();
    const Sample& last = samples.back();
    std::printf("BENCH soak loops=%zu frames=%d rss_first_loop_mb=%s rss_last_loop_mb=%s objects=%zu textures=%zu "
                "sounds=%zu voices=%zu\n",
                samples.size(), totalFrames, BenchStats::Format(first.rssMb).c_str(),
                BenchStats::Format(last.rssMb).c_str(), last.objects, last.textures, last.sounds, last.voices);
    std::fflush(stdout);

    bool ok = true;
    // With the 2 MB margin and a first loop at 120.0 MB, a last loop at 121.5 MB passes and one at
    // 122.5 MB fails.
    if (last.rssMb > first.rssMb + kRssMarginMb) {
        std::fprintf(stderr, "soak: resident memory grew from %.3f MB after the first loop to %.3f MB\n", first.rssMb,
                     last.rssMb);
        ok = false;
    }
    // Resident memory is compared only between the last loop and the first, but the counts are
    // checked after every later loop. A count that rises and falls back still fails.
    for (size_t i = 1; i < samples.size(); ++i) {
        const Sample& now = samples[i];
        const struct {
            const char* name;
            size_t before;
            size_t after;
        } counts[] = {
            {"objects", first.objects, now.objects},
            {"textures", first.textures, now.textures},
            {"sounds", first.sounds, now.sounds},
            {"voices", first.voices, now.voices},
        };
        for (const auto& count : counts) {
            if (count.after > count.before) {
                std::fprintf(stderr, "soak: %s grew from %zu after the first loop to %zu after loop %zu\n", count.name,
                             count.before, count.after, i + 1);
                ok = false;
            }
        }
    }
    return ok;
}
