// corvane_bench: frame times of every stage under a scripted walk, a stress scene, the
// collision tests and the start-up time, printed as BENCH lines (see the README); on request
// the soak, a long loop of the whole game that fails when memory or resources grow.
//
//   corvane_bench [--frames N] [--replay FILE] [--only NAME] [--quality Q] [--passes] [--verbose]
//                 [--update-only] [--soak-frames N] [--stress-draw-frames N]
//
// --quality Q (high, medium, low or auto; repeatable) runs the scenes once per graphics
// quality, in the order given (high alone by default); each BENCH line names its quality.
// --passes adds the time of the shadow pass, the scene pass and the post-process of each stage
// on standard error, --verbose the figures of every frame; --update-only leaves out the
// draw (for profiling the update). The stress scene draws only its first
// --stress-draw-frames frames (10 by default; a negative number draws all): under software
// rendering each of its frames takes seconds to draw.
// NAME is one of title, stage1, stage2, stage3, stress, collision, soak (repeatable); soak
// runs only when named, for at least --soak-frames frames (100,000 by default).

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CommandLineOptions.h"
#include "bench/BenchStats.h"
#include "bench/CollisionBench.h"
#include "bench/FrameBench.h"
#include "bench/PassBreakdown.h"
#include "bench/SoakRun.h"
#include "bench/StressScene.h"
#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyRenderQuality.h"
#include "framework/platform/RyReplay.h"
#include "game/core/SceneManager.h"

namespace {
using Clock = std::chrono::steady_clock;

struct StageCase {
    const char* name;
    const char* path;
};

const StageCase kStages[] = {
    {"title", "Data/Json/Scene/Title.json"},
    {"stage1", "Data/Json/Scene/Stage1.json"},
    {"stage2", "Data/Json/Scene/Stage2.json"},
    {"stage3", "Data/Json/Scene/Stage3.json"},
};

int Usage()
{
    std::fprintf(
        stderr,
        "usage: corvane_bench [--frames N] [--replay FILE] [--only NAME]... [--quality Q]... [--passes] [--verbose]\n"
        "                     [--update-only] [--soak-frames N] [--stress-draw-frames N]\n"
        "NAME: title stage1 stage2 stage3 stress collision soak (soak only when named)\n"
        "Q: high medium low auto (high when none is given)\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv)
{
    const Clock::time_point processStart = Clock::now();

    int frames = 300;
    std::string replayPath;
    std::set<std::string> only;
    bool passes = false;
    bool verbose = false;
    bool updateOnly = false;
    int soakFrames = 100000;
    int stressDrawnFrames = 10;
    std::vector<RyRenderQuality> qualities;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
            if (frames < 1) {
                return Usage();
            }
        } else if (arg == "--soak-frames" && i + 1 < argc) {
            soakFrames = std::atoi(argv[++i]);
            if (soakFrames < 1) {
                return Usage();
            }
        } else if (arg == "--replay" && i + 1 < argc) {
            replayPath = argv[++i];
        } else if (arg == "--stress-draw-frames" && i + 1 < argc) {
            stressDrawnFrames = std::atoi(argv[++i]);
        } else if (arg == "--update-only") {
            updateOnly = true;
        } else if (arg == "--verbose") {
            verbose = true;
        } else if (arg == "--passes") {
            passes = true;
        } else if (arg == "--only" && i + 1 < argc) {
            only.insert(argv[++i]);
        } else if (arg == "--quality" && i + 1 < argc) {
            RyRenderQuality quality = RyRenderQuality::High;
            if (!RyRenderQualityFromName(argv[++i], quality)) {
                return Usage();
            }
            qualities.push_back(quality);
        } else {
            return Usage();
        }
    }
    // The figures of the full frame unless asked otherwise.
    if (qualities.empty()) {
        qualities.push_back(RyRenderQuality::High);
    }
    // The soak takes minutes, so it is left out unless named.
    auto wanted = [&](const std::string& name) {
        return name == "soak" ? only.count(name) != 0 : only.empty() || only.count(name) != 0;
    };

    RyReplay script;
    std::string error;
    if (!replayPath.empty() ? !script.Load(replayPath, error) : !script.Parse(FrameBench::StageScript(frames), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }

    // The collision tests need no window.
    if (only.size() == 1 && wanted("collision")) {
        return CollisionBench::Run() ? 0 : 1;
    }

    // Start-up as the game does it, up to the first title frame on screen.
    CommandLineOptions options;
    options.screenMode = CommandLineOptions::ScreenMode::Windowed;
    options.hasSeed = true;
    options.seed = 1;
    options.noSleep = true;
    Application& app = Application::GetInstance();
    app.SetOptions(options);
    if (!app.Init(SceneManager::kScreenWidth, SceneManager::kScreenHeight)) {
        return 1;
    }
    FrameBench bench(app.GetWindow());
    bench.SetVerbose(verbose);
    bench.SetUpdateOnly(updateOnly);
    app.GetWindow().SetScriptedInput(true);
    SceneManager& scene = SceneManager::GetInstance();
    scene.Init();
    bench.RunUntimedFrame();
    const double startupMs = std::chrono::duration<double, std::milli>(Clock::now() - processStart).count();
    std::printf("BENCH startup first_title_frame_ms=%s\n", BenchStats::Format(startupMs).c_str());
    std::printf("BENCH renderer gl_renderer=\"%s\"\n", RyGraphicsDevice::GetInstance().RendererName().c_str());
    std::fflush(stdout);

    std::unique_ptr<PassBreakdown> breakdown;
    if (passes) {
        breakdown = std::make_unique<PassBreakdown>();
    }
    for (RyRenderQuality requested : qualities) {
        scene.GetPasses().SetQuality(requested);
        // Auto is named by what it chose, as "auto-low".
        std::string quality = RyRenderQualityName(requested);
        if (requested == RyRenderQuality::Auto) {
            quality += std::string("-") + RyRenderQualityName(scene.GetPasses().ResolvedQuality());
        }
        for (const StageCase& stage : kStages) {
            if (!wanted(stage.name)) {
                continue;
            }
            // A click on the title would start the first stage: the title runs without input.
            const bool isTitle = std::string(stage.name) == "title";
            const double loadMs = FrameBench::LoadScene(stage.path);
            bench.Run(frames, isTitle ? RyReplay() : script);
            bench.Print(stage.name, quality, loadMs);
            if (breakdown) {
                breakdown->Measure(stage.name, quality, 5);
            }
        }

        if (wanted("stress")) {
            StressScene stress;
            const double loadMs = stress.Build();
            RyReplay idle;
            bench.SetDrawnFrames(stressDrawnFrames);
            bench.Run(frames, idle, [&stress](int) { stress.TopUpBullets(); });
            bench.SetDrawnFrames(-1);
            bench.Print("stress", quality, loadMs);
            std::fprintf(stderr, "# stress: %d bullets and %d enemies alive after the last frame\n",
                         stress.LiveBullets(), stress.LiveEnemies());
        }
    }

    bool soakPassed = true;
    if (wanted("soak")) {
        SoakRun soak(app.GetWindow());
        soak.SetVerbose(verbose);
        soakPassed = soak.Run(soakFrames) && soak.Report();
    }

    scene.Release();

    // Last, so that the start-up time above is the game's alone.
    if (wanted("collision") && !CollisionBench::Run()) {
        return 1;
    }
    return soakPassed ? 0 : 1;
}
