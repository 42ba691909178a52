/*
 * Runs the built program with a settings file in a scratch config folder, then checks its
 * screenshots and the settings it writes back. The first test gives the window shapes other than
 * 16:9 and checks the black bars and the frame's edges. The second switches to full screen with
 * F11 from a replay script and back again, and checks the picture size and what the settings keep.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/GameRun.h"
#include "tests/support/Picture.h"
#include "tests/support/ScratchFolder.h"

// The display through the real program: the window as the settings leave it, the frame
// letterboxed into it, and the full-screen key. The tests' X screen is 1280 x 720.
namespace {

// Parsed without exceptions, so an unreadable or malformed file gives a discarded JSON value
// instead of throwing.
nlohmann::json ReadSettings(const support::ScratchFolder& folder)
{
    std::ifstream file(folder.File("settings.json"));
    std::stringstream text;
    text << file.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

// Only red, green and blue are compared; alpha is ignored.
bool Black(const support::Picture& picture, int x, int y)
{
    const unsigned char* pixel = picture.At(x, y);
    return pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 0;
}

// Whether any pixel of the row, from x0 to x1 (exclusive), is not black.
bool RowHasPicture(const support::Picture& picture, int y, int x0, int x1)
{
    for (int x = x0; x < x1; ++x) {
        if (!Black(picture, x, y)) {
            return true;
        }
    }
    return false;
}

}  // namespace

TEST(Display, TheFrameIsLetterboxedIntoAWindowOfAnotherShape)
{
    struct Case {
        const char* what;
        int windowWidth, windowHeight;
        int x, y, width, height;  // where the frame must land
    };
    // The frame keeps 16:9 at the largest size that fits, centred. A 600-high window gives 600 *
    // 16 / 9 = 1066.7, rounded to 1067 wide, and (1200 - 1067) / 2 = 66.5, taken as 66. A
    // 1000-wide window gives 562.5, rounded to 563 high, and (700 - 563) / 2 = 68.5, taken as 68.
    const Case cases[] = {
        {"wider than 16:9: bars left and right", 1200, 600, 66, 0, 1067, 600},
        {"taller than 16:9: bars above and below", 1000, 700, 0, 68, 1000, 563},
    };
    for (const Case& c : cases) {
        support::ScratchFolder scratch;
        scratch.Write("settings.json", "{\"windowWidth\": " + std::to_string(c.windowWidth) +
                                           ", \"windowHeight\": " + std::to_string(c.windowHeight) + "}");
        const std::string shot = scratch.File("shot.png");
        // The screenshot is taken at frame 3, the last of four; --config points the run at the
        // scratch settings.
        const support::GameRun run = support::RunGame("--windowed --no-sleep --no-draw --frames 4 --screenshot 3:\"" +
                                                      shot + "\" --config \"" + scratch.Path() + "\"");
        ASSERT_EQ(run.exitCode, 0) << c.what << "\n" << run.output;
        support::Picture picture;
        ASSERT_TRUE(picture.Load(shot)) << c.what;
        // The picture is the whole window with its bars, so its size is the window's.
        ASSERT_EQ(picture.width, c.windowWidth) << c.what;
        ASSERT_EQ(picture.height, c.windowHeight) << c.what;
        // The bars are black from the window's edge to the frame's; the title fills the frame
        // to its edges.
        for (int y = 0; y < c.windowHeight; y += 7) {
            for (int x = 0; x < c.windowWidth; x += 7) {
                const bool inFrame = x >= c.x && x < c.x + c.width && y >= c.y && y < c.y + c.height;
                if (!inFrame) {
                    ASSERT_TRUE(Black(picture, x, y)) << c.what << ": bar pixel " << x << "," << y;
                }
            }
        }
        // One row in from the top and bottom edges, the four pixels nearest the frame's sides must
        // not all be black, so a frame shifted or shrunk by a few pixels fails.
        EXPECT_TRUE(RowHasPicture(picture, c.y + 1, c.x, c.x + 4)) << c.what << ": the frame's top left edge";
        EXPECT_TRUE(RowHasPicture(picture, c.y + c.height - 2, c.x + c.width - 4, c.x + c.width))
            << c.what << ": the frame's bottom right edge";
    }
}

TEST(Display, F11SwitchesToFullScreenAndBackAndTheChoiceIsKept)
{
    struct Case {
        const char* fullscreen;      // in the settings before the run
        const char* afterOneSwitch;  // in the settings after F11 once
    };
    // With "ask" stored, the switch still goes full screen but leaves the setting as "ask"; with
    // "no", it stores "yes".
    const Case cases[] = {{"no", "yes"}, {"ask", "ask"}};
    for (const Case& c : cases) {
        support::ScratchFolder scratch;
        scratch.Write("settings.json", std::string("{\"fullscreen\": \"") + c.fullscreen +
                                           "\", \"windowWidth\": 800, \"windowHeight\": 450, \"mine\": [1]}");
        const std::string script = scratch.Write("f11.replay", "3 F11\n");
        const std::string full = scratch.File("full.png");
        const std::string config = " --config \"" + scratch.Path() + "\"";
        // F11 is scripted at frame 3 and the screenshot taken at frame 8, after the switch.
        support::GameRun run = support::RunGame("--windowed --no-sleep --no-draw --frames 10 --replay \"" + script +
                                                "\" --screenshot 8:\"" + full + "\"" + config);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        support::Picture picture;
        ASSERT_TRUE(picture.Load(full));
        // A full-screen picture has the screen's size, not the 800 x 450 window's.
        EXPECT_EQ(picture.width, 1280) << c.fullscreen << ": the whole screen";
        EXPECT_EQ(picture.height, 720) << c.fullscreen;
        nlohmann::json saved = ReadSettings(scratch);
        EXPECT_EQ(saved.value("fullscreen", ""), c.afterOneSwitch) << c.fullscreen;
        EXPECT_EQ(saved.value("windowWidth", 0), 800) << "the window's size is not the full screen's";
        EXPECT_EQ(saved["mine"], nlohmann::json::array({1})) << "keys the game does not know are kept";

        // Back to the window it was.
        scratch.Write("settings.json", std::string("{\"fullscreen\": \"") + c.fullscreen +
                                           "\", \"windowWidth\": 800, \"windowHeight\": 450}");
        // A second F11 at frame 12 switches back; the screenshot at frame 18 must show the 800 x
        // 450 window, and the setting must be as it was before the run.
        const std::string twice = scratch.Write("f11twice.replay", "3 F11\n12 F11\n");
        const std::string windowed = scratch.File("window.png");
        run = support::RunGame("--windowed --no-sleep --no-draw --frames 20 --replay \"" + twice +
                               "\" --screenshot 18:\"" + windowed + "\"" + config);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        ASSERT_TRUE(picture.Load(windowed));
        EXPECT_EQ(picture.width, 800) << c.fullscreen;
        EXPECT_EQ(picture.height, 450) << c.fullscreen;
        EXPECT_EQ(ReadSettings(scratch).value("fullscreen", ""), c.fullscreen) << "switched twice";
    }
}
