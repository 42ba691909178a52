/*
 * Turns the program's arguments into a CommandLineOptions value and supplies the help text. Parse
 * walks argv left to right. Each recognised option either sets a flag or takes the following
 * argument as its value through takeValue, and parsing stops at the first problem with a one-line
 * message. Numbers go through ParseUnsigned, which refuses signs, spaces and trailing text. A
 * later option overwrites an earlier one of the same kind, except that screenshots accumulate and
 * the two screen modes conflict.
 */
#include "app/CommandLineOptions.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace {
// A whole decimal number in 0..maxValue (no sign, no spaces, nothing after it).
bool ParseUnsigned(const std::string& text, unsigned long long maxValue, unsigned long long& value)
{
    // The first character must be a digit because strtoull on its own skips leading spaces and
    // accepts a sign, turning "-1" into the largest unsigned value; this check makes " 5", "+5"
    // and "-1" fail.
    if (text.empty() || text[0] < '0' || text[0] > '9') {
        return false;
    }
    // strtoull sets errno only on failure (ERANGE when the digits exceed unsigned long long), so a
    // leftover value from an earlier call would reject a good number unless it is cleared here.
    errno = 0;
    char* end = nullptr;
    const unsigned long long parsed = std::strtoull(text.c_str(), &end, 10);
    // Trailing text such as "12a" fails on *end; maxValue gives each caller its own range, so
    // "4294967296" fails for the 32-bit seed.
    if (errno != 0 || *end != '\0' || parsed > maxValue) {
        return false;
    }
    value = parsed;
    return true;
}
}  // namespace

bool CommandLineOptions::Parse(int argc, const char* const* argv, CommandLineOptions& options, std::string& error)
{
    // Starts from the defaults, so nothing from the caller's earlier value survives and only the
    // options given differ from them.
    options = CommandLineOptions();
    error.clear();
    // Frame numbers are capped at INT_MAX so that the later casts to int cannot overflow.
    constexpr unsigned long long kMaxInt = static_cast<unsigned long long>(std::numeric_limits<int>::max());

    // Index 0 is the program's name.
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // The value of an option that takes one; false (with the message) when it is missing.
        auto takeValue = [&](std::string& value) {
            if (i + 1 >= argc) {
                error = option + " needs a value (see --help)";
                return false;
            }
            // Advances i past the value, so the loop's own ++i moves on to the next option. A
            // value is taken as it stands even when it looks like an option: "--replay --trace"
            // sets replayPath to "--trace".
            value = argv[++i];
            return true;
        };

        std::string value;
        if (option == "--windowed" || option == "--fullscreen") {
            const ScreenMode mode = option == "--windowed" ? ScreenMode::Windowed : ScreenMode::Fullscreen;
            // Repeating a mode passes ("--windowed --windowed"); only mixing the two fails.
            if (options.screenMode != ScreenMode::Ask && options.screenMode != mode) {
                error = "--windowed and --fullscreen cannot be used together";
                return false;
            }
            options.screenMode = mode;
        } else if (option == "--seed") {
            if (!takeValue(value)) {
                return false;
            }
            unsigned long long seed = 0;
            if (!ParseUnsigned(value, std::numeric_limits<uint32_t>::max(), seed)) {
                error = "--seed needs a whole number from 0 to 4294967295, not \"" + value + "\"";
                return false;
            }
            options.hasSeed = true;
            options.seed = static_cast<uint32_t>(seed);
        } else if (option == "--frames") {
            if (!takeValue(value)) {
                return false;
            }
            unsigned long long frames = 0;
            // Zero is accepted. With frameLimit 0, GameLoop sets the end flag before the loop, so
            // no frame runs.
            if (!ParseUnsigned(value, kMaxInt, frames)) {
                error = "--frames needs a whole number of frames (0 or more), not \"" + value + "\"";
                return false;
            }
            options.frameLimit = static_cast<int>(frames);
        } else if (option == "--no-sleep") {
            options.noSleep = true;
        } else if (option == "--no-draw") {
            options.noDraw = true;
        } else if (option == "--screenshot") {
            if (!takeValue(value)) {
                return false;
            }
            // The split is at the first colon, so the file name may contain colons: "10:a:b.png"
            // saves frame 10 as "a:b.png", while "10:" and ":x.png" are refused.
            const std::string::size_type colon = value.find(':');
            unsigned long long frame = 0;
            if (colon == std::string::npos || colon + 1 >= value.size() ||
                !ParseUnsigned(value.substr(0, colon), kMaxInt, frame)) {
                error = "--screenshot needs FRAME:FILE.png (for example 10:shot.png), not \"" + value + "\"";
                return false;
            }
            // Every --screenshot adds an entry, even for a frame that is already listed.
            options.screenshots.push_back({static_cast<int>(frame), value.substr(colon + 1)});
        } else if (option == "--data" || option == "--config") {
            if (!takeValue(value)) {
                return false;
            }
            // An empty folder is refused, because an empty field means the folder is looked for
            // instead.
            if (value.empty()) {
                error = option + " needs a folder name";
                return false;
            }
            (option == "--data" ? options.dataDirectory : options.configDirectory) = value;
        } else if (option == "--replay" || option == "--trace") {
            if (!takeValue(value)) {
                return false;
            }
            if (value.empty()) {
                error = option + " needs a file name";
                return false;
            }
            (option == "--replay" ? options.replayPath : options.tracePath) = value;
        } else if (option == "--trace-state") {
            options.traceState = true;
        } else if (option == "--quality") {
            if (!takeValue(value)) {
                return false;
            }
            if (!RyRenderQualityFromName(value, options.quality)) {
                error = "--quality needs high, medium, low or auto, not \"" + value + "\"";
                return false;
            }
            // Marks that the quality came from the command line, so GameLoop uses it in place of
            // the quality kept in the settings.
            options.qualityGiven = true;
        } else if (option == "--editor") {
            options.editor = true;
        } else if (option == "--help" || option == "-h") {
            // Only a flag is set and parsing goes on, so "--help --bogus" still fails.
            options.help = true;
        } else if (option == "--version") {
            options.version = true;
        } else {
            // Any other argument fails, bare words included.
            error = "unknown option \"" + option + "\" (see --help)";
            return false;
        }
    }
    return true;
}

