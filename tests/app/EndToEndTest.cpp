#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/GameRun.h"
#include "tests/support/ScratchFolder.h"

// Runs the real program the way a player or a script would.
namespace {
using support::GameRun;
using support::RunGame;
}  // namespace

// With an empty data folder the scene is empty: its black replaces the blue clear of the frame.
TEST(EndToEnd, ThreeWindowedFramesOfAnEmptySceneGiveABlackPicture)
{
    const support::ScratchFolder scratch;
    const std::string folder = scratch.Path();
    ASSERT_FALSE(folder.empty());
    std::filesystem::create_directory(folder + "/Data");
    const std::string picture = folder + "/out.png";
    const GameRun run = RunGame("--windowed --frames 3 --no-sleep --quality high --data \"" + folder +
                                "\" --screenshot \"2:" + picture + "\"");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load(picture.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr) << "no picture at " << picture << "\n" << run.output;
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    const unsigned char* centre = pixels + (static_cast<size_t>(height / 2) * width + width / 2) * 4;
    EXPECT_EQ(centre[0], 0);
    EXPECT_EQ(centre[1], 0);
    EXPECT_EQ(centre[2], 0);
    EXPECT_EQ(centre[3], 255);
    stbi_image_free(pixels);
}

// Without --quality the game takes its quality from the GL renderer: the software rasteriser
// the tests run on gets low, said once on standard error however many frames are drawn; a
// quality asked for is drawn without a word.
TEST(EndToEnd, AutoQualityIsLowOnTheSoftwareRasteriserAndSaysSoOnce)
{
    const support::ScratchFolder scratch;
    const std::string folder = scratch.Path();
    ASSERT_FALSE(folder.empty());
    std::filesystem::create_directory(folder + "/Data");
    const std::string common = "--windowed --frames 4 --no-sleep --data \"" + folder + "\"";
    const GameRun automatic = RunGame(common);
    ASSERT_EQ(automatic.exitCode, 0) << automatic.output;
    const std::string line = "graphics quality auto: low, for the software renderer \"llvmpipe";
    const size_t first = automatic.output.find(line);
    EXPECT_NE(first, std::string::npos) << automatic.output;
    EXPECT_EQ(automatic.output.find(line, first + 1), std::string::npos) << "once: " << automatic.output;
    for (const char* quality : {"high", "medium", "low"}) {
        const GameRun chosen = RunGame(common + " --quality " + quality);
        EXPECT_EQ(chosen.exitCode, 0) << chosen.output;
        EXPECT_EQ(chosen.output.find("graphics quality"), std::string::npos) << quality << ": " << chosen.output;
    }
}

// The quality kept in the settings is used when the command line names none; --quality wins
// over it.
TEST(EndToEnd, TheSettingsChooseTheQualityUnlessTheCommandLineDoes)
{
    const support::ScratchFolder scratch;
    const std::string folder = scratch.Path();
    ASSERT_FALSE(folder.empty());
    std::filesystem::create_directory(folder + "/Data");
    std::filesystem::create_directory(folder + "/config");
    {
        std::ofstream settings(folder + "/config/settings.json");
        settings << "{\"quality\": \"high\", \"fullscreen\": \"no\"}\n";
    }
    const std::string common =
        "--windowed --frames 4 --no-sleep --data \"" + folder + "\" --config \"" + folder + "/config\"";
    const GameRun fromSettings = RunGame(common);
    ASSERT_EQ(fromSettings.exitCode, 0) << fromSettings.output;
    EXPECT_EQ(fromSettings.output.find("graphics quality"), std::string::npos) << fromSettings.output;
    const GameRun fromCommandLine = RunGame(common + " --quality auto");
    ASSERT_EQ(fromCommandLine.exitCode, 0) << fromCommandLine.output;
    EXPECT_NE(fromCommandLine.output.find("graphics quality auto: low"), std::string::npos) << fromCommandLine.output;
}

TEST(EndToEnd, ScreenshotOfAFrameNeverReachedFailsTheRun)
{
    const support::ScratchFolder scratch;
    const std::string folder = scratch.Path();
    ASSERT_FALSE(folder.empty());
    std::filesystem::create_directory(folder + "/Data");
    const GameRun run = RunGame("--windowed --frames 1 --no-sleep --data \"" + folder +
                                "\" --screenshot \"5:" + folder + "/late.png\"");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("late.png"), std::string::npos) << run.output;
}

TEST(EndToEnd, UnknownOptionIsNamedAndFailsTheRun)
{
    const GameRun run = RunGame("--windowed --no-such-option");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("--no-such-option"), std::string::npos) << run.output;
}

// Start-up failures end the run with the message (on standard error, since no box may block
// here) and a failing exit status, without waiting for anyone.
TEST(EndToEnd, StartUpFailuresReportTheirMessageAndFailTheRun)
{
    struct Case {
        const char* environment;
        const char* message;
    };
    const Case cases[] = {
        {"env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11", "ウィンドウ作成に失敗"},
        {"MESA_GL_VERSION_OVERRIDE=3.3", "Direct3D初期化失敗"},  // no GL 4.5 context
    };
    for (const Case& c : cases) {
        const GameRun run = RunGame("--frames 3 --no-sleep", std::string("CORVANE_NO_MESSAGE_BOX=1 ") + c.environment);
        EXPECT_EQ(run.exitCode, 1) << c.environment << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

TEST(EndToEnd, MissingDataFolderIsNamedAndFailsTheRun)
{
    const GameRun run = RunGame("--windowed --data /nonexistent-corvane-folder");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("/nonexistent-corvane-folder"), std::string::npos) << run.output;
}

TEST(EndToEnd, HelpListsTheOptionsAndSucceeds)
{
    const GameRun run = RunGame("--help");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("--screenshot"), std::string::npos) << run.output;
}
