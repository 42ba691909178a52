/*
 * Checks the application singleton through its public calls: the full-screen question answered by
 * a replaced show function, the starting values, and short game loops that end on Escape, keep a
 * settled window size and switch to full screen on Alt+Enter. Every test here shares the one
 * Application instance in the same process. Each test therefore puts back what it changes (end
 * flag, key state, preset answer, frame input source) before the next one runs. Scripted runs call
 * SetOptions, then PrepareScriptedRun, then GameLoop, in that order.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "app/GameWindow.h"
#include "framework/platform/RyKeyState.h"
#include "framework/platform/RyMessageBox.h"
#include "tests/support/ScratchFolder.h"

namespace {
// Each test gets its own SDL video subsystem and a real 1280 x 720 window, so the box's parent can
// be compared with a live window handle.
class FullscreenQuestionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_TRUE(window.Create(1280, 720, "Corvane", "Window")) << SDL_GetError();
    }
    void TearDown() override
    {
        // Clearing the show function and the preset answer leaves later tests with the ordinary
        // message box, not the last case's lambda.
        RyMessageBox::SetShowFunction(nullptr);
        RyMessageBox::ClearPresetAnswer();
        window.Release();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    GameWindow window;
};
}  // namespace

// Only a clicked Yes gives full screen; No (the default), closing the box and a box that
// could not be shown all keep the window.
TEST_F(FullscreenQuestionTest, OnlyYesGivesFullScreen)
{
    // result is what the show call returns (0 shown, -1 could not be shown) and buttonId the
    // button it reports; -1 as the button is the box closed without a choice.
    struct Case {
        int result;
        int buttonId;
        bool fullscreen;
    };
    const Case cases[] = {
        {0, RyMessageBox::kYesButton, true},
        {0, RyMessageBox::kNoButton, false},
        {0, -1, false},
        {-1, -1, false},
    };
    for (const Case& c : cases) {
        SDL_Window* parent = nullptr;
        std::string caption;
        std::string text;
        // A new lambda is installed for each case, so it answers with that case's values and
        // records the parent, caption and text the box was given.
        RyMessageBox::SetShowFunction([&](const SDL_MessageBoxData& data, int& buttonId) {
            parent = data.window;
            caption = data.title;
            text = data.message;
            buttonId = c.buttonId;
            return c.result;
        });
        EXPECT_EQ(Application::AskFullscreen(window), c.fullscreen) << c.result << " " << c.buttonId;
        EXPECT_EQ(parent, window.GetHwnd());  // owned by the game window
        EXPECT_EQ(caption, "確認");
        EXPECT_EQ(text, "フルスクリーンにしますか？");
    }
}

TEST_F(FullscreenQuestionTest, WindowedAndFullscreenOptionsAnswerWithoutABox)
{
    // Counting the calls shows that the Windowed and Fullscreen modes decide without a box;
    // answering Yes would also turn the Windowed result to true if a box were shown.
    int shown = 0;
    RyMessageBox::SetShowFunction([&](const SDL_MessageBoxData&, int& buttonId) {
        ++shown;
        buttonId = RyMessageBox::kYesButton;
        return 0;
    });
    CommandLineOptions options;
    options.screenMode = CommandLineOptions::ScreenMode::Windowed;
    // SetOptions changes the shared instance, so the screen mode set here stays until a later test
    // sets its own.
    Application::GetInstance().SetOptions(options);
    EXPECT_FALSE(Application::AskFullscreen(window));
    options.screenMode = CommandLineOptions::ScreenMode::Fullscreen;
    Application::GetInstance().SetOptions(options);
    EXPECT_TRUE(Application::AskFullscreen(window));
    EXPECT_EQ(shown, 0);
    // Ask is the only mode that consults the box, and here it takes the Yes the lambda gives.
    options.screenMode = CommandLineOptions::ScreenMode::Ask;
    Application::GetInstance().SetOptions(options);
    EXPECT_TRUE(Application::AskFullscreen(window));
    EXPECT_EQ(shown, 1);
}

TEST(Application, StartsWithTheDocumentedDefaults)
{
    Application& application = Application::GetInstance();
    EXPECT_EQ(&application, &Application::GetInstance());
    // 60 frames a second is the limit before any option changes it, and no rate has been measured
    // yet.
    EXPECT_EQ(application.GetFpsLimit(), 60);
    EXPECT_EQ(application.GetMeasuredFps(), 0);
    EXPECT_FALSE(application.GetEndFlag());
    application.SetEndFlag(true);
    EXPECT_TRUE(application.GetEndFlag());
    // Puts the flag back, since the GameLoop tests below start from the same instance.
    application.SetEndFlag(false);
}

// Escape ends the game after the frame in which it is seen: that frame is still drawn and
// presented, the next one never starts.
TEST(GameLoop, EscapeEndsTheLoopAfterTheFrameInProgress)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // The Escape press is queued before the loop starts, so the loop meets it in its first frame;
    // one frame is run, then the loop stops.
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    event.key.keysym.sym = SDLK_ESCAPE;
    ASSERT_EQ(SDL_PushEvent(&event), 1);

    CommandLineOptions options;
    options.screenMode = CommandLineOptions::ScreenMode::Windowed;
    // The limit of 50 frames only bounds the run should Escape not stop it.
    options.frameLimit = 50;
    options.noSleep = true;
    Application& application = Application::GetInstance();
    application.SetOptions(options);
    application.SetEndFlag(false);
    application.GameLoop();
    EXPECT_EQ(application.ExitCode(), 0);
    EXPECT_EQ(application.FramesRun(), 1);
    EXPECT_TRUE(application.GetEndFlag());
    EXPECT_EQ(application.GetWindow().GetHwnd(), nullptr);  // shut down

    application.SetEndFlag(false);
    // Escape went through SDL's key events, so the key state is cleared for later tests that read
    // the keyboard.
    RyKeyState::GetInstance().Reset();
    RyMessageBox::ClearPresetAnswer();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A size the player gives the window is kept in the settings once it has stayed for half a
// second (a drag resizes it many times a second), and the next start opens the window so.
TEST(GameLoop, TheWindowsSizeIsKeptOnceItHasSettled)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    support::ScratchFolder scratch;
    // The extra key "mine" is checked at the end, to show that saving keeps keys it does not
    // write.
    scratch.Write("settings.json", R"({"windowWidth": 1280, "windowHeight": 720, "mine": true})");
    // Rereads the file on each call; a missing width reads as 0.
    auto savedWidth = [&scratch] {
        std::ifstream file(scratch.File("settings.json"));
        return nlohmann::json::parse(file, nullptr, false).value("windowWidth", 0);
    };

    CommandLineOptions options;
    options.screenMode = CommandLineOptions::ScreenMode::Windowed;
    options.frameLimit = 60;
    options.noSleep = true;
    options.noDraw = true;
    options.configDirectory = scratch.Path();
    Application& application = Application::GetInstance();
    int widthSoonAfter = 0;
    int openedWidth = 0;
    // Called once per frame with the frame number. Frame 0 records the opening width, frame 5
    // resizes as a drag would, and frame 20 reads the file fifteen frames after the resize. The
    // empty RyReplayInput gives no input.
    application.SetFrameInputSource([&](int frame) {
        SDL_Window* window = application.GetWindow().GetHwnd();
        if (frame == 0) {
            SDL_GetWindowSize(window, &openedWidth, nullptr);
        } else if (frame == 5) {
            SDL_SetWindowSize(window, 1000, 600);
        } else if (frame == 20) {
            widthSoonAfter = savedWidth();
        }
        return RyReplayInput();
    });
    std::string error;
    application.SetOptions(options);
    ASSERT_TRUE(application.PrepareScriptedRun(error)) << error;
    application.SetEndFlag(false);
    application.GameLoop();
    EXPECT_EQ(application.ExitCode(), 0);
    EXPECT_EQ(openedWidth, 1280);
    EXPECT_EQ(widthSoonAfter, 1280) << "not while the size may still change";
    // By the end of the 60 frames the 1000 has stayed long enough to be written.
    EXPECT_EQ(savedWidth(), 1000);

    // The next start opens the window at the kept size.
    application.SetFrameInputSource([&](int frame) {
        if (frame == 0) {
            SDL_GetWindowSize(application.GetWindow().GetHwnd(), &openedWidth, nullptr);
        }
        return RyReplayInput();
    });
    // Two frames are enough, since only frame 0's opening size is looked at.
    options.frameLimit = 2;
    application.SetOptions(options);
    ASSERT_TRUE(application.PrepareScriptedRun(error)) << error;
    application.SetEndFlag(false);
    // Reset so that the 1000 can only come from this run's frame 0.
    openedWidth = 0;
    application.GameLoop();
    EXPECT_EQ(openedWidth, 1000);
    std::ifstream file(scratch.File("settings.json"));
    const nlohmann::json saved = nlohmann::json::parse(file, nullptr, false);
    EXPECT_EQ(saved.value("windowHeight", 0), 600);
    EXPECT_EQ(saved.value("mine", false), true) << "keys the game does not know are kept";

    // Removes the frame source and prepares once more, so later runs start without the scripted
    // input.
    application.SetFrameInputSource(nullptr);
    ASSERT_TRUE(application.PrepareScriptedRun(error)) << error;
    application.SetEndFlag(false);
    RyMessageBox::ClearPresetAnswer();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Alt+Enter, pressed on the real keyboard (SDL's key events), switches to full screen as F11
// does; with the question switched off the choice is kept.
TEST(GameLoop, AltEnterSwitchesToFullScreen)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    support::ScratchFolder scratch;
    scratch.Write("settings.json", R"({"fullscreen": "no", "windowWidth": 800, "windowHeight": 450})");
    // Left Alt is queued before Return, so Alt is already down when Return arrives, as with a real
    // Alt+Enter.
    for (const SDL_Scancode key : {SDL_SCANCODE_LALT, SDL_SCANCODE_RETURN}) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.scancode = key;
        event.key.keysym.sym = SDL_GetKeyFromScancode(key);
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    CommandLineOptions options;
    options.screenMode = CommandLineOptions::ScreenMode::Ask;  // the settings answer
    options.frameLimit = 3;
    options.noSleep = true;
    options.noDraw = true;
    options.configDirectory = scratch.Path();
    Application& application = Application::GetInstance();
    application.SetOptions(options);
    std::string error;
    ASSERT_TRUE(application.PrepareScriptedRun(error)) << error;
    application.SetEndFlag(false);
    application.GameLoop();
    EXPECT_EQ(application.ExitCode(), 0);
    std::ifstream file(scratch.File("settings.json"));
    const nlohmann::json saved = nlohmann::json::parse(file, nullptr, false);
    // Starting from "no", one switch stores "yes"; the width stays 800 because it is the window's
    // size, not the screen's.
    EXPECT_EQ(saved.value("fullscreen", ""), "yes");
    EXPECT_EQ(saved.value("windowWidth", 0), 800);

    application.SetEndFlag(false);
    RyKeyState::GetInstance().Reset();
    RyMessageBox::ClearPresetAnswer();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
