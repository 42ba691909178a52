/*
 * Turns the autopilot's command line into AutopilotOptions. Parse resets the options to the
 * autopilot's defaults, then walks argv once, taking each option's value from the argument after
 * it. It stops at the first bad option with a one-line message, which the caller prints next to
 * Usage. Whole-number values go through ParseCount.
 */
#include "AutopilotOptions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// Accepts only a non-empty run of decimal digits, so signs, spaces and "0x" are refused before
// strtoll sees them. value is written even when the result is false.
bool ParseCount(const std::string& text, long long limit, long long& value)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    // strtoll reports a number too large for long long only through errno (ERANGE). For example,
    // "99999999999999999999" fails here, while "4294967296" passes strtoll and then fails against
    // a limit of 0xFFFFFFFF.
    errno = 0;
    value = std::strtoll(text.c_str(), nullptr, 10);
    return errno == 0 && value <= limit;
}

}  // namespace

std::string AutopilotOptions::Usage()
{
    return "usage: corvane_autopilot [options]\n"
           "  --seed N            seed of the game's random numbers (default 1)\n"
           "  --data DIR          run from DIR, where Data/ is\n"
           "  --frames N          play at most N frames (default 100000)\n"
           "  --trace FILE        write the game's frame trace to FILE\n"
           "  --trace-state       end each trace line with the game's state hash\n"
           "  --screenshot N:FILE save frame N as a PNG picture (repeatable)\n"
           "  --record FILE       write the input given, as a replay script, to FILE\n"
           "  --until-scene FILE  stop a few frames after the game has changed to that scene\n"
           "                      (e.g. Data/Json/Scene/Stage2.json); exit status 3 if it never does\n"
           "  --seek-death        play to lose: no shots, every bullet taken\n"
           "  --help              this text\n";
}

bool AutopilotOptions::Parse(int argc, const char* const* argv, AutopilotOptions& options, std::string& error)
{
    // Starts from a fresh value, so nothing from an earlier call survives. The run is windowed,
    // without sleeps or drawing, with seed 1 and at most 100000 frames unless --seed or --frames
    // change them.
    options = AutopilotOptions();
    options.game.screenMode = CommandLineOptions::ScreenMode::Windowed;
    options.game.noSleep = true;
    options.game.noDraw = true;
    options.game.hasSeed = true;
    options.game.seed = 1;
    options.game.frameLimit = 100000;

    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Checked before value() is called, because value() advances i and reads that argument; an
        // argument starting with "--" is still taken as a value.
        const bool hasValue = i + 1 < argc;
        auto value = [&]() { return std::string(argv[++i]); };
        // --help only sets a flag and parsing goes on, so a later bad option still makes Parse
        // fail.
        if (option == "--help") {
            options.help = true;
        } else if (option == "--trace-state") {
            options.game.traceState = true;
        } else if (option == "--seek-death") {
            options.seekDeath = true;
        } else if (!hasValue &&
                   (option == "--seed" || option == "--data" || option == "--frames" || option == "--trace" ||
                    option == "--screenshot" || option == "--record" || option == "--until-scene")) {
            error = option + " needs a value";
            return false;
        } else if (option == "--seed") {
            long long seed = 0;
            if (!ParseCount(value(), 0xFFFFFFFFll, seed)) {
                error = "--seed needs a whole number from 0 to 4294967295";
                return false;
            }
            // ParseCount capped the number at 0xFFFFFFFF, so the cast keeps it unchanged.
            options.game.seed = static_cast<uint32_t>(seed);
        } else if (option == "--frames") {
            long long frames = 0;
            if (!ParseCount(value(), INT_MAX, frames)) {
                error = "--frames needs a whole number of frames";
                return false;
            }
            options.game.frameLimit = static_cast<int>(frames);
        } else if (option == "--data") {
            options.game.dataDirectory = value();
        } else if (option == "--trace") {
            options.game.tracePath = value();
        } else if (option == "--record") {
            options.recordPath = value();
        } else if (option == "--until-scene") {
            options.untilScene = value();
        } else if (option == "--screenshot") {
            const std::string text = value();
            const size_t colon = text.find(':');
            long long frame = 0;
            // The frame is the text before the first colon and the file is everything after it,
            // which must not be empty. "120:shots/a.png" gives frame 120 and "shots/a.png", while
            // "120:" and "a.png" are refused.
            if (colon == std::string::npos || colon + 1 >= text.size() ||
                !ParseCount(text.substr(0, colon), INT_MAX, frame)) {
                error = "--screenshot needs FRAME:FILE";
                return false;
            }
            // Screenshots accumulate in command-line order; every other option keeps its last
            // value.
            options.game.screenshots.push_back({static_cast<int>(frame), text.substr(colon + 1)});
        } else {
            error = "unknown option " + option;
            return false;
        }
    }
    return true;
}
