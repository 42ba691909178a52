// Whole runs of the real program: the autopilot beats each boss in an arena of its own,
// plays from the title through the three stages and back, and loses a run on purpose.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/GameRun.h"
#include "tests/support/Picture.h"
#include "tests/support/ScratchFolder.h"

// The autopilot plays the real game and records its input; the game then replays that
// script and must run exactly the same frames. The traces of both runs show what happened.
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using support::GameRun;

const char* const kTitle = "Data/Json/Scene/Title.json";
const char* const kStage1 = "Data/Json/Scene/Stage1.json";
const char* const kStage2 = "Data/Json/Scene/Stage2.json";
const char* const kStage3 = "Data/Json/Scene/Stage3.json";

GameRun RunAutopilot(const std::string& arguments)
{
    return support::RunProgram(AUTOPILOT_EXE, arguments);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<json> ParseTrace(const std::string& text)
{
    std::vector<json> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        lines.push_back(json::parse(text.substr(start, end - start), nullptr, false));
        start = end + 1;
    }
    return lines;
}

int Count(const json& line, const std::string& className)
{
    return line["objects"].contains(className) ? line["objects"][className].get<int>() : 0;
}

// First frame at or after `from` that satisfies the test; -1 for none.
template <typename Test>
int FindFrame(const std::vector<json>& trace, int from, Test test)
{
    for (int i = from; i >= 0 && i < static_cast<int>(trace.size()); ++i) {
        if (test(trace[static_cast<size_t>(i)])) {
            return i;
        }
    }
    return -1;
}

// The scenes in the order they were shown, repeats folded.
std::vector<std::string> SceneSequence(const std::vector<json>& trace)
{
    std::vector<std::string> scenes;
    for (const json& line : trace) {
        const std::string scene = line["scene"].get<std::string>();
        if (scenes.empty() || scenes.back() != scene) {
            scenes.push_back(scene);
        }
    }
    return scenes;
}

struct StageResult {
    int load = -1;   // frame the stage was loaded in
    int clear = -1;  // first frame with the stage cleared
    int next = -1;   // frame the next scene was loaded in
};

// One stage's part of the trace: the boss is there from the load until the frame the stage is
// cleared, in which it is gone; the player lives throughout; the clear stays up until a click
// fades into the next scene, which starts without clear or game over.
StageResult ExpectBossBeaten(const std::vector<json>& trace, const std::string& stage, const std::string& boss,
                             const std::string& next)
{
    StageResult result;
    result.load = FindFrame(trace, 0, [&](const json& line) { return line["scene"] == stage; });
    if (result.load < 0) {
        ADD_FAILURE() << stage << " never loads";
        return result;
    }
    result.clear = FindFrame(trace, result.load, [](const json& line) { return line["gameClear"].get<bool>(); });
    if (result.clear < 0) {
        ADD_FAILURE() << stage << " is never cleared";
        return result;
    }
    result.next = FindFrame(trace, result.clear, [&](const json& line) { return line["scene"] == next; });
    if (result.next < 0) {
        ADD_FAILURE() << "no " << next << " after the clear of " << stage;
        return result;
    }
    // The first frame that breaks the rule, so that a failure names one frame, not thousands.
    auto firstBreak = [&trace](int from, int to, auto rule) {
        for (int i = from; i < to; ++i) {
            if (!rule(trace[static_cast<size_t>(i)])) {
                return i;
            }
        }
        return -1;
    };
    EXPECT_EQ(firstBreak(result.load, result.clear,
                         [&](const json& line) {
                             return line["scene"] == stage && Count(line, boss) == 1 && !line["gameOver"].get<bool>() &&
                                    line["player"].is_object() && line["player"]["hp"].get<int>() >= 0;
                         }),
              -1)
        << "until the clear the boss is there and the player lives";
    EXPECT_EQ(Count(trace[static_cast<size_t>(result.clear)], boss), 0) << "the clear comes with the boss gone";
    EXPECT_EQ(firstBreak(result.clear, result.next,
                         [&](const json& line) {
                             return line["scene"] == stage && line["gameClear"].get<bool>() &&
                                    !line["gameOver"].get<bool>();
                         }),
              -1)
        << "the clear holds until the next scene";
    bool faded = false;
    for (int i = result.clear; i < result.next; ++i) {
        faded = faded || trace[static_cast<size_t>(i)]["fade"].get<double>() > 0.5;
    }
    EXPECT_TRUE(faded) << "the next scene comes after the fade a click starts";
    const json& loaded = trace[static_cast<size_t>(result.next)];
    EXPECT_FALSE(loaded["gameClear"].get<bool>());
    EXPECT_FALSE(loaded["gameOver"].get<bool>());
    return result;
}

