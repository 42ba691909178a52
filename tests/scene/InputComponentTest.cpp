/*
 * Tests for the input components, driven through shared input singletons rather than real devices.
 * Key and LeftButton set the key table and PushInput closes a frame with a wheel amount and
 * whether the window is active. Each Update then reads that frame, so a test always pushes before
 * it updates. The base InputComponent ignores everything. ActionPlayerInputComponent turns keys
 * into movement on axis 0, buttons into Press, Hold and Release flags, the wheel into a value and
 * cursor motion into axis 1. TitlePlayerInputComponent reads only the left button.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "framework/platform/RyCursor.h"
#include "framework/platform/RyKeyCodes.h"
#include "framework/platform/RyKeyState.h"
#include "game/core/ActionPlayerInputComponent.h"
#include "game/core/GameHost.h"
#include "game/core/GameObject.h"
#include "game/core/SceneManager.h"
#include "game/core/TitlePlayerInputComponent.h"
#include "tests/support/KeyEvents.h"

namespace {

using support::ClearInput;
using support::Key;
using support::LeftButton;
using support::PushInput;

// No window and no focus unless a test gives them; the key table starts empty. Each frame
// the components read the input pushed before it, as the game's loop pushes it.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // Runs before and after every test because the key table, host window, pushed input and debug
    // mode are process-wide singletons; without it a held key or an editor flag from one test
    // would carry into the next.
    static void Reset()
    {
        RyKeyState::GetInstance().Reset();
        GameHost::GetInstance().SetWindow(nullptr);
        ClearInput();
        SceneManager::GetInstance().SetDebugMode(false);
    }

    GameObject owner;
};

}  // namespace

TEST_F(InputTest, BaseComponentReadsNothing)
{
    // The bare base component: with keys held, a wheel turn and an active window, every axis and
    // button still reads zero after Update.
    InputComponent input(&owner);
    Key(SDL_SCANCODE_W, true);
    Key(SDL_SCANCODE_SPACE, true);
    PushInput(120, true);
    input.Update();
    EXPECT_EQ(input.GetAxis(0), Vector2());
    EXPECT_EQ(input.GetButton(0), 0);
    EXPECT_EQ(input.GetButton(6), 0);
    EXPECT_EQ(input.GetAxis(2), Vector2());
}

TEST_F(InputTest, LaterMovementKeysWin)
{
    ActionPlayerInputComponent input(&owner);
    struct Case {
        std::vector<SDL_Scancode> keys;
        Vector2 axis;
    };
    // Within one axis the key pressed later wins, so W then S gives y = -1 instead of cancelling
    // to 0; keys on different axes combine, so A then W gives (-1, 1).
    const Case cases[] = {
        {{}, Vector2(0, 0)},
        {{SDL_SCANCODE_W}, Vector2(0, 1)},
        {{SDL_SCANCODE_W, SDL_SCANCODE_S}, Vector2(0, -1)},
        {{SDL_SCANCODE_A, SDL_SCANCODE_D}, Vector2(1, 0)},
        {{SDL_SCANCODE_A, SDL_SCANCODE_W}, Vector2(-1, 1)},
    };
    for (const Case& c : cases) {
        // A key stays down in the table until released, so each case starts from an empty table.
        RyKeyState::GetInstance().Reset();
        for (SDL_Scancode key : c.keys) {
            Key(key, true);
        }
        PushInput();
        input.Update();
        EXPECT_EQ(input.GetAxis(0), c.axis) << c.keys.size() << " keys";
    }
}

TEST_F(InputTest, ButtonsGoThroughPressHoldRelease)
{
    ActionPlayerInputComponent input(&owner);
    using I = InputComponent;
    // Frame by frame: whether Space is held, and the state expected after the update.
    const struct {
        bool down;
        int32_t state;
    } frames[] = {
        {true, I::Press | I::Hold},
        {true, I::Hold},
        {true, I::Hold},
        {false, I::Release},
        {false, 0},
        {true, I::Press | I::Hold},
        {false, I::Release},
        // Pressed again right after the release: a clean press, no stale Release.
        {true, I::Press | I::Hold},
        {true, I::Hold},
    };
    int frame = 0;
    for (const auto& f : frames) {
        // Space is set each frame whether down or up, so only the table decides the expected
        // state.
        Key(SDL_SCANCODE_SPACE, f.down);
        PushInput();
        input.Update();
        EXPECT_EQ(input.GetButton(0), f.state) << "frame " << frame;
        ++frame;
    }
}

TEST_F(InputTest, ATapBetweenFramesCountsForButtonsButNotForMovement)
{
    ActionPlayerInputComponent input(&owner);
    // Space and W go down and up again before the frame is pushed; C and the left button stay
    // down.
    Key(SDL_SCANCODE_SPACE, true);
    Key(SDL_SCANCODE_SPACE, false);
    Key(SDL_SCANCODE_W, true);
    Key(SDL_SCANCODE_W, false);
    Key(SDL_SCANCODE_C, true);
    LeftButton(true);
    PushInput();
    input.Update();
    // Space is button 0, the left mouse button is button 1 and C is button 2; a tap that ended
    // before the frame still counts as Press | Hold, while the movement axis only sees keys still
    // down when the frame is read.
    EXPECT_EQ(input.GetButton(0), InputComponent::Press | InputComponent::Hold);
    EXPECT_EQ(input.GetButton(2), InputComponent::Press | InputComponent::Hold);
    EXPECT_EQ(input.GetButton(1), InputComponent::Press | InputComponent::Hold);
    EXPECT_EQ(input.GetButton(5), 0);
    EXPECT_EQ(input.GetAxis(0), Vector2());
    // Next frame: the tapped Space now reports Release, while C, still down, reports only Hold.
    PushInput();
    input.Update();
    EXPECT_EQ(input.GetButton(0), InputComponent::Release) << "the tap was seen once";
    EXPECT_EQ(input.GetButton(2), InputComponent::Hold);
}

TEST_F(InputTest, WheelCountsOnlyInTheFrameItMoved)
{
    ActionPlayerInputComponent input(&owner);
    // The wheel value is the pushed amount divided by 100: 120 gives 1.2 and -240 gives -2.4; a
    // push of 0 clears it instead of keeping the last turn.
    PushInput(120);
    input.Update();
    EXPECT_FLOAT_EQ(input.GetWheel(), 1.2f);
    PushInput(-240);
    input.Update();
    EXPECT_FLOAT_EQ(input.GetWheel(), -2.4f);
    PushInput(0);
    input.Update();
    EXPECT_EQ(input.GetWheel(), 0.0f);
}

TEST_F(InputTest, TitleReadsTheLeftButtonOnlyWhileTheWindowIsActive)
{
    TitlePlayerInputComponent input(&owner);
    LeftButton(true);
    Key(SDL_SCANCODE_SPACE, true);
    Key(SDL_SCANCODE_W, true);
    // The window is inactive here, so the held left button is ignored.
    PushInput(0, false);
    input.Update();
    EXPECT_EQ(input.GetButton(1), 0);

    PushInput(0, true);
    input.Update();
    EXPECT_EQ(input.GetButton(1), InputComponent::Press | InputComponent::Hold);
    PushInput(0, true);
    input.Update();
    EXPECT_EQ(input.GetButton(1), InputComponent::Hold);
    // Space and W are held as well, but the title component reads neither.
    EXPECT_EQ(input.GetButton(0), 0);
    EXPECT_EQ(input.GetAxis(0), Vector2());

    PushInput(0, false);
    input.Update();
    EXPECT_EQ(input.GetButton(1), 0) << "leaving the window drops the button";
}

// The cursor needs a real window to be brought back to.
TEST_F(InputTest, CursorIsHeldAtTheHomePointAndHiddenOnlyWhileTheEditorIsOff)
{
    // A real window needs the video subsystem; the cursor is warped relative to it.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("input", 100, 100, 400, 400, SDL_WINDOW_SHOWN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    GameHost::GetInstance().SetWindow(window);
    int windowX = 0;
    int windowY = 0;
    SDL_GetWindowPosition(window, &windowX, &windowY);
    // The home point in screen coordinates is the window's position plus the component's fixed
    // offsets.
    const int homeX = windowX + ActionPlayerInputComponent::kCursorHomeX;
    const int homeY = windowY + ActionPlayerInputComponent::kCursorHomeY;

    {
        ActionPlayerInputComponent input(&owner);
        ActionPlayerInputComponent second(&owner);
        // One frame: its input is pushed, then both components read it.
        auto frame = [&](bool windowActive) {
            PushInput(0, windowActive);
            input.Update();
            second.Update();
        };
        frame(true);
        int x = 0;
        int y = 0;
        RyCursor::GetPosition(x, y);
        EXPECT_EQ(x, homeX);
        EXPECT_EQ(y, homeY);

        // The cursor is moved 10 right and 4 up from home. Both components then read axis 1 as
        // (10, -4), and the cursor is put back at home.
        SDL_WarpMouseGlobal(homeX + 10, homeY - 4);
        frame(true);
        EXPECT_EQ(input.GetAxis(1), Vector2(10, -4));
        EXPECT_EQ(second.GetAxis(1), Vector2(10, -4)) << "every reader of a frame sees the same movement";
        RyCursor::GetPosition(x, y);
        EXPECT_EQ(x, homeX);
        EXPECT_EQ(y, homeY);
        frame(true);
        EXPECT_EQ(input.GetAxis(1), Vector2()) << "measured from the home point";

        // However long the cursor stays hidden, the editor shows it in its first frame.
        for (int count = 0; count < 100; ++count) {
            frame(true);
        }
        // After a hundred hidden frames the display count is still -1, so hiding is not repeated
        // each frame, and a single editor frame brings it to 0 or above.
        EXPECT_EQ(RyCursor::DisplayCount(), -1);
        SceneManager::GetInstance().SetDebugMode(true);
        frame(true);
        EXPECT_GE(RyCursor::DisplayCount(), 0);

        // With the editor on the cursor moves freely.
        SDL_WarpMouseGlobal(homeX + 30, homeY + 30);
        frame(true);
        EXPECT_EQ(input.GetAxis(1), Vector2(30, 30));
        RyCursor::GetPosition(x, y);
        EXPECT_EQ(x, homeX + 30);

        // Another window has the user: no turning and no pulling the pointer back.
        SceneManager::GetInstance().SetDebugMode(false);
        SDL_WarpMouseGlobal(homeX + 50, homeY + 50);
        frame(false);
        EXPECT_EQ(input.GetAxis(1), Vector2());
        RyCursor::GetPosition(x, y);
        EXPECT_EQ(x, homeX + 50);
    }
    // Cursor visibility is global and outlives the window, so a cursor left hidden is shown again
    // before cleanup.
    if (RyCursor::DisplayCount() < 0) {
        RyCursor::Show(true);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
