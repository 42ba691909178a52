// The title and action processes that lead from scene to scene: their settings, the click
// that moves on (once per press, not while the editor is on or the window inactive), the
// bobbing prompt, and the way on after game over and after a clear.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/audio/RyAudioSystem.h"
#include "framework/platform/RyKeyState.h"
#include "game/core/ActionPlayerInputComponent.h"
#include "tests/support/KeyEvents.h"
#include "game/core/ObjectFactory.h"
#include "game/core/SceneManager.h"
#include "game/core/TitlePlayerInputComponent.h"
#include "game/process/ActionGameProcess.h"
#include "game/process/TitleGameProcess.h"

namespace {

const char* const kStage = "Data/Json/Scene/Stage1.json";
const char* const kNext = "Data/Json/Scene/Stage2.json";

// The left mouse button as the window's events would leave it in the key table.
void SetLeftButton(bool down)
{
    if (down) {
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = SDL_BUTTON_LEFT;
        RyKeyState::GetInstance().HandleEvent(event);
    }
    RyKeyState::GetInstance().SetMouseButtons(down ? SDL_BUTTON_LMASK : 0);
}

class ProcessTest : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        setenv("ALSOFT_DRIVERS", "null", 0);
        RyAudioSystem::GetInstance().Init();
    }
    static void TearDownTestSuite() { RyAudioSystem::GetInstance().Release(); }

protected:
    void SetUp() override
    {
        RyKeyState::GetInstance().Reset();
        Scene().SetDebugMode(false);
        Settle();
        Scene().LoadScene("");
        // Every sound asked for is noted, then played from the audio system's own cache.
        RyAudioSystem::GetInstance().SetSoundLoader([this](const std::string& path) {
            played.push_back(path);
            return RyAudioSystem::GetInstance().GetSound(path);
        });
    }
    void TearDown() override
    {
        RyAudioSystem::GetInstance().StopAll();
        RyAudioSystem::GetInstance().SetSoundLoader(nullptr);
        RyKeyState::GetInstance().Reset();
        Scene().SetDebugMode(false);
        Settle();
        Scene().LoadScene("");
        support::ClearInput();
    }

    static SceneManager& Scene() { return SceneManager::GetInstance(); }

    // One frame of the game: the input as the program hands it down, then the update.
    void Step()
    {
        support::PushInput(0, windowActive);
        Scene().Update();
    }

    // Lets a pending change and its fade run out.
    void Settle()
    {
        for (int frame = 0; frame < 400 && (Scene().IsChangeRequested() || Scene().GetFadeAlpha() > 0.0f); ++frame) {
            Step();
        }
    }

    // A process made the way a scene file makes it, added to the running scene.
    template <class T>
    std::shared_ptr<T> Add(const char* className, const std::string& settings)
    {
        std::shared_ptr<T> process = std::dynamic_pointer_cast<T>(ObjectFactory::CreateObject(className));
        EXPECT_TRUE(process) << className;
        if (process) {
            process->Deserialize(Json::Parse(settings));
            Scene().AddObject(process);
        }
        return process;
    }

    // One frame with the button as given; true when it brought a change request.
    bool Frame(bool buttonDown)
    {
        SetLeftButton(buttonDown);
        const bool before = Scene().IsChangeRequested();
        Step();
        return !before && Scene().IsChangeRequested();
    }

    // The scene a pending change leads to, with the button let go first (a button still held
    // counts as a fresh press in the new scene).
    std::string Destination()
    {
        SetLeftButton(false);
        Settle();
        return Scene().GetScenePath();
    }

    int Count(const std::string& path) const
    {
        int count = 0;
        for (const std::string& entry : played) {
            count += entry == path ? 1 : 0;
        }
        return count;
    }

    bool windowActive = true;
    std::vector<std::string> played;
};

}  // namespace

TEST_F(ProcessTest, TheFactoryMakesBothProcesses)
{
    EXPECT_TRUE(std::dynamic_pointer_cast<TitleGameProcess>(ObjectFactory::CreateObject("TitleGameProcess")));
    EXPECT_TRUE(std::dynamic_pointer_cast<ActionGameProcess>(ObjectFactory::CreateObject("ActionGameProcess")));
    EXPECT_FALSE(ObjectFactory::CreateObject("titleGameProcess"));
}

TEST_F(ProcessTest, TitleSetsUpFromOnlyNextSceneAndRestartsTheMusic)
{
    ASSERT_TRUE(RyAudioSystem::GetInstance().Play(GameProcess::kSelectSound, true));
    ASSERT_EQ(RyAudioSystem::GetInstance().GetPlayList().size(), 1u);
    played.clear();

    auto title = Add<TitleGameProcess>(
        "TitleGameProcess", R"({"nextScene":"Data/Json/Scene/Stage1.json","Name":"X","Tag":3,"Pos":[1,2,3]})");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->nextScene, kStage);
    EXPECT_EQ(title->name, "GameObject") << "the base keys are not read";
    EXPECT_EQ(title->tag, 0u);
    EXPECT_EQ(title->worldMatrix, Matrix::Identity());
    EXPECT_TRUE(std::dynamic_pointer_cast<TitlePlayerInputComponent>(title->inputComponent));
    EXPECT_EQ(title->logoMatrix, Matrix::Translation(0.0f, 100.0f, 0.0f));
    EXPECT_EQ(title->clickBaseMatrix, Matrix::Translation(0.0f, -100.0f, 0.0f));

    EXPECT_EQ(played, std::vector<std::string>{TitleGameProcess::kMusic});
    EXPECT_EQ(RyAudioSystem::GetInstance().GetPlayList().size(), 1u) << "the old voice was stopped first";
}