using support::Picture;

// Share of the picture's opaque pixels that the screenshot shows in their own colour with the
// picture's centre at (centreX, centreY). Scene and glow around the letters do not count.
double PictureMatch(const Picture& shot, const Picture& picture, int centreX, int centreY)
{
    int opaque = 0;
    int matching = 0;
    for (int y = 0; y < picture.height; y += 2) {
        for (int x = 0; x < picture.width; x += 2) {
            const unsigned char* want = picture.At(x, y);
            const int sx = centreX - picture.width / 2 + x;
            const int sy = centreY - picture.height / 2 + y;
            if (want[3] < 255 || sx < 0 || sy < 0 || sx >= shot.width || sy >= shot.height) {
                continue;
            }
            ++opaque;
            const unsigned char* got = shot.At(sx, sy);
            bool near = true;
            for (int c = 0; c < 3; ++c) {
                near = near && std::abs(static_cast<int>(got[c]) - static_cast<int>(want[c])) <= 48;
            }
            matching += near ? 1 : 0;
        }
    }
    return opaque == 0 ? 0.0 : static_cast<double>(matching) / opaque;
}

// The result pictures sit 100 pixels above the middle of the 1280 x 720 screen.
constexpr int kResultX = 640;
constexpr int kResultY = 260;

// A frame of the stage itself: drawn (not the blue the window is cleared with, not black)
// and showing a real scene of many colours.
void ExpectSceneDrawn(const Picture& shot)
{
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);
    size_t blue = 0;
    size_t dark = 0;
    std::vector<bool> seen(1 << 15, false);
    size_t colours = 0;
    const size_t pixels = static_cast<size_t>(shot.width) * shot.height;
    for (size_t i = 0; i < pixels; ++i) {
        const unsigned char* p = &shot.rgba[i * 4];
        blue += (p[0] < 16 && p[1] < 16 && p[2] > 240) ? 1 : 0;
        dark += (p[0] < 12 && p[1] < 12 && p[2] < 12) ? 1 : 0;
        const size_t key = (p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3);
        if (!seen[key]) {
            seen[key] = true;
            ++colours;
        }
    }
    EXPECT_LT(blue, pixels / 100) << "the clear colour shows through";
    EXPECT_LT(dark, pixels / 2) << "mostly black";
    EXPECT_GT(colours, 200u) << "too few colours for a drawn stage";
}

class Playthrough : public ::testing::Test {
protected:
    std::string File(const std::string& name) const { return scratch.File(name); }

    // Frames to take pictures of (frame, file name in the scratch folder), chosen from the
    // autopilot's trace.
    using ShotChoice = std::function<std::vector<std::pair<int, std::string>>(const std::vector<json>&)>;

