#include <SDL.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/Application.h"
#include "app/CommandLineOptions.h"

namespace {
// Screenshot, replay and trace paths are meant relative to where the program was started,
// also with --data.
void MakeOutputPathsAbsolute(CommandLineOptions& options)
{
    char buffer[4096];
    if (getcwd(buffer, sizeof(buffer)) == nullptr) {
        return;
    }
    const std::string startFolder = buffer;
    auto makeAbsolute = [&startFolder](std::string& path) {
        if (!path.empty() && path[0] != '/') {
            path = startFolder + "/" + path;
        }
    };
    for (CommandLineOptions::Screenshot& shot : options.screenshots) {
        makeAbsolute(shot.path);
    }
    makeAbsolute(options.replayPath);
    makeAbsolute(options.tracePath);
}
}  // namespace

int main(int argc, char** argv)
{
    CommandLineOptions options;
    std::string error;
    if (!CommandLineOptions::Parse(argc, argv, options, error)) {
        std::fprintf(stderr, "corvane: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(CommandLineOptions::Usage().c_str(), stdout);
        return 0;
    }
    if (!options.dataDirectory.empty()) {
        MakeOutputPathsAbsolute(options);
        if (chdir(options.dataDirectory.c_str()) != 0) {
            std::fprintf(stderr, "corvane: cannot run from \"%s\": %s\n", options.dataDirectory.c_str(),
                         std::strerror(errno));
            return 2;
        }
    }

    Application& application = Application::GetInstance();
    application.SetOptions(options);
    // A bad replay script or an unwritable trace ends the run before its first frame.
    if (!application.PrepareScriptedRun(error)) {
        std::fprintf(stderr, "corvane: %s\n", error.c_str());
        return 2;
    }

    // SDL's own handlers would turn Ctrl+C and kill into a quit event, which only ends one
    // message pump: the game would ignore them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Character classification only: numbers must keep the "C" decimal point in JSON and in
    // the editor's copied texts.
    std::setlocale(LC_CTYPE, "");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        // The window creation that follows fails and shows its message.
        std::fprintf(stderr, "corvane: SDL video could not start: %s\n", SDL_GetError());
    }

    application.GameLoop();
    const int exitCode = application.ExitCode();

    SDL_Quit();
    return exitCode;
}
