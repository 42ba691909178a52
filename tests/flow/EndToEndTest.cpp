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
#include "tests/support/LinkedData.h"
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

// A lost stage played again: the player walks off a ledge, R on the game-over picture loads
// the same stage afresh (under the fade, like any change), a press of R during play does
// nothing, and after the second fall the click still leads to the title.
TEST_F(ScriptedRun, RAfterGameOverRestartsTheLostStageAndTheClickStillLeadsToTheTitle)
{
    const std::string ledge = "Data/Json/Scene/Ledge.json";
    support::MakeLinkedData(
        folder,
        {{"Title.json", R"({"GameObjects": [{"ClassName": "TitleGameProcess", "nextScene": ")" + ledge + R"("}]})"},
         {"Ledge.json", R"({"GameObjects": [
                     {"ClassName": "GameObject", "Name": "Ledge", "Tag": 4, "ModelFileName": "Data/Stage/Lift/Lift.gltf"},
                     {"ClassName": "Player", "Prefab": "Data/Json/Prefab/Player.json", "Pos": [0, 0.5, 0]},
                     {"ClassName": "ActionGameProcess", "ClickToTex": "Data/Texture/Logo/ClickToContinue.png",
                      "ClearTex": "Data/Texture/Logo/StageClear.png"}]})"}});
    constexpr int kPlayR = 150;  // while the first life is still falling
    constexpr int kRetry = 260;  // on the game-over picture
    constexpr int kClick = 500;  // on the second one
    const std::string replay =
        Write("retry.txt", "5 LMB\n110-170 W\n" + std::to_string(kPlayR) + " R\n" + std::to_string(kRetry) +
                               " R\n370-430 W\n" + std::to_string(kClick) + " LMB\n");
    const GameRun run = RunGame("--data " + folder + " --windowed --no-sleep --no-draw --frames 620 --replay " +
                                replay + " --trace " + folder + "/trace.jsonl");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<nlohmann::json> trace = ReadTrace();
    ASSERT_EQ(trace.size(), 620u);

    auto firstFrame = [&trace](int from, auto test) {
        for (int i = from; i < static_cast<int>(trace.size()); ++i) {
            if (test(trace[static_cast<size_t>(i)])) {
                return i;
            }
        }
        return -1;
    };
    auto over = [](const nlohmann::json& line) { return line["gameOver"].get<bool>(); };
    const int firstOver = firstFrame(0, over);
    ASSERT_GT(firstOver, kPlayR) << "R during play must not end the life";
    ASSERT_LT(firstOver, kRetry);
    for (int i = kPlayR; i < firstOver; ++i) {
        EXPECT_LE(trace[static_cast<size_t>(i + 1)]["fade"].get<double>(),
                  trace[static_cast<size_t>(i)]["fade"].get<double>())
            << "R during play asks for nothing (the stage only fades in), frame " << i;
    }
    // A later change loads 101 frames after the request.
    const int reload = kRetry + FadeOutFrames();
    for (int i = firstOver; i < reload; ++i) {
        ASSERT_TRUE(over(trace[static_cast<size_t>(i)])) << i;
    }
    const nlohmann::json& again = trace[static_cast<size_t>(reload)];
    EXPECT_EQ(again["scene"], ledge);
    EXPECT_FALSE(over(again));
    EXPECT_GE(again["fade"].get<double>(), 1.0) << "the stage loads under the full black";
    ASSERT_TRUE(again["player"].is_object());
    EXPECT_EQ(again["player"]["hp"], 4);
    EXPECT_NEAR(again["player"]["pos"][2].get<double>(), 0.0, 1e-3) << "back at the start";

    const int secondOver = firstFrame(reload, over);
    ASSERT_GT(secondOver, reload);
    ASSERT_LT(secondOver, kClick);
    const int title =
        firstFrame(kClick, [](const nlohmann::json& line) { return line["scene"] == "Data/Json/Scene/Title.json"; });
    EXPECT_EQ(title, kClick + FadeOutFrames()) << "the click still leads to the title";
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

// The pad feeds the game the values the keys and the mouse feed: a run played on the pad is
// the same run, state hash for state hash, as one played on the keyboard and mouse.
TEST_F(ScriptedRun, APadRunIsTheSameRunAsAKeyboardAndMouseRun)
{
    Write("keys.txt", "10-12 LMB\n"
                      "120-170 W\n"
                      "125-140 mouse:12,0\n"
                      "130 wheel:-1\n"
                      "135-136 Space\n"
                      "140-160 LMB\n"
                      "150 wheel:1\n");
    Write("pad.txt", "10-12 pad:A\n"
                     "120-170 lstick:0,-1\n"
                     "125-140 rstick:1,0\n"
                     "130 pad:LB\n"
                     "135-136 pad:A\n"
                     "140-160 pad:RT\n"
                     "150 pad:RB\n");
    const std::string common = "--windowed --no-sleep --no-draw --seed 5 --frames 180 --trace-state --replay ";
    for (const char* name : {"keys", "pad"}) {
        const GameRun run = RunGame(common + folder + "/" + name + ".txt --trace " + folder + "/" + name + ".jsonl");
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }
    auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string keys = read(folder + "/keys.jsonl");
    EXPECT_EQ(read(folder + "/pad.jsonl"), keys);
    // And the run did walk, turn, jump, shoot and switch in the stage.
    std::istringstream lines(keys);
    std::vector<nlohmann::json> trace;
    for (std::string line; std::getline(lines, line);) {
        trace.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(trace.size(), 180u);
    ASSERT_TRUE(trace[119]["player"].is_object());
    EXPECT_GT(std::abs(trace[170]["player"]["pos"][2].get<double>() - trace[119]["player"]["pos"][2].get<double>()),
              1.0);
    EXPECT_EQ(trace[131]["player"]["element"], 1);
    EXPECT_EQ(trace[151]["player"]["element"], 0);
    EXPECT_NE(keys.find("\"Bullet\""), std::string::npos);
}

namespace {
// A script's line: frames FIRST to LAST, and its tokens.
struct ScriptLine {
    int first;
    int last;
    std::string tokens;
};

std::string ScriptText(const std::vector<ScriptLine>& lines)
{
    std::string text;
    for (const ScriptLine& line : lines) {
        text += std::to_string(line.first) + "-" + std::to_string(line.last) + " " + line.tokens + "\n";
    }
    return text;
}

// The script with `frames` frames let in at frame `at`: what came from there on comes that
// much later (a line across the gap is split).
std::vector<ScriptLine> WithGap(const std::vector<ScriptLine>& lines, int at, int frames)
{
    std::vector<ScriptLine> shifted;
    for (const ScriptLine& line : lines) {
        if (line.last < at) {
            shifted.push_back(line);
        } else if (line.first >= at) {
            shifted.push_back({line.first + frames, line.last + frames, line.tokens});
        } else {
            shifted.push_back({line.first, at - 1, line.tokens});
            shifted.push_back({at + frames, line.last + frames, line.tokens});
        }
    }
    return shifted;
}

std::vector<nlohmann::json> TraceRows(const std::string& path)
{
    std::vector<nlohmann::json> rows;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        rows.push_back(nlohmann::json::parse(line));
    }
    return rows;
}

// A row without its frame number and pause flag: what the game's state was.
nlohmann::json State(nlohmann::json row)
{
    row.erase("frame");
    row.erase("paused");
    return row;
}
}  // namespace

// A run with a pause in it continues exactly as the same run without: after the pause every
// row (state hash included) is the row of the run without it, shifted by the paused frames.
// While paused nothing moves, whatever is pressed, moved or chosen in the menu.
TEST_F(ScriptedRun, APausedRunContinuesAsTheRunWithoutThePause)
{
    const std::vector<ScriptLine> play = {
        {10, 12, "LMB"},
        {120, 240, "W"},
        {125, 140, "mouse:10,0"},
        {132, 132, "wheel:-1"},
        {135, 136, "Space"},
        {140, 170, "LMB"},
        {155, 155, "wheel:1"},
        {148, 152, "lstick:0.5,0"},
        {200, 230, "A mouse:-5,2"},
    };
    constexpr int kPauseAt = 150;
    constexpr int kPausedFrames = 45;
    constexpr int kFrames = 260;
    std::vector<ScriptLine> paused = WithGap(play, kPauseAt, kPausedFrames);
    const std::vector<ScriptLine> duringPause = {
        {kPauseAt, kPauseAt, "P"},
        {kPauseAt + 5, kPauseAt + 5, "Down"},  // the menu moves on and back
        {kPauseAt + 9, kPauseAt + 9, "Up"},
        // The cursor ends near the frame's top-left corner, off the menu, so the click lands on nothing.
        {kPauseAt + 12, kPauseAt + 20, "W Space mouse:-10,-10 wheel:1 rstick:1,0"},  // none of it plays
        {kPauseAt + 25, kPauseAt + 26, "LMB"},
        {kPauseAt + kPausedFrames, kPauseAt + kPausedFrames, "pad:Start"},  // resumes
    };
    paused.insert(paused.end(), duringPause.begin(), duringPause.end());
    Write("play.txt", ScriptText(play));
    Write("paused.txt", ScriptText(paused));

    const std::string common = "--windowed --no-sleep --no-draw --seed 11 --trace-state --replay " + folder;
    const GameRun plain =
        RunGame(common + "/play.txt --frames " + std::to_string(kFrames) + " --trace " + folder + "/play.jsonl");
    ASSERT_EQ(plain.exitCode, 0) << plain.output;
    const GameRun withPause = RunGame(common + "/paused.txt --frames " + std::to_string(kFrames + kPausedFrames) +
                                      " --trace " + folder + "/paused.jsonl");
    ASSERT_EQ(withPause.exitCode, 0) << withPause.output;

    const std::vector<nlohmann::json> a = TraceRows(folder + "/play.jsonl");
    const std::vector<nlohmann::json> b = TraceRows(folder + "/paused.jsonl");
    ASSERT_EQ(a.size(), static_cast<size_t>(kFrames));
    ASSERT_EQ(b.size(), static_cast<size_t>(kFrames + kPausedFrames));
    ASSERT_TRUE(a[kPauseAt]["player"].is_object()) << "the pause falls in the stage";
    for (int frame = 0; frame < kFrames + kPausedFrames; ++frame) {
        const bool inPause = frame >= kPauseAt && frame < kPauseAt + kPausedFrames;
        EXPECT_EQ(b[frame]["paused"], inPause) << frame;
        EXPECT_FALSE(a[frame < kFrames ? frame : 0]["paused"].get<bool>());
        const int same = frame < kPauseAt ? frame : (inPause ? kPauseAt - 1 : frame - kPausedFrames);
        EXPECT_EQ(State(b[frame]), State(a[same])) << "frame " << frame << " of the paused run";
    }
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
