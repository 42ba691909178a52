/*
 * Checks what the title and stage processes draw by clearing a live device's back buffer to blue,
 * running one object's sprite pass and reading the pixels back. Solid single-colour textures
 * replace the real pictures, so the colour found at a spot shows which picture covers it and a
 * blue spot means nothing was drawn there. Each test resets the scene with an empty path before
 * and after, so the game-over and clear flags start unset. The last test checks that during a
 * replay the cursor recentring moves a scripted cursor and leaves the desktop pointer alone.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyShaderHub.h"
#include "framework/graphics/RyTexture.h"
#include "framework/platform/RyCursor.h"
#include "framework/platform/RyReplayFeeder.h"
#include "framework/platform/RyScriptedCursor.h"
#include "game/core/SceneManager.h"
#include "game/process/ActionGameProcess.h"
#include "game/process/TitleGameProcess.h"
#include "tests/support/LiveDevice.h"

namespace {

using Rgb = std::array<uint8_t, 3>;

const Rgb kBlue = {0, 0, 255};  // the frame's clear colour
const Rgb kRed = {255, 0, 0};
const Rgb kGreen = {0, 255, 0};
const Rgb kYellow = {255, 255, 0};
const Rgb kWhite = {255, 255, 255};

// Builds an opaque RGBA texture of one colour. A failed Create is reported through EXPECT, but the
// texture is still returned, so the test goes on.
std::shared_ptr<RyTexture> SolidTexture(int width, int height, const Rgb& rgb)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = rgb[0];
        pixels[i + 1] = rgb[1];
        pixels[i + 2] = rgb[2];
        pixels[i + 3] = 255;
    }
    auto texture = std::make_shared<RyTexture>();
    EXPECT_TRUE(texture->Create(width, height, RyFormat::R8G8B8A8_UNORM, 1, pixels.data()));
    return texture;
}

// The processes draw straight into the back buffer here, without the scene's bloom.
class ProcessDraw : public support::LiveDeviceTest {
protected:
    void SetUp() override
    {
        LiveDeviceTest::SetUp();
        // The case loop below depends on this: loading the empty path resets the result flags
        // before each case sets them again.
        SceneManager::GetInstance().LoadScene("");
    }
    void TearDown() override { SceneManager::GetInstance().LoadScene(""); }

    // Clears to blue, runs the object's sprite pass and reads the frame back.
    void DrawFrame(GameObject& object)
    {
        RyGraphicsDevice& device = RyGraphicsDevice::GetInstance();
        RySpriteRenderer& sprite = RyShaderHub::GetInstance().sprite;
        device.ClearFrame();
        sprite.Begin(false, true);
        object.Draw2D();
        sprite.End();
        // An ASSERT inside this helper only returns from the helper, not from the test, so a
        // failed read-back leaves the earlier frame's pixels in place.
        ASSERT_TRUE(device.ReadBackBuffer(pixels));
    }

    // The pixel at (x, y) of the sprites' coordinates: origin at the centre, y up.
    Rgb At(int x, int y) const
    {
        // This assumes a 1280x720 frame. y runs from 360 at the top row down to -359, and x from
        // -640 to 639. For example, At(0, 100) reads row 260, column 640; At(-639, 359) reads row
        // 1, column 1; and At(639, -359) reads the last pixel, row 719, column 1279.
        const size_t index = (static_cast<size_t>(360 - y) * 1280 + static_cast<size_t>(640 + x)) * 4;
        return {pixels[index], pixels[index + 1], pixels[index + 2]};
    }

    std::vector<uint8_t> pixels;
};

}  // namespace

TEST_F(ProcessDraw, BothProcessesLoadTheirPicturesFromTheDataFolder)
{
    TitleGameProcess title;
    title.Deserialize(Json::Parse("{}"));
    ASSERT_TRUE(title.titleTex);
    EXPECT_EQ(title.titleTex->FilePath(), TitleGameProcess::kTitleTexture);
    ASSERT_TRUE(title.logoTex);
    EXPECT_EQ(title.logoTex->FilePath(), TitleGameProcess::kLogoTexture);
    ASSERT_TRUE(title.clickTex);
    EXPECT_EQ(title.clickTex->FilePath(), TitleGameProcess::kClickTexture);

    ActionGameProcess action;
    action.Deserialize(Json::Parse(R"({"ClickToTex":"Data/Texture/Logo/ClickToContinue.png",)"
                                   R"("ClearTex":"Data/Texture/Logo/StageClear.png"})"));
    ASSERT_TRUE(action.gameOverTex);
    EXPECT_EQ(action.gameOverTex->FilePath(), ActionGameProcess::kGameOverTexture);
    ASSERT_TRUE(action.clickTex);
    EXPECT_EQ(action.clickTex->FilePath(), "Data/Texture/Logo/ClickToContinue.png");
    ASSERT_TRUE(action.clearTex);
    EXPECT_EQ(action.clearTex->FilePath(), "Data/Texture/Logo/StageClear.png");
}

TEST_F(ProcessDraw, ActionShowsTheResultPictureAndPromptOnlyOnceThereIsAResult)
{
    SceneManager& scene = SceneManager::GetInstance();
    ActionGameProcess action;
    action.Deserialize(Json::Parse("{}"));
    action.gameOverTex = SolidTexture(200, 100, kRed);
    action.clearTex = SolidTexture(200, 100, kGreen);
    action.clickTex = SolidTexture(100, 40, kYellow);

    struct Case {
        bool over;
        bool clear;
        Rgb result;  // at the result picture's place, (0, 100)
        Rgb prompt;  // at the prompt's place, (0, -100)
    };
    // The pictures are 200 wide and centred on x = 0, so they span -100 to 100. That puts x = -95
    // inside and x = -105 outside. The prompt is 100 by 40 and sits at (0, -100). When both flags
    // are set, green is expected because the clear picture is drawn over the game-over picture.
    const Case cases[] = {
        {false, false, kBlue, kBlue},
        {true, false, kRed, kYellow},
        {false, true, kGreen, kYellow},
        {true, true, kGreen, kYellow},  // both drawn, the clear picture last
    };
    for (const Case& c : cases) {
        scene.LoadScene("");
        if (c.over) {
            scene.SetGameOver();
        }
        if (c.clear) {
            scene.SetGameClear();
        }
        // Without this Update the prompt would not have its place for the frame. With no result
        // set, the prompt stays undrawn and reads blue.
        action.Update();  // places the prompt
        DrawFrame(action);
        EXPECT_EQ(At(0, 100), c.result) << c.over << c.clear;
        EXPECT_EQ(At(-95, 100), c.result) << "the whole picture, centred";
        EXPECT_EQ(At(-105, 100), kBlue);
        EXPECT_EQ(At(0, -100), c.prompt) << c.over << c.clear;
        EXPECT_EQ(At(0, 0), kBlue);
    }

    scene.LoadScene("");
    scene.SetGameOver();
    action.gameOverTex.reset();  // a missing picture is simply not drawn
    DrawFrame(action);
    EXPECT_EQ(At(0, 100), kBlue);
    EXPECT_EQ(At(0, -100), kYellow);
}

TEST_F(ProcessDraw, TitleShowsThePictureLogoAndPrompt)
{
    TitleGameProcess title;
    title.Deserialize(Json::Parse("{}"));
    title.titleTex = SolidTexture(1280, 720, kWhite);
    title.logoTex = SolidTexture(300, 100, kRed);
    title.clickTex = SolidTexture(200, 40, kGreen);
    // Update places the prompt at its base of y = -100. The bob after one frame is well under a
    // pixel, so (0, -100) still falls inside the 40-pixel-high prompt.
    title.Update();
    DrawFrame(title);
    EXPECT_EQ(At(0, 100), kRed);
    EXPECT_EQ(At(0, -100), kGreen);
    EXPECT_EQ(At(0, 0), kWhite);
    EXPECT_EQ(At(-639, 359), kWhite) << "the title picture covers the screen";
    EXPECT_EQ(At(639, -359), kWhite);

    // With the full-screen picture gone, the blue clear colour shows through at the centre, while
    // the logo is still drawn on its own.
    title.titleTex.reset();
    DrawFrame(title);
    EXPECT_EQ(At(0, 0), kBlue);
    EXPECT_EQ(At(0, 100), kRed);
}

// During a replay the game's cursor recentring moves the replay's cursor, never the desktop's.
TEST_F(ProcessDraw, ScriptedCursorTakesTheWarpsInsteadOfTheDesktopPointer)
{
    int desktopX = 0;
    int desktopY = 0;
    // The desktop pointer is recorded before the replay starts, so the final check can prove that
    // it never moved.
    SDL_GetGlobalMouseState(&desktopX, &desktopY);

    RyReplayFeeder feeder;
    feeder.Begin(support::LiveDevice::Window());
    int windowX = 0;
    int windowY = 0;
    SDL_GetWindowPosition(support::LiveDevice::Window(), &windowX, &windowY);
    int x = 0;
    int y = 0;
    // Begin places the scripted cursor at the window's centre in desktop coordinates: the window
    // position plus (640, 360).
    RyCursor::GetPosition(x, y);
    EXPECT_EQ(x, windowX + 640);
    EXPECT_EQ(y, windowY + 360);

    // The warp takes window-relative coordinates, and it is the scripted cursor that moves, to
    // window position plus (200, 200).
    RyCursor::WarpInWindow(support::LiveDevice::Window(), 200, 200);
    RyCursor::GetPosition(x, y);
    EXPECT_EQ(x, windowX + 200);
    EXPECT_EQ(y, windowY + 200);
    RyReplayInput input;
    input.mouseX = 7;
    // The replay's mouse movement is relative to the scripted cursor: 200 + 7 gives 207.
    feeder.Feed(input);
    RyCursor::GetPosition(x, y);
    EXPECT_EQ(x, windowX + 207);

    int nowX = 0;
    int nowY = 0;
    SDL_GetGlobalMouseState(&nowX, &nowY);
    EXPECT_EQ(nowX, desktopX);
    EXPECT_EQ(nowY, desktopY);
    feeder.End();
    EXPECT_FALSE(RyScriptedCursor::IsActive());
}
