#include <gtest/gtest.h>

#include <stb/stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

// Runs the real program the way a player or a script would.
namespace
{
struct RunResult
{
    int exitCode = -1;
    std::string output;  // standard output and standard error together
};

RunResult RunGame(const std::string& arguments, const std::string& environment = "")
{
    const std::string command =
        environment + " \"" + std::string(CORVANE_BINARY_DIR) + "/corvane\" " + arguments + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
    {
        return result;
    }
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr)
    {
        result.output += buffer.data();
    }
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// A fresh folder for the run: the game writes its editor settings into its working folder.
std::string MakeTempFolder()
{
    char pattern[] = "/tmp/corvane-e2e-XXXXXX";
    const char* folder = mkdtemp(pattern);
    return folder != nullptr ? folder : "";
}
}

// Without a data folder the scene is empty: its black replaces the blue clear of the frame.
TEST(EndToEnd, ThreeWindowedFramesOfAnEmptySceneGiveABlackPicture)
{
    const std::string folder = MakeTempFolder();
    ASSERT_FALSE(folder.empty());
    const std::string picture = folder + "/out.png";
    const RunResult run =
        RunGame("--windowed --frames 3 --no-sleep --data \"" + folder + "\" --screenshot \"2:" + picture + "\"");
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
    std::remove(picture.c_str());
    std::remove((folder + "/imgui.ini").c_str());
    rmdir(folder.c_str());
}

TEST(EndToEnd, ScreenshotOfAFrameNeverReachedFailsTheRun)
{
    const std::string folder = MakeTempFolder();
    ASSERT_FALSE(folder.empty());
    const RunResult run =
        RunGame("--windowed --frames 1 --no-sleep --data \"" + folder + "\" --screenshot \"5:" + folder + "/late.png\"");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("late.png"), std::string::npos) << run.output;
    std::remove((folder + "/imgui.ini").c_str());
    rmdir(folder.c_str());
}

TEST(EndToEnd, UnknownOptionIsNamedAndFailsTheRun)
{
    const RunResult run = RunGame("--windowed --no-such-option");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("--no-such-option"), std::string::npos) << run.output;
}

// Start-up failures end the run with the message (on standard error, since no box may block
// here) and a failing exit status, without waiting for anyone.
TEST(EndToEnd, StartUpFailuresReportTheirMessageAndFailTheRun)
{
    struct Case
    {
        const char* environment;
        const char* message;
    };
    const Case cases[] = {
        {"env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11", "ウィンドウ作成に失敗"},
        {"MESA_GL_VERSION_OVERRIDE=3.3", "Direct3D初期化失敗"},  // no GL 4.5 context
    };
    for (const Case& c : cases)
    {
        const RunResult run = RunGame("--frames 3 --no-sleep", std::string("CORVANE_NO_MESSAGE_BOX=1 ") + c.environment);
        EXPECT_EQ(run.exitCode, 1) << c.environment << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

TEST(EndToEnd, MissingDataFolderIsNamedAndFailsTheRun)
{
    const RunResult run = RunGame("--windowed --data /nonexistent-corvane-folder");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("/nonexistent-corvane-folder"), std::string::npos) << run.output;
}

TEST(EndToEnd, HelpListsTheOptionsAndSucceeds)
{
    const RunResult run = RunGame("--help");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("--screenshot"), std::string::npos) << run.output;
}