TEST_F(ProcessTest, TitleClickAsksOnceForTheNextSceneUntilTheButtonRests)
{
    auto title = Add<TitleGameProcess>("TitleGameProcess", R"({"nextScene":"Data/Json/Scene/Nowhere.json"})");
    ASSERT_TRUE(title);
    played.clear();

    EXPECT_FALSE(Frame(false));
    EXPECT_TRUE(Frame(true)) << "a press asks for the change";
    EXPECT_EQ(title->clickLock, GameProcess::kClickLocked);
    EXPECT_EQ(Count(GameProcess::kSelectSound), 1);
    EXPECT_FALSE(Frame(true)) << "a held button is no new press";
    EXPECT_EQ(title->clickLock, GameProcess::kClickLocked);
    EXPECT_FALSE(Frame(false));  // Release
    EXPECT_EQ(title->clickLock, GameProcess::kClickLocked) << "the lock waits for the button to rest";
    EXPECT_FALSE(Frame(false));  // at rest
    EXPECT_EQ(title->clickLock, GameProcess::kClickFree);
    EXPECT_FALSE(Frame(true)) << "a change already on its way is not asked for again";
    EXPECT_EQ(Count(GameProcess::kSelectSound), 1);
    EXPECT_EQ(Destination(), "Data/Json/Scene/Nowhere.json");
}

TEST_F(ProcessTest, TitleIgnoresClicksWhileTheEditorIsOnOrTheWindowIsInactive)
{
    auto title = Add<TitleGameProcess>("TitleGameProcess", R"({"nextScene":"Data/Json/Scene/Nowhere.json"})");
    ASSERT_TRUE(title);
    played.clear();

    Scene().SetDebugMode(true);
    EXPECT_FALSE(Frame(true));
    EXPECT_FALSE(Frame(false));
    EXPECT_FALSE(Frame(false));
    Scene().SetDebugMode(false);

    windowActive = false;
    EXPECT_FALSE(Frame(true));
    EXPECT_FALSE(Frame(false));
    windowActive = true;

    EXPECT_EQ(title->clickLock, GameProcess::kClickFree);
    EXPECT_EQ(Count(GameProcess::kSelectSound), 0);
    EXPECT_TRUE(Frame(true)) << "the same kind of click counts once the editor is off";
}

TEST_F(ProcessTest, TitlePromptBobsThreePixelsEveryFrame)
{
    auto title = Add<TitleGameProcess>("TitleGameProcess", "{}");
    ASSERT_TRUE(title);
    float phase = 0.0f;
    for (int frame = 0; frame < 20; ++frame) {
        Frame(false);
        phase += 0.1f;
        EXPECT_FLOAT_EQ(title->bobPhase, phase);
        const Vector3 at = title->clickMatrix.Translation();
        EXPECT_FLOAT_EQ(at.x, 0.0f);
        EXPECT_NEAR(at.y, -100.0f + 3.0f * std::sin(phase), 1e-4f);
    }
}

TEST_F(ProcessTest, ActionProcessReadsItsKeysAndTakesThePlayersInput)
{
    auto action = Add<ActionGameProcess>(
        "ActionGameProcess",
        R"({"nextScene":"Data/Json/Scene/Stage2.json","ClickToTex":"Data/Texture/Logo/ClickToContinue.png",)"
        R"("ClearTex":"Data/Texture/Logo/StageClear.png","Name":"X"})");
    ASSERT_TRUE(action);
    EXPECT_EQ(action->nextScene, kNext);
    EXPECT_EQ(action->name, "GameObject");
    EXPECT_TRUE(std::dynamic_pointer_cast<ActionPlayerInputComponent>(action->inputComponent));
    EXPECT_EQ(action->resultMatrix, Matrix::Translation(0.0f, 100.0f, 0.0f));

    auto bare = Add<ActionGameProcess>("ActionGameProcess", "{}");
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->clickTex) << "without the keys there is no prompt or clear picture";
    EXPECT_FALSE(bare->clearTex);
    EXPECT_TRUE(bare->nextScene.empty());
}

