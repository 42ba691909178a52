#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "framework/platform/RyReplayFeeder.h"

class GameWindow;

// The soak: the whole game played again and again, every frame updated back to back and one
// frame in kDrawEvery drawn (drawing every frame under software rendering would take a day
// for 100,000 frames). The autopilot plays: one loop is a game played to win (the title, the
// three stages and their bosses, back to the title) and then one played to lose (the first
// stage until game over, back to the title). After each loop, at the title, it samples
// resident memory and what the game holds; the run fails when any of it grows after the
// first loop.
class SoakRun {
public:
    static constexpr int kDrawEvery = 1000;
    // Memory may settle a little after the first loop (allocator pools, driver caches) but no
    // more than this.
    static constexpr double kRssMarginMb = 2.0;
    // A game that has not come back to the title after this many frames is stuck: a whole
    // game takes about 8,000.
    static constexpr int kGameFrameLimit = 40000;

    struct Sample {
        int frames = 0;  // frames of this loop
        int stagesCleared = 0;
        double rssMb = 0.0;
        size_t objects = 0;
        size_t textures = 0;
        size_t sounds = 0;
        size_t voices = 0;
    };

    explicit SoakRun(GameWindow& window);

    // Prints every game of a loop on standard error.
    void SetVerbose(bool value) { verbose = value; }

    // Runs whole loops until at least `frames` frames have run, printing a BENCH line per
    // loop. False when a game did not come back to the title (the message is on standard
    // error).
    bool Run(int frames);
    // The summary BENCH line; false when memory or a count grew after the first loop.
    bool Report() const;

    const std::vector<Sample>& Samples() const { return samples; }

private:
    // One game from the title back to the title; counts the stages it cleared.
    bool PlayGame(bool toLose, int& frames, int& stagesCleared);
    // One frame of the game with the autopilot's input (drawn when its number says so).
    void Frame(const RyReplayInput& input);
    Sample Take(int frames, int stagesCleared) const;

    GameWindow& window;
    RyReplayFeeder feeder;
    bool verbose = false;
    int totalFrames = 0;
    std::vector<Sample> samples;
};
