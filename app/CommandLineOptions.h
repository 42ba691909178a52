#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/graphics/RyRenderQuality.h"

// The program's options. With none, the game behaves as a player expects (it asks whether
// to run full screen).
struct CommandLineOptions {
    enum class ScreenMode { Ask, Windowed, Fullscreen };

    struct Screenshot {
        int frame = 0;  // 0-based index of the presented frame
        std::string path;
    };

    ScreenMode screenMode = ScreenMode::Ask;
    bool hasSeed = false;
    uint32_t seed = 0;
    int frameLimit = -1;  // -1: run until the player quits
    bool noSleep = false;
    bool noDraw = false;  // update every frame, draw only the frames a screenshot asks for
    std::vector<Screenshot> screenshots;
    std::string dataDirectory;  // empty: looked for (see DataFolderSearch)
    // empty: CORVANE_CONFIG_DIR, else $XDG_CONFIG_HOME/corvane, else ~/.config/corvane
    std::string configDirectory;
    std::string replayPath;   // empty: input comes from the keyboard and mouse
    std::string tracePath;    // empty: no trace
    bool traceState = false;  // end each trace line with a hash of the whole scene state
    bool editor = false;      // start with the editor windows and debug overlay on
    RyRenderQuality quality = RyRenderQuality::Auto;
    bool qualityGiven = false;  // --quality was given: it wins over the settings' "quality"
    bool help = false;
    bool version = false;

    // Reads argv[1..argc-1]. On a bad option returns false with a one-line message in error.
    static bool Parse(int argc, const char* const* argv, CommandLineOptions& options, std::string& error);
    // The --help text.
    static std::string Usage();
};