std::string CommandLineOptions::Usage()
{
    // A fixed text kept in step with Parse by hand: an option added there needs its line here as
    // well.
    return "Usage: corvane [options]\n"
           "\n"
           "  --windowed            run in a window without asking (no message boxes are shown;\n"
           "                        errors go to standard error)\n"
           "  --fullscreen          run full screen without asking (no message boxes either)\n"
           "  --seed N              seed the random generator with N instead of the clock\n"
           "  --frames N            stop after N frames\n"
           "  --no-sleep            run frames back to back (tests, benchmarks)\n"
           "  --no-draw             update every frame but draw only the frames --screenshot\n"
           "                        asks for (long scripted runs under software rendering)\n"
           "  --screenshot N:FILE   save the presented frame N (0-based) as the PNG FILE;\n"
           "                        may be given several times\n"
           "  --data DIR            run from DIR, the folder that holds Data/ (without it: the\n"
           "                        folder in CORVANE_DATA, else the program's folder and those\n"
           "                        above it, else the installed data)\n"
           "  --config DIR          keep the settings in DIR/settings.json (without it: the\n"
           "                        folder in CORVANE_CONFIG_DIR, else $XDG_CONFIG_HOME/corvane,\n"
           "                        else ~/.config/corvane)\n"
           "  --quality Q           graphics quality: high (the full picture), medium, low\n"
           "                        (for software rendering) or auto (the default: low when\n"
           "                        the GL renderer is a software one, else high)\n"
           "  --editor              start with the editor windows and debug overlay on\n"
           "  --replay FILE         take the keyboard and mouse from the script FILE instead of\n"
           "                        the desktop (format in README.md, \"Scripted runs\")\n"
           "  --trace FILE          write one JSON line per frame to FILE: scene, fade, objects\n"
           "                        per class, game-over and clear flags, the player\n"
           "  --trace-state         end each trace line with a hash of every object's state and\n"
           "                        of the random generator (to prove two runs identical)\n"
           "  -h, --help            show this list\n"
           "  --version             print the version\n"
           "\n"
           "Without options the game asks whether to run full screen, unless the settings\n"
           "(\"fullscreen\" in settings.json) say otherwise.\n"
           "Setting CORVANE_NO_MESSAGE_BOX=1 answers that question with No and shows no boxes.\n";
}
