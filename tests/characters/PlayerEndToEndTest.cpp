/*
 * Runs the built game program as a child process on a scratch copy of the data, feeds it a replay
 * of input, and reads back a per-frame JSON trace and, when asked, a screenshot. MakeDataFolder
 * swaps in the first scene, RunGame launches the program and parses the trace, and Count reads
 * per-class object counts from one trace frame. Each test is skipped when the program binary is
 * absent.
 */
#include <gtest/gtest.h>

#include <stb/stb_image.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CharacterTestSupport.h"
#include "tests/support/LinkedData.h"

namespace {

namespace fs = std::filesystem;

// A data folder that is the game's own, except that the first scene is the given one.
void MakeDataFolder(const ScratchFolder& folder, const std::string& firstScene)
{
    // Title.json receives the given scene text, so the game opens directly in that scene.
    support::MakeLinkedData(folder.Path(), {{"Title.json", firstScene}});
}

// Runs the game on the folder's data with the replay; the trace, one JSON object per frame.
std::vector<nlohmann::json> RunGame(const ScratchFolder& folder, const std::string& replay, int frames,
                                    const std::string& extra = "")
{
    const std::string binary = std::string(CORVANE_BINARY_DIR) + "/corvane";
    std::ofstream(folder.File("replay.txt")) << replay;
    // The shell first changes into the folder, so the relative paths for --data, replay.txt,
    // trace.jsonl and run.log all resolve inside it. Extra flags are appended as given.
    const std::string command = "cd \"" + folder.File("") + "\" && \"" + binary +
                                "\" --data . --windowed --no-sleep --no-draw --seed 1 --frames " +
                                std::to_string(frames) + " --replay replay.txt --trace trace.jsonl " + extra +
                                " > run.log 2>&1";
    const int status = std::system(command.c_str());
    // A nonzero exit or a signal fails the test, but the trace is still read so the later
    // assertions report what was recorded.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "see " << folder.File("run.log");
    std::vector<nlohmann::json> trace;
    std::ifstream in(folder.File("trace.jsonl"));
    std::string line;
    while (std::getline(in, line)) {
        // With exceptions off, a malformed line becomes a discarded value instead of throwing, so
        // one bad line does not stop the read.
        trace.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    return trace;
}

int Count(const nlohmann::json& frame, const char* className)
{
    const auto& objects = frame["objects"];
    // A class that is missing from the frame's object map counts as zero.
    return objects.contains(className) ? objects[className].get<int>() : 0;
}

class PlayerEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(std::string(CORVANE_BINARY_DIR) + "/corvane")) {
            GTEST_SKIP() << "the game program is not built";
        }
    }
};

}  // namespace