TEST_F(ProcessTest, ActionClickLeadsToTheTitleAfterGameOverAndOnAfterClear)
{
    struct Case {
        bool over;
        bool clear;
        const char* destination;
    };
    const Case cases[] = {
        {true, false, ActionGameProcess::kTitleScene},
        {false, true, kNext},
        {true, true, ActionGameProcess::kTitleScene},  // the title is asked first, the lock stops the rest
    };
    for (const Case& c : cases) {
        Scene().LoadScene("");
        auto action = Add<ActionGameProcess>("ActionGameProcess", R"({"nextScene":"Data/Json/Scene/Stage2.json"})");
        ASSERT_TRUE(action);
        played.clear();

        // During play a click does nothing and the prompt stands still.
        EXPECT_FALSE(Frame(true));
        EXPECT_FALSE(Frame(false));
        EXPECT_FALSE(Frame(false));
        EXPECT_EQ(action->bobPhase, 0.0f);

        if (c.over) {
            Scene().SetGameOver();
        }
        if (c.clear) {
            Scene().SetGameClear();
        }
        EXPECT_FALSE(Frame(false));
        EXPECT_FLOAT_EQ(action->bobPhase, 0.1f) << "the prompt moves once a result is shown";
        EXPECT_TRUE(Frame(true));
        EXPECT_EQ(action->clickLock, GameProcess::kClickLocked);
        EXPECT_EQ(Count(GameProcess::kSelectSound), 1);
        EXPECT_EQ(Destination(), c.destination) << c.over << c.clear;
    }
}

TEST_F(ProcessTest, ActionClickLockFreesOnlyWhenTheButtonRests)
{
    auto action = Add<ActionGameProcess>("ActionGameProcess", R"({"nextScene":"Data/Json/Scene/Nowhere.json"})");
    ASSERT_TRUE(action);
    Scene().SetGameClear();
    EXPECT_TRUE(Frame(true));
    EXPECT_FALSE(Frame(true));
    EXPECT_FALSE(Frame(false));
    EXPECT_EQ(action->clickLock, GameProcess::kClickLocked) << "Release is not rest";
    EXPECT_FALSE(Frame(false));
    EXPECT_EQ(action->clickLock, GameProcess::kClickFree);
    // The stage's process asks again even with a change pending (only the title checks it):
    // the new request replaces the path.
    played.clear();
    Frame(true);
    EXPECT_EQ(action->clickLock, GameProcess::kClickLocked);
    EXPECT_EQ(Count(GameProcess::kSelectSound), 1);
}

// The new scene's process starts with the button at rest, so a button still held when the
// scene has loaded is a fresh press there.
TEST_F(ProcessTest, AButtonStillHeldAfterTheChangeIsAFreshPressInTheNewScene)
{
    auto action = Add<ActionGameProcess>("ActionGameProcess", "{}");
    ASSERT_TRUE(action);
    Scene().SetGameOver();
    EXPECT_TRUE(Frame(true));
    for (int frame = 0; frame < 200 && Scene().IsChangeRequested(); ++frame) {
        Frame(true);
    }
    ASSERT_EQ(Scene().GetScenePath(), ActionGameProcess::kTitleScene);
    // Still under the full black image, the title's request is carried out in the same frame.
    Frame(true);
    EXPECT_EQ(Scene().GetScenePath(), "Data/Json/Scene/Stage1.json")
        << "the title's first update sees the held button as a press";
}

// R after a game over asks for the stage that was lost; once asked, neither a click nor R
// asks for anything else, and R asks for nothing during play or after a click.
TEST_F(ProcessTest, ActionRetryAsksForTheLostStageOnlyAfterGameOver)
{
    const char* const kLost = "Data/Json/Scene/Lost.json";
    auto pressR = [this] {
        support::Key(SDL_SCANCODE_R, true);
        const bool before = Scene().IsChangeRequested();
        Step();
        support::Key(SDL_SCANCODE_R, false);
        Step();
        return !before && Scene().IsChangeRequested();
    };
    struct Case {
        bool clickFirst;
        const char* destination;
    };
    for (const Case& c : {Case{false, kLost}, Case{true, ActionGameProcess::kTitleScene}}) {
        Scene().LoadScene(kLost);  // no such file: an empty scene under that path
        auto action = Add<ActionGameProcess>("ActionGameProcess", R"({"nextScene":"Data/Json/Scene/Stage2.json"})");
        ASSERT_TRUE(action);
        played.clear();
        EXPECT_FALSE(pressR()) << "nothing to retry during play";
        Scene().SetGameClear();
        EXPECT_FALSE(pressR()) << "nor after a clear";
        Scene().LoadScene(kLost);
        action = Add<ActionGameProcess>("ActionGameProcess", "{}");
        Scene().SetGameOver();
        // What follows the first request must not replace it (the sound counts the requests).
        if (c.clickFirst) {
            EXPECT_TRUE(Frame(true));
            pressR();
        } else {
            EXPECT_TRUE(pressR());
            EXPECT_TRUE(action->retrying);
            Frame(true);
            Frame(false);
            Frame(false);
            Frame(true);
            pressR();
        }
        EXPECT_EQ(Count(GameProcess::kSelectSound), 1);
        EXPECT_EQ(Destination(), c.destination) << c.clickFirst;
    }
}
