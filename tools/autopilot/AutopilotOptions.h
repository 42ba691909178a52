#pragma once

#include <string>

#include "app/CommandLineOptions.h"

// The autopilot's command line: the game's options it passes on, what it records, and when
// it stops.
struct AutopilotOptions {
    CommandLineOptions game;  // always windowed, without sleep and without drawing
    std::string recordPath;   // the replay script written at the end ("" for none)
    std::string untilScene;   // stop shortly after the game changes to this scene file
    bool seekDeath = false;
    bool help = false;

    // Frames played once the scene of --until-scene has loaded, so that its start is traced.
    static constexpr int kTailFrames = 5;

    // Reads argv[1..argc-1]; false with a one-line message on a bad option.
    static bool Parse(int argc, const char* const* argv, AutopilotOptions& options, std::string& error);
    static std::string Usage();
};
