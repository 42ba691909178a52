#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/GameRun.h"
#include "tests/support/ScratchFolder.h"

// The options screen in the real program, driven by a script's keys and pad as a player's
// would drive it: each change is written to the settings as it is made.
namespace {

struct Step {
    const char* script;       // the replay
    double mouseSensitivity;  // in settings.json after the run
    bool invertMouseY;
    double masterVolume;
    const char* fullscreen;
    const char* quality;
};

}  // namespace

TEST(OptionsScreen, KeysAndPadChangeTheOptionsAndEachChangeIsSaved)
{
    const Step steps[] = {
        // O opens the options over the title, with the mouse sensitivity focused: Right steps
        // it; Down, Enter ticks "Invert mouse Y"; O closes.
        {"40 O\n46 Right\n50 Down\n54 Enter\n60 O\n", 1.05, true, 1.0, "ask", "auto"},
        // The pad: Back opens, the stick steps the first row down, B closes.
        {"40 pad:Back\n46 lstick:-1,0\n52 lstick:-1,0\n58 pad:B\n", 0.95, true, 1.0, "ask", "auto"},
        // The stick down to the master volume (past the two boxes and the stick's slider)
        // and left: 5 % less.
        {"40 O\n44 Down\n48 Down\n52 Down\n56 Down\n60 Down\n64 Left\n70 O\n", 0.95, true, 0.95, "ask", "auto"},
        // Further down, past the display's rows, the start-up question is switched off: the
        // game is to start as it is now, in a window.
        {"40 O\n42 Down\n45 Down\n48 Down\n51 Down\n54 Down\n57 Down\n60 Down\n63 Down\n66 Down\n"
         "69 Down\n74 Enter\n80 O\n",
         0.95, true, 0.95, "no", "auto"},
        // Last, the graphics quality: Enter opens its list, Down and Enter choose High.
        {"40 O\n42 Down\n45 Down\n48 Down\n51 Down\n54 Down\n57 Down\n60 Down\n63 Down\n66 Down\n"
         "69 Down\n72 Down\n75 Down\n78 Enter\n81 Down\n84 Enter\n88 O\n",
         0.95, true, 0.95, "no", "high"},
    };
    support::ScratchFolder scratch;
    scratch.Write("settings.json", R"({"mouseSensitivity": 1, "mine": "kept"})");
    for (const Step& step : steps) {
        const std::string script = scratch.Write("options.replay", step.script);
        const std::string trace = scratch.File("trace.jsonl");
        const support::GameRun run =
            support::RunGame("--windowed --no-sleep --no-draw --frames 90 --replay \"" + script + "\" --trace \"" +
                             trace + "\" --config \"" + scratch.Path() + "\"");
        ASSERT_EQ(run.exitCode, 0) << step.script << run.output;

        std::ifstream file(scratch.File("settings.json"));
        std::stringstream text;
        text << file.rdbuf();
        const nlohmann::json saved = nlohmann::json::parse(text.str(), nullptr, false);
        EXPECT_NEAR(saved.value("mouseSensitivity", 0.0), step.mouseSensitivity, 1e-4) << step.script;
        EXPECT_EQ(saved.value("invertMouseY", false), step.invertMouseY) << step.script;
        EXPECT_NEAR(saved.value("masterVolume", 0.0), step.masterVolume, 1e-4) << step.script;
        EXPECT_EQ(saved.value("fullscreen", ""), step.fullscreen) << step.script;
        EXPECT_EQ(saved.value("quality", ""), step.quality) << step.script;
        EXPECT_EQ(saved.value("mine", ""), "kept");

        // The title stays, unpaused, with the options over it.
        std::ifstream rows(trace);
        std::string row;
        int count = 0;
        while (std::getline(rows, row)) {
            const nlohmann::json frame = nlohmann::json::parse(row);
            EXPECT_EQ(frame["scene"], "Data/Json/Scene/Title.json") << row;
            EXPECT_EQ(frame["paused"], false) << row;
            ++count;
        }
        EXPECT_EQ(count, 90);
    }
}
