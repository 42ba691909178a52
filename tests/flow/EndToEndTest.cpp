#include <gtest/gtest.h>

#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/GameRun.h"
#include "tests/support/Picture.h"
#include "tests/support/ScratchFolder.h"

// The real program, run from the repository root where Data/ is, driven by a replay script.
namespace {

using support::GameRun;
using support::RunGame;

class ScriptedRun : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& text) const { return scratch.Write(name, text); }

    std::vector<nlohmann::json> ReadTrace() const
    {
        std::vector<nlohmann::json> lines;
        std::ifstream in(folder + "/trace.jsonl");
        std::string line;
        while (std::getline(in, line)) {
            lines.push_back(nlohmann::json::parse(line, nullptr, false));
        }
        return lines;
    }

    support::ScratchFolder scratch;
    const std::string folder = scratch.Path();
};

using Image = support::Picture;

// Frames from a change request to the frame that loads the new scene: the fade to black
// rises 0.01 per frame in single precision, the request's own frame included.
int FadeOutFrames()
{
    float alpha = 0.0f;
    int frames = 0;
    while (alpha < 1.0f) {
        alpha += 0.01f;
        ++frames;
    }
    return frames;
}

}  // namespace

TEST_F(ScriptedRun, TitleShowsAndAClickFadesIntoTheFirstStageThenEscapeEnds)
{
    constexpr int kClickFrame = 10;
    const int loadFrame = kClickFrame + FadeOutFrames() - 1;
    ASSERT_EQ(loadFrame, 110) << "the fade to black takes 101 frames";
    // In the stage: a wheel notch backward, a walk forward while the mouse turns the view.
    const int wheelFrame = loadFrame + 5;
    const int walkFrom = loadFrame + 10;
    const int walkTo = loadFrame + 35;
    const int escapeFrame = loadFrame + 40;

    auto frames = [](int first, int last) { return std::to_string(first) + "-" + std::to_string(last); };
    Write("replay.txt", "# click on the title\n" + frames(kClickFrame, kClickFrame + 2) + " LMB\n" +
                            std::to_string(wheelFrame) + " wheel:-1\n" + frames(walkFrom, walkTo) + " W\n" +
                            frames(walkFrom + 5, walkFrom + 15) + " mouse:20,0\n" + std::to_string(escapeFrame) +
                            " Escape   # quit\n");
    const GameRun run =
        RunGame("--windowed --no-sleep --no-draw --quality high --frames 400 --replay " + folder +
                "/replay.txt --trace " + folder + "/trace.jsonl --screenshot 5:" + folder + "/title.png");
    EXPECT_EQ(run.exitCode, 0) << run.output;

    // The title picture fills the screen: its centre and corners are the picture's own pixels.
    Image shot;
    Image title;
    ASSERT_TRUE(shot.Load(folder + "/title.png")) << run.output;
    ASSERT_TRUE(title.Load("Data/Texture/Title/title.png"));
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);
    ASSERT_EQ(title.width, 1280);
    ASSERT_EQ(title.height, 720);
    const int points[][2] = {{640, 360}, {8, 8}, {1271, 8}, {8, 711}, {1271, 711}};
    for (const auto& point : points) {
        const unsigned char* got = shot.At(point[0], point[1]);
        const unsigned char* want = title.At(point[0], point[1]);
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_NEAR(got[channel], want[channel], 12) << point[0] << "," << point[1] << " channel " << channel;
        }
        EXPECT_FALSE(got[0] == 0 && got[1] == 0 && got[2] == 255) << "the blue clear colour shows through";
    }

    const std::vector<nlohmann::json> trace = ReadTrace();
    ASSERT_EQ(trace.size(), static_cast<size_t>(escapeFrame + 1)) << "Escape ends the run after its frame";
    for (size_t i = 0; i < trace.size(); ++i) {
        const nlohmann::json& line = trace[i];
        ASSERT_TRUE(line.is_object()) << i;
        EXPECT_EQ(line["frame"], static_cast<int>(i));
        const int frame = static_cast<int>(i);
        const std::string expectedScene =
            frame < loadFrame ? "Data/Json/Scene/Title.json" : "Data/Json/Scene/Stage1.json";
        EXPECT_EQ(line["scene"], expectedScene) << frame;
        if (frame < kClickFrame) {
            EXPECT_EQ(line["fade"], 0.0) << frame;
        }
        EXPECT_FALSE(line["gameOver"].get<bool>());
        EXPECT_FALSE(line["gameClear"].get<bool>());
    }
    EXPECT_NEAR(trace[kClickFrame]["fade"].get<double>(), 0.01, 1e-6) << "the click's frame starts the fade";
    EXPECT_EQ(trace[loadFrame - 1]["objects"], nlohmann::json({{"TitleGameProcess", 1}}));
    EXPECT_TRUE(trace[loadFrame - 1]["player"].is_null());

    const nlohmann::json& stage = trace[loadFrame];
    EXPECT_GE(stage["fade"].get<double>(), 1.0) << "the stage loads under the full black";
    EXPECT_EQ(stage["objects"]["ActionGameProcess"], 1);
    EXPECT_EQ(stage["objects"]["Player"], 1);
    EXPECT_EQ(stage["objects"].count("TitleGameProcess"), 0u);
    ASSERT_TRUE(stage["player"].is_object());
    EXPECT_EQ(stage["player"]["pos"].size(), 3u);
    EXPECT_GT(stage["player"]["hp"].get<int>(), 0);
    EXPECT_EQ(stage["player"]["gauge"], 0);
    EXPECT_LT(trace[loadFrame + 1]["fade"].get<double>(), stage["fade"].get<double>()) << "then it fades in";

    // The script's wheel, keys and cursor reach the player.
    ASSERT_TRUE(trace[wheelFrame]["player"].is_object());
    EXPECT_EQ(trace[wheelFrame - 1]["player"]["element"], 0);
    EXPECT_EQ(trace[wheelFrame]["player"]["element"], 1) << "a notch backward selects Dark";
    const nlohmann::json start = trace[walkFrom - 1]["player"]["pos"];
    const nlohmann::json end = trace[escapeFrame - 1]["player"]["pos"];
    EXPECT_GT(end[2].get<double>() - start[2].get<double>(), 1.0) << "W walks forward (+z at the start)";
    EXPECT_GT(std::abs(end[0].get<double>() - start[0].get<double>()), 0.1) << "the turned view bends the walk";

    EXPECT_EQ(trace.back()["objects"], nlohmann::json::object()) << "Escape empties the scene";
    EXPECT_TRUE(trace.back()["player"].is_null());
}

