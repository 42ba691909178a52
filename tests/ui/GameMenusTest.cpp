#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "framework/platform/RyGamepad.h"
#include "framework/platform/RyInputSnapshot.h"
#include "framework/platform/RyKeyCodes.h"
#include "game/core/GameHost.h"
#include "game/core/SceneManager.h"
#include "game/ui/GameMenus.h"

// The menus' rules for pausing, with frames of input as the program hands them down (no
// ImGui frame is open, so no window is built: the keys and buttons alone are at work).
namespace {

const char* const kStage = "no-such-stage.json";  // an empty scene that is not the title

struct Frame {
    bool active = true;
    int key = 0;      // pressed this frame
    int padKey = -1;  // pad button pressed this frame
};

class GameMenusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GameHost::GetInstance().SetEndRequest([this] { ended = true; });
        GameMenus::GetInstance().Reset();
    }
    void TearDown() override
    {
        GameMenus::GetInstance().Reset();
        GameHost::GetInstance().SetEndRequest(nullptr);
        GameHost::GetInstance().SetInput(RyInputSnapshot());
        SceneManager::GetInstance().LoadScene("");
    }

    // One frame: the menus, then the scene's update, as the program runs them.
    static void Run(const Frame& frame)
    {
        RyInputSnapshot input;
        input.windowActive = frame.active;
        if (frame.key != 0) {
            input.keys[frame.key] = RyKey::DownBit | RyKey::PressedBit;
        }
        if (frame.padKey >= 0) {
            input.padButtons[frame.padKey] = RyKey::DownBit | RyKey::PressedBit;
        }
        GameHost::GetInstance().SetInput(input);
        GameMenus::GetInstance().Update();
        SceneManager::GetInstance().Update();
    }
    static bool Paused() { return SceneManager::GetInstance().IsPaused(); }

    bool ended = false;
};

}  // namespace

TEST_F(GameMenusTest, LosingTheWindowPausesOnlyWhilePlayingAStage)
{
    struct Case {
        const char* what;
        const char* scene;
        bool gameOver;
        bool startsActive;
        bool pauses;
    };
    const Case cases[] = {
        {"playing a stage", kStage, false, true, true},
        {"on the title", SceneManager::kTitleScenePath, false, true, false},
        {"on a result picture", kStage, true, true, false},
        {"never had the window", kStage, false, false, false},
    };
    for (const Case& c : cases) {
        GameMenus::GetInstance().Reset();
        SceneManager::GetInstance().LoadScene(c.scene);
        if (c.gameOver) {
            SceneManager::GetInstance().SetGameOver();
        }
        Run({c.startsActive});
        EXPECT_FALSE(Paused()) << c.what;
        Run({false});
        EXPECT_EQ(Paused(), c.pauses) << c.what;
        EXPECT_EQ(GameMenus::GetInstance().Current() == GameMenus::Screen::Pause, c.pauses) << c.what;
        Run({true});
        EXPECT_EQ(Paused(), c.pauses) << c.what << ": getting the window back does not resume";
    }
}

TEST_F(GameMenusTest, PAndStartPauseAStageAndPStartOrBResume)
{
    SceneManager::GetInstance().LoadScene(kStage);
    struct Step {
        Frame frame;
        bool paused;
    };
    const Step steps[] = {
        {{true, 'P'}, true},
        {{true}, true},
        {{true, 'P'}, false},
        {{true, 0, RyPad::Start}, true},
        {{true}, true},
        {{true, 0, RyPad::Start}, false},
        {{true, 'P'}, true},
        {{true, 0, RyPad::B}, false},
        {{true, 0, RyPad::B}, false},  // B alone does not pause
    };
    int index = 0;
    for (const Step& step : steps) {
        Run(step.frame);
        EXPECT_EQ(Paused(), step.paused) << "step " << index;
        EXPECT_EQ(GameHost::GetInstance().IsInputTakenByMenu(), step.paused) << "step " << index;
        ++index;
    }

    SceneManager::GetInstance().LoadScene(SceneManager::kTitleScenePath);
    Run({true, 'P'});
    Run({true, 0, RyPad::Start});
    EXPECT_FALSE(Paused()) << "the title does not pause";
}

TEST_F(GameMenusTest, WhilePausedTheSceneStandsStillButEscapeStillEnds)
{
    SceneManager::GetInstance().LoadScene(kStage);
    SceneManager::GetInstance().ChangeScene(kStage);  // a fade under way
    Run({});
    const float fade = SceneManager::GetInstance().GetFadeAlpha();
    EXPECT_GT(fade, 0.0f);
    Run({true, 'P'});
    for (int i = 0; i < 30; ++i) {
        Run({});
    }
    EXPECT_EQ(SceneManager::GetInstance().GetFadeAlpha(), fade) << "the fade waits";
    EXPECT_FALSE(ended);
    Run({true, RyKey::Escape});
    EXPECT_TRUE(ended) << "Escape ends the game even while paused";
}

TEST_F(GameMenusTest, OptionsOpenOverThePausedStageOrTheTitleAndBackLeadsOneScreenUp)
{
    using Screen = GameMenus::Screen;
    struct Step {
        Frame frame;
        Screen screen;
        bool paused;
    };
    struct Case {
        const char* scene;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {kStage,
         {
             {{true, 'O'}, Screen::Options, true},  // O pauses the stage and opens the options
             {{true}, Screen::Options, true},
             {{true, 0, RyPad::B}, Screen::Pause, true},  // B: back to the pause menu
             {{true, 0, RyPad::Back}, Screen::Options, true},
             {{true, 'O'}, Screen::Pause, true},          // O closes them again
             {{true, 0, RyPad::B}, Screen::None, false},  // B on the pause menu resumes
             {{true, 0, RyPad::Back}, Screen::Options, true},
             {{true, 'P'}, Screen::None, false},  // P resumes from any screen of the pause
         }},
        {SceneManager::kTitleScenePath,
         {
             {{true, 'O'}, Screen::Options, false},  // over the title, which is not paused
             {{false}, Screen::Options, false},
             {{true, 'P'}, Screen::Options, false},  // there is no pause to end
             {{true, 0, RyPad::B}, Screen::None, false},
             {{true, 0, RyPad::Back}, Screen::Options, false},
             {{true, 'O'}, Screen::None, false},
         }},
    };
    for (const Case& c : cases) {
        GameMenus::GetInstance().Reset();
        SceneManager::GetInstance().LoadScene(c.scene);
        int index = 0;
        for (const Step& step : c.steps) {
            Run(step.frame);
            EXPECT_EQ(GameMenus::GetInstance().Current(), step.screen) << c.scene << " step " << index;
            EXPECT_EQ(Paused(), step.paused) << c.scene << " step " << index;
            EXPECT_EQ(GameHost::GetInstance().IsInputTakenByMenu(), step.screen != Screen::None)
                << c.scene << " step " << index;
            ++index;
        }
    }
}