    // The autopilot's run (seed 11), then the game on the script it recorded, for as many
    // frames, with the screenshots chosen. Both traces must be the same bytes. Returns the
    // trace; empty after a failure.
    // `options` go to both programs, `pilotOptions` to the autopilot alone.
    std::vector<json> PlayAndReplay(const std::string& options, const std::string& pilotOptions,
                                    const std::string& untilScene, const ShotChoice& chooseShots = nullptr)
    {
        const GameRun pilot =
            RunAutopilot("--seed 11 --frames 30000 " + options + " " + pilotOptions + " --until-scene " + untilScene +
                         " --record " + File("run.replay") + " --trace " + File("pilot.jsonl"));
        EXPECT_EQ(pilot.exitCode, 0) << pilot.output;
        const std::string pilotTrace = ReadFile(File("pilot.jsonl"));
        std::vector<json> trace = ParseTrace(pilotTrace);
        if (pilot.exitCode != 0 || trace.empty()) {
            return {};
        }
        std::string shots;
        const std::vector<std::pair<int, std::string>> shotsAt =
            chooseShots ? chooseShots(trace) : std::vector<std::pair<int, std::string>>();
        for (const auto& shot : shotsAt) {
            shots += " --screenshot " + std::to_string(shot.first) + ":" + File(shot.second);
        }
        const GameRun replay = support::RunGame("--windowed --no-sleep --no-draw --quality high --seed 11 --frames " +
                                                std::to_string(trace.size()) + " " + options + " --replay " +
                                                File("run.replay") + " --trace " + File("replay.jsonl") + shots);
        EXPECT_EQ(replay.exitCode, 0) << replay.output;
        EXPECT_TRUE(ReadFile(File("replay.jsonl")) == pilotTrace)
            << "the recorded script does not replay the autopilot's run";
        return trace;
    }

    support::ScratchFolder scratch;
};

// The three boss fights on their own: a data folder whose stage has only the stage, the boss
// and the player, placed at the arena's entrance and made invincible after the first hit.
struct Arena {
    const char* stage;
    const char* boss;
    const char* next;
    float start[3];
};

// Test names and failures show the boss, not the bytes of the case.
void PrintTo(const Arena& arena, std::ostream* out)
{
    *out << arena.boss << " in " << arena.stage;
}

class BossArena : public Playthrough, public ::testing::WithParamInterface<Arena> {
protected:
    // <scratch>/data/Data: links to the real Data folders and JSON files, with a title that
    // leads straight into the arena and the arena in place of the stage.
    std::string MakeArenaData(const Arena& arena)
    {
        const fs::path real = fs::absolute("Data");
        const fs::path data = fs::path(File("data")) / "Data";
        fs::create_directories(data / "Json" / "Scene");
        for (const fs::directory_entry& entry : fs::directory_iterator(real)) {
            if (entry.path().filename() != "Json") {
                fs::create_symlink(entry.path(), data / entry.path().filename());
            }
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(real / "Json")) {
            if (entry.path().filename() != "Scene") {
                fs::create_symlink(entry.path(), data / "Json" / entry.path().filename());
            }
        }
        for (const char* scene : {kStage1, kStage2, kStage3}) {
            if (std::string(scene) != arena.stage) {
                fs::create_symlink(fs::absolute(scene), data.parent_path() / scene);
            }
        }
        const json title = {
            {"GameObjects", json::array({{{"ClassName", "TitleGameProcess"}, {"nextScene", arena.stage}}})}};
        std::ofstream(data.parent_path() / kTitle) << title.dump(2);

        std::ifstream in(arena.stage);
        const json stage = json::parse(in, nullptr, false);
        json objects = json::array();
        for (json entry : stage["GameObjects"]) {
            const std::string type = entry.value("ClassName", "");
            if (type == "WalkEnemy" || type == "FlyEnemy" || type == "ShieldEnemy" || type == "Cannon" ||
                type == "SpinCannon" || type == "ElementFloor") {
                continue;
            }
            if (type == "Player") {
                entry["Pos"] = {arena.start[0], arena.start[1], arena.start[2]};
                entry["HP"] = 8;
                entry["InvincibleTime"] = 1000000;
            }
            objects.push_back(entry);
        }
        std::ofstream(data.parent_path() / arena.stage) << json({{"GameObjects", objects}}).dump(2);
        return File("data");
    }
};