TEST_F(PlayerEndToEnd, WalksJumpsShootsAndSwitchesElementInTheFirstStage)
{
    ScratchFolder folder;
    std::ifstream stage(std::string(CORVANE_SOURCE_DIR) + "/Data/Json/Scene/Stage1.json");
    MakeDataFolder(folder, std::string(std::istreambuf_iterator<char>(stage), {}));
    // The replay holds W over frames 10 to 120, adds Space at frame 60, holds the left button over
    // frames 80 to 100, and turns the wheel one notch backward at frame 130. The screenshot is
    // taken at frame 95.
    const std::vector<nlohmann::json> trace = RunGame(folder, "10-120 W\n60 W Space\n80-100 W LMB\n130 wheel:-1\n", 140,
                                                      "--quality high --screenshot 95:shot.png");
    ASSERT_EQ(trace.size(), 140u);

    const auto& start = trace[0]["player"];
    ASSERT_TRUE(start.is_object());
    EXPECT_EQ(start["hp"], 4);
    EXPECT_EQ(start["element"], 0);
    EXPECT_NEAR(start["pos"][2].get<double>(), 0.0, 1e-4);

    // Walking forward along +z, jumping at frame 60 to about 4.35 above the floor.
    double top = 0.0;
    for (int frame = 60; frame < 120; ++frame) {
        top = std::max(top, trace[frame]["player"]["pos"][1].get<double>());
    }
    EXPECT_NEAR(top, 4.35, 0.01);
    EXPECT_GT(trace[120]["player"]["pos"][2].get<double>(), 15.0);
    EXPECT_NEAR(trace[120]["player"]["pos"][0].get<double>(), 0.0, 1e-3);
    EXPECT_NEAR(trace[125]["player"]["pos"][1].get<double>(), 0.0, 1e-3);

    // Three shots while the button was held (every 9 frames), sparks while walking.
    EXPECT_EQ(Count(trace[79], "Bullet"), 0);
    // Holding the button from frame 80 at a 9-frame cadence fires at frames 80, 89 and 98. That
    // gives three bullets by frame 100 and none at frame 79.
    EXPECT_EQ(Count(trace[100], "Bullet"), 3);
    EXPECT_GT(Count(trace[30], "Particle"), 0);

    // The wheel notch turned the player Dark with a twist.
    EXPECT_EQ(trace[129]["player"]["element"], 0);
    EXPECT_EQ(trace[130]["player"]["element"], 1);
    EXPECT_EQ(Count(trace[130], "TwistEffect"), 5);
    EXPECT_EQ(Count(trace[139], "ShieldEffect"), 4);
    EXPECT_FALSE(trace[139]["gameOver"].get<bool>());

    // The frame shows the overlay: the reticle's white at the centre, the dark gauge in the
    // lower right over the bright floor.
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(folder.File("shot.png").c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(width, 1280);
    auto brightness = [&](int x, int y) {
        const unsigned char* p = pixels + (static_cast<size_t>(y) * width + x) * 4;
        return p[0] + p[1] + p[2];
    };
    // The point (1150, 655) lies in the gauge fill, which stays dark while the gauge is empty, and
    // (1150, 560) above it is floor.
    EXPECT_LT(brightness(1150, 655), 150);
    EXPECT_GT(brightness(1150, 560), 300);
    int whiteAroundCentre = 0;
    // This scans a 60-pixel square around the screen centre (640, 360). A brightness above 600,
    // out of a possible 765, counts as white.
    for (int y = 330; y < 390; ++y) {
        for (int x = 610; x < 670; ++x) {
            whiteAroundCentre += brightness(x, y) > 600 ? 1 : 0;
        }
    }
    EXPECT_GT(whiteAroundCentre, 20);
    stbi_image_free(pixels);
}

TEST_F(PlayerEndToEnd, WalkingOffTheEdgeEndsTheGame)
{
    ScratchFolder folder;
    MakeDataFolder(folder, R"({"GameObjects": [
        {"ClassName": "GameObject", "Name": "Ledge", "Tag": 4, "ModelFileName": "Data/Stage/Lift/Lift.gltf", "Pos": [0, 0, 0]},
        {"ClassName": "Player", "Prefab": "Data/Json/Prefab/Player.json", "Pos": [0, 0.5, 0]},
        {"ClassName": "ActionGameProcess", "nextScene": "Data/Json/Scene/Stage1.json",
         "ClickToTex": "Data/Texture/Logo/ClickToContinue.png", "ClearTex": "Data/Texture/Logo/StageClear.png"}
    ]})");
    const std::vector<nlohmann::json> trace = RunGame(folder, "5-60 W\n", 160);
    ASSERT_EQ(trace.size(), 160u);
    // overAt stays -1 if the game never ends; otherwise it holds the first frame that reports game
    // over.
    int overAt = -1;
    for (size_t frame = 0; frame < trace.size(); ++frame) {
        if (trace[frame]["gameOver"].get<bool>()) {
            overAt = static_cast<int>(frame);
            break;
        }
        // Until game over the player must appear in every frame, so it cannot disappear for some
        // other reason first.
        ASSERT_TRUE(trace[frame]["player"].is_object()) << "frame " << frame;
    }
    ASSERT_GT(overAt, 0);
    // Gone in the frame it fell below -30; its shields follow one frame later.
    EXPECT_TRUE(trace[overAt]["player"].is_null());
    // The height is read from the frame before, because the player is already gone from the trace
    // in the game-over frame.
    EXPECT_LE(trace[overAt - 1]["player"]["pos"][1].get<double>(), -29.0);
    EXPECT_EQ(Count(trace[overAt + 1], "ShieldEffect"), 0);
}
