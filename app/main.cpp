#include <SDL.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/Application.h"
#include "app/CommandLineOptions.h"
#include "app/DataFolderSearch.h"

namespace {
// Screenshot, replay, trace and settings paths are meant relative to where the program was
// started, wherever the data is.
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
    makeAbsolute(options.configDirectory);
}

// The folder holding Data/, or empty. CORVANE_SOURCE_DIR and CORVANE_INSTALLED_DATA come
// from the build: the source tree and the installed data's folder relative to the program's.
std::string FindDataFolder(const CommandLineOptions& options, std::string& message)
{
    const char* environment = std::getenv("CORVANE_DATA");
    char* programFolder = SDL_GetBasePath();
    const DataFolderSearch search(options.dataDirectory, environment != nullptr ? environment : "",
                                  programFolder != nullptr ? programFolder : "", CORVANE_SOURCE_DIR,
                                  CORVANE_INSTALLED_DATA);
    SDL_free(programFolder);
    const std::string folder = search.Find();
    if (folder.empty()) {
        message = search.NotFoundMessage();
    }
    return folder;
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
    if (options.version) {
        std::printf("corvane %s\n", CORVANE_VERSION);
        return 0;
    }
    const std::string dataFolder = FindDataFolder(options, error);
    if (dataFolder.empty()) {
        std::fprintf(stderr, "corvane: %s", error.c_str());
        return 1;
    }
    MakeOutputPathsAbsolute(options);
    if (chdir(dataFolder.c_str()) != 0) {
        std::fprintf(stderr, "corvane: cannot run from \"%s\": %s\n", dataFolder.c_str(), std::strerror(errno));
        return 1;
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