TEST_P(BossArena, AutopilotBeatsTheBossAndTheClickLoadsTheNextScene)
{
    const Arena& arena = GetParam();
    const std::string data = MakeArenaData(arena);
    const std::vector<json> trace = PlayAndReplay("--data " + data, "", arena.next);
    ASSERT_FALSE(trace.empty());

    EXPECT_EQ(SceneSequence(trace), (std::vector<std::string>{kTitle, arena.stage, arena.next}));
    const StageResult result = ExpectBossBeaten(trace, arena.stage, arena.boss, arena.next);
    ASSERT_GE(result.load, 0);
    const json& start = trace[static_cast<size_t>(result.load)]["player"]["pos"];
    EXPECT_NEAR(start[2].get<double>(), arena.start[2], 0.5) << "the player starts where the arena put it";
    EXPECT_EQ(trace[static_cast<size_t>(result.load)]["objects"].count("WalkEnemy"), 0u);
}

INSTANTIATE_TEST_SUITE_P(EachBoss, BossArena,
                         ::testing::Values(Arena{kStage1, "Boss1st", kStage2, {0.0f, 9.0f, 508.0f}},
                                           Arena{kStage2, "Boss2nd", kStage3, {0.0f, 29.0f, 518.0f}},
                                           Arena{kStage3, "Boss3rd", kTitle, {0.0f, 29.0f, 624.0f}}),
                         [](const ::testing::TestParamInfo<Arena>& info) { return std::string(info.param.boss); });

// The whole game with the real data and the normal player: title, three stages each won
// against its boss, back to the title; with pictures of a stage in play and of each clear.
TEST_F(Playthrough, AutopilotPlaysFromTheTitleThroughThreeStagesBackToTheTitle)
{
    auto firstFrame = [](const std::vector<json>& trace, const char* scene, const char* flag) {
        const int load = FindFrame(trace, 0, [&](const json& line) { return line["scene"] == scene; });
        return flag == nullptr ? load
                               : FindFrame(trace, load, [&](const json& line) { return line[flag].get<bool>(); });
    };
    const std::vector<json> trace = PlayAndReplay("", "", kTitle, [&](const std::vector<json>& run) {
        return std::vector<std::pair<int, std::string>>{
            {firstFrame(run, kStage1, nullptr) + 200, "stage1.png"},
            {firstFrame(run, kStage1, "gameClear"), "clear1.png"},
            {firstFrame(run, kStage2, "gameClear"), "clear2.png"},
            {firstFrame(run, kStage3, "gameClear"), "clear3.png"},
        };
    });
    ASSERT_FALSE(trace.empty());

    EXPECT_EQ(SceneSequence(trace), (std::vector<std::string>{kTitle, kStage1, kStage2, kStage3, kTitle}));
    const StageResult stages[] = {ExpectBossBeaten(trace, kStage1, "Boss1st", kStage2),
                                  ExpectBossBeaten(trace, kStage2, "Boss2nd", kStage3),
                                  ExpectBossBeaten(trace, kStage3, "Boss3rd", kTitle)};
    // The stages are long enough to be worth playing: even the autopilot, which never misses
    // a route point, needs this many frames from a stage's first frame to its clear, and each
    // stage starts with at least 15 ordinary enemies in it.
    const int leastFrames[] = {4000, 4000, 7000};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("stage " + std::to_string(i + 1));
        ASSERT_GE(stages[i].clear, 0);
        EXPECT_GE(stages[i].clear - stages[i].load, leastFrames[i]);
        const json& first = trace[static_cast<size_t>(stages[i].load)];
        EXPECT_GE(Count(first, "WalkEnemy") + Count(first, "FlyEnemy") + Count(first, "ShieldEnemy"), 15);
    }
    for (const json& line : trace) {
        ASSERT_FALSE(line["gameOver"].get<bool>()) << "frame " << line["frame"];
    }
    const int stage1 = firstFrame(trace, kStage1, nullptr);
    EXPECT_EQ(trace[static_cast<size_t>(stage1)]["player"]["pos"], json::array({0.0, 0.0, 0.0}))
        << "the normal start, not a placed player";

    Picture stageClear;
    Picture gameClear;
    ASSERT_TRUE(stageClear.Load("Data/Texture/Logo/StageClear.png"));
    ASSERT_TRUE(gameClear.Load("Data/Texture/Logo/GameClear.png"));
    Picture inPlay;
    ASSERT_TRUE(inPlay.Load(File("stage1.png")));
    ExpectSceneDrawn(inPlay);
    EXPECT_LT(PictureMatch(inPlay, stageClear, kResultX, kResultY), 0.3) << "no clear picture while playing";
    for (const char* name : {"clear1.png", "clear2.png", "clear3.png"}) {
        SCOPED_TRACE(name);
        Picture shot;
        ASSERT_TRUE(shot.Load(File(name)));
        ExpectSceneDrawn(shot);
        const Picture& expected = std::string(name) == "clear3.png" ? gameClear : stageClear;
        EXPECT_GT(PictureMatch(shot, expected, kResultX, kResultY), 0.8) << "the clear picture shows";
    }
}