// Leaving out the draw changes nothing the game does: the traces match byte for byte, and a
// frame a screenshot asks for is still drawn, the same picture as in a drawn run.
TEST_F(ScriptedRun, NoDrawRunsTheSameFramesAndStillDrawsTheScreenshots)
{
    Write("replay.txt", "2-3 LMB\n104-128 W mouse:6,0\n110 LMB\n112 Space\n118 LMB\n");
    const std::string common =
        "--windowed --no-sleep --quality high --seed 7 --frames 130 --trace-state --replay " + folder + "/replay.txt";
    const GameRun drawn =
        RunGame(common + " --trace " + folder + "/drawn.jsonl --screenshot 126:" + folder + "/drawn.png");
    ASSERT_EQ(drawn.exitCode, 0) << drawn.output;
    const GameRun skipped =
        RunGame(common + " --no-draw --trace " + folder + "/skipped.jsonl --screenshot 126:" + folder + "/skipped.png");
    ASSERT_EQ(skipped.exitCode, 0) << skipped.output;

    auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string drawnTrace = read(folder + "/drawn.jsonl");
    EXPECT_NE(drawnTrace.find("\"frame\":129,"), std::string::npos) << "every frame is traced";
    EXPECT_NE(drawnTrace.find("Stage1.json"), std::string::npos) << "the run reaches the stage";
    EXPECT_NE(drawnTrace.find("\"Bullet\""), std::string::npos) << "and shoots in it";
    EXPECT_EQ(drawnTrace, read(folder + "/skipped.jsonl"));
    // The state hash closes every line and follows what moves: the title holds still, but the
    // 30 stage frames (walking, turning, shooting) each differ.
    std::set<std::string> hashes;
    std::istringstream lines(drawnTrace);
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json row = nlohmann::json::parse(line);
        ASSERT_EQ(row["state"].get<std::string>().size(), 16u) << line;
        hashes.insert(row["state"].get<std::string>());
    }
    EXPECT_GE(hashes.size(), 25u);

    Image a;
    Image b;
    ASSERT_TRUE(a.Load(folder + "/drawn.png"));
    ASSERT_TRUE(b.Load(folder + "/skipped.png")) << "the asked-for frame is drawn";
    EXPECT_EQ(a.rgba, b.rgba);
}

// With the editor on, the title leaves clicks to the editor.
TEST_F(ScriptedRun, EditorOptionKeepsTheTitleFromTakingTheClick)
{
    Write("replay.txt", "3-4 LMB\n");
    const GameRun run = RunGame("--windowed --no-sleep --frames 12 --editor --replay " + folder +
                                "/replay.txt --trace " + folder + "/trace.jsonl");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::vector<nlohmann::json> trace = ReadTrace();
    ASSERT_EQ(trace.size(), 12u);
    for (const nlohmann::json& line : trace) {
        EXPECT_EQ(line["scene"], "Data/Json/Scene/Title.json");
        EXPECT_EQ(line["fade"], 0.0) << line.dump();
    }
}

TEST_F(ScriptedRun, AMalformedReplayLineEndsTheRunBeforeTheFirstFrame)
{
    Write("replay.txt", "0-5 LMB\n7 Jump\n");
    const GameRun run = RunGame("--windowed --no-sleep --frames 5 --replay " + folder + "/replay.txt --trace " +
                                folder + "/trace.jsonl");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("line 2"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Jump"), std::string::npos) << run.output;
    EXPECT_TRUE(ReadTrace().empty()) << "no frame ran";

    const GameRun missing = RunGame("--windowed --no-sleep --frames 5 --replay " + folder + "/none.txt");
    EXPECT_EQ(missing.exitCode, 2) << missing.output;
    EXPECT_NE(missing.output.find("none.txt"), std::string::npos) << missing.output;

    const GameRun unwritable = RunGame("--windowed --no-sleep --frames 5 --trace /nonexistent-corvane-folder/t.jsonl");
    EXPECT_EQ(unwritable.exitCode, 2) << unwritable.output;
    EXPECT_NE(unwritable.output.find("/nonexistent-corvane-folder/t.jsonl"), std::string::npos) << unwritable.output;
}

TEST(ScriptedRunOptions, HelpListsTheScriptedRunOptions)
{
    const GameRun run = RunGame("--help");
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option : {"--replay FILE", "--trace FILE", "--editor"}) {
        EXPECT_NE(run.output.find(option), std::string::npos) << option << "\n" << run.output;
    }
    EXPECT_EQ(RunGame("--replay").exitCode, 2);
    EXPECT_EQ(RunGame("--trace \"\"").exitCode, 2);
}
