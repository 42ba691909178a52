/*
 * Runs the game without drawing, under the autopilot. Output paths are tied to the start folder
 * before the program moves into the data folder. The game loop then asks a callback for each
 * frame's input; the autopilot decides it and the writer records it. The callback also watches the
 * scene path so the run ends a few frames after --until-scene is reached. Exit status is 2 for bad
 * options or files, 3 when the wanted scene never came, and otherwise the game's own.
 */
#include <SDL.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

#include "Autopilot.h"
#include "AutopilotOptions.h"
#include "ReplayWriter.h"
#include "app/Application.h"
#include "game/core/SceneManager.h"

namespace {

// As the game does: output files are meant relative to where the program was started.
void MakeAbsolute(const std::string& startFolder, std::string& path)
{
    if (!path.empty() && path[0] != '/') {
        path = startFolder + "/" + path;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    AutopilotOptions options;
    std::string error;
    if (!AutopilotOptions::Parse(argc, argv, options, error)) {
        std::fprintf(stderr, "corvane_autopilot: %s\n%s", error.c_str(), AutopilotOptions::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(AutopilotOptions::Usage().c_str(), stdout);
        return 0;
    }
    char buffer[4096];
    // Paths are made absolute before the chdir below; otherwise they would be read relative to the
    // data folder. If getcwd fails, they stay relative.
    if (getcwd(buffer, sizeof(buffer)) != nullptr) {
        const std::string startFolder = buffer;
        for (CommandLineOptions::Screenshot& shot : options.game.screenshots) {
            MakeAbsolute(startFolder, shot.path);
        }
        MakeAbsolute(startFolder, options.game.tracePath);
        MakeAbsolute(startFolder, options.recordPath);
    }
    if (!options.game.dataDirectory.empty() && chdir(options.game.dataDirectory.c_str()) != 0) {
        std::fprintf(stderr, "corvane_autopilot: cannot run from \"%s\": %s\n", options.game.dataDirectory.c_str(),
                     std::strerror(errno));
        return 2;
    }

    Autopilot::Settings settings;
    settings.seekDeath = options.seekDeath;
    Autopilot autopilot(settings);
    ReplayWriter writer;

    Application& application = Application::GetInstance();
    std::string lastScene;
    int stopFrame = -1;
    bool reached = false;
    application.SetFrameInputSource([&](int frameIndex) {
        const std::string& scene = SceneManager::GetInstance().GetScenePath();
        // lastScene must be non-empty, so the scene present at the first frame never counts as a
        // change. For example, a scene reached at frame 1000 gives stopFrame 1005.
        if (!reached && !options.untilScene.empty() && !lastScene.empty() && scene != lastScene &&
            scene == options.untilScene) {
            reached = true;
            stopFrame = frameIndex + AutopilotOptions::kTailFrames;
        }
        lastScene = scene;
        const RyReplayInput input = autopilot.Decide(frameIndex);
        writer.Add(input);
        if (frameIndex == stopFrame) {
            application.SetEndFlag(true);  // this frame still runs
        }
        return input;
    });
    application.SetOptions(options.game);
    if (!application.PrepareScriptedRun(error)) {
        std::fprintf(stderr, "corvane_autopilot: %s\n", error.c_str());
        return 2;
    }

    // Keeps SDL from installing its own SIGINT and SIGTERM handlers.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::setlocale(LC_CTYPE, "");
    // A failed video start is only reported, and the run goes on.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "corvane_autopilot: SDL video could not start: %s\n", SDL_GetError());
    }
    application.GameLoop();
    int exitCode = application.ExitCode();
    SDL_Quit();

    // The script is saved after the loop, so it holds every frame the callback was asked for, tail
    // frames included.
    if (!options.recordPath.empty()) {
        const std::string comment = "recorded by corvane_autopilot, seed " + std::to_string(options.game.seed) + ", " +
                                    std::to_string(writer.FrameCount()) + " frames";
        if (!writer.Save(options.recordPath, comment, error)) {
            std::fprintf(stderr, "corvane_autopilot: %s\n", error.c_str());
            return 2;
        }
    }
    std::printf("corvane_autopilot: frames=%d scene=%s reached=%s\n", application.FramesRun(), lastScene.c_str(),
                options.untilScene.empty() ? "-" : (reached ? "yes" : "no"));
    // Status 3 only replaces a zero status, so a nonzero code from the game is kept.
    if (exitCode == 0 && !options.untilScene.empty() && !reached) {
        exitCode = 3;
    }
    return exitCode;
}