// A run played to lose: every hit taken costs one shield, the last one ends in game over,
// and the click after it goes back to the title.
TEST_F(Playthrough, LostRunShowsGameOverAndTheClickReturnsToTheTitle)
{
    const std::vector<json> trace = PlayAndReplay("", "--seek-death", kTitle, [](const std::vector<json>& run) {
        const int over = FindFrame(run, 0, [](const json& line) { return line["gameOver"].get<bool>(); });
        return std::vector<std::pair<int, std::string>>{{over, "over.png"}};
    });
    ASSERT_FALSE(trace.empty());

    EXPECT_EQ(SceneSequence(trace), (std::vector<std::string>{kTitle, kStage1, kTitle}));
    const int over = FindFrame(trace, 0, [](const json& line) { return line["gameOver"].get<bool>(); });
    ASSERT_GT(over, 0);
    std::vector<int> shields;
    for (int i = 0; i < over; ++i) {
        const json& line = trace[static_cast<size_t>(i)];
        EXPECT_FALSE(line["gameClear"].get<bool>()) << i;
        if (line["player"].is_object() && (shields.empty() || shields.back() != line["player"]["hp"].get<int>())) {
            shields.push_back(line["player"]["hp"].get<int>());
        }
    }
    EXPECT_EQ(shields, (std::vector<int>{4, 3, 2, 1, 0, -1})) << "one point per hit, down to death";
    const int title = FindFrame(trace, over, [](const json& line) { return line["scene"] == kTitle; });
    ASSERT_GT(title, over);
    for (int i = over; i < title; ++i) {
        ASSERT_TRUE(trace[static_cast<size_t>(i)]["gameOver"].get<bool>()) << i;
    }
    EXPECT_GE(trace[static_cast<size_t>(title)]["fade"].get<double>(), 1.0) << "the title loads under the black";
    EXPECT_EQ(trace.back()["objects"], json({{"TitleGameProcess", 1}}));

    Picture shot;
    Picture gameOver;
    Picture stageClear;
    ASSERT_TRUE(shot.Load(File("over.png")));
    ASSERT_TRUE(gameOver.Load("Data/Texture/Logo/GameOver.png"));
    ASSERT_TRUE(stageClear.Load("Data/Texture/Logo/StageClear.png"));
    EXPECT_GT(PictureMatch(shot, gameOver, kResultX, kResultY), 0.8) << "the game-over picture shows";
    EXPECT_LT(PictureMatch(shot, stageClear, kResultX, kResultY), 0.3);
}

}  // namespace
