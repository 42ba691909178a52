#include <gtest/gtest.h>

#include <SDL.h>

#include "app/GameWindow.h"
#include "framework/platform/RyGamepad.h"
#include "framework/platform/RyInputSnapshot.h"
#include "framework/platform/RyKeyCodes.h"
#include "framework/platform/RyKeyState.h"
#include "framework/platform/RyReplayFeeder.h"
#include "game/core/ActionPlayerInputComponent.h"
#include "game/core/GameHost.h"
#include "game/core/Settings.h"

// A pad as SDL's virtual device: its buttons and axes go through SDL's game-controller layer,
// the event queue and the game window's pump exactly as a plugged-in pad's do.
namespace {
class GamepadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SDL drops a pad's presses while none of the program's windows has the keyboard
        // focus, and a display without a window manager may never give it.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        ASSERT_TRUE(window.Create(1280, 720, "Corvane", "Window")) << SDL_GetError();
        Attach();
        RyKeyState::GetInstance().Reset();
        Settings::GetInstance().UseDefaults();
    }
    void TearDown() override
    {
        RyGamepad::GetInstance().Close();
        if (device >= 0) {
            SDL_JoystickDetachVirtual(device);
        }
        window.Release();
        GameHost::GetInstance().SetInput(RyInputSnapshot());
        Settings::GetInstance().UseDefaults();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    }

    void Attach()
    {
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device, 0) << SDL_GetError();
        ASSERT_TRUE(SDL_IsGameController(device));
        window.ProcessMessage();  // the "added" event opens it
        ASSERT_TRUE(RyGamepad::GetInstance().IsConnected());
        joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
        ASSERT_NE(joystick, nullptr);
    }

    // Sets the virtual device's controls, lets SDL post their events and pumps them.
    void Set(std::initializer_list<std::pair<int, int>> buttons, std::initializer_list<std::pair<int, int>> axes = {})
    {
        for (const auto& [button, down] : buttons) {
            SDL_JoystickSetVirtualButton(joystick, button, static_cast<Uint8>(down));
        }
        for (const auto& [axis, value] : axes) {
            SDL_JoystickSetVirtualAxis(joystick, axis, static_cast<Sint16>(value));
        }
        SDL_JoystickUpdate();
        window.ProcessMessage();
    }

    // The frame's input as the program hands it down, then the player's controls read it.
    const ActionPlayerInputComponent& Frame()
    {
        GameHost::GetInstance().SetInput(RyInputSnapshot::Take(nullptr, 0, true));
        controls.Update();
        return controls;
    }

    GameWindow window;
    int device = -1;
    SDL_Joystick* joystick = nullptr;
    ActionPlayerInputComponent controls{nullptr};
};
}  // namespace

TEST_F(GamepadTest, StickWalksPastItsDeadZoneAndTurnsTheView)
{
    Set({}, {{SDL_CONTROLLER_AXIS_LEFTY, -32768}});
    EXPECT_EQ(Frame().GetAxis(0).x, 0.0f);
    EXPECT_EQ(Frame().GetAxis(0).y, 1.0f) << "pushed up walks forward, as W";

    Set({}, {{SDL_CONTROLLER_AXIS_LEFTY, 0}, {SDL_CONTROLLER_AXIS_LEFTX, 32767}});
    EXPECT_EQ(Frame().GetAxis(0).x, 1.0f) << "right, as D";
    Set({}, {{SDL_CONTROLLER_AXIS_LEFTX, 5000}, {SDL_CONTROLLER_AXIS_LEFTY, 3000}});
    EXPECT_EQ(Frame().GetAxis(0).x, 0.0f) << "a stick resting off centre inside the dead zone does not walk";
    EXPECT_EQ(Frame().GetAxis(0).y, 0.0f);

    // Right stick: turns like a mouse moving kStickTurnPixels a frame, by the settings.
    Set({}, {{SDL_CONTROLLER_AXIS_LEFTX, 0}, {SDL_CONTROLLER_AXIS_LEFTY, 0}, {SDL_CONTROLLER_AXIS_RIGHTX, 32767}});
    EXPECT_EQ(Frame().GetAxis(1).x, ActionPlayerInputComponent::kStickTurnPixels);
    Set({}, {{SDL_CONTROLLER_AXIS_RIGHTX, 0}, {SDL_CONTROLLER_AXIS_RIGHTY, 32767}});
    EXPECT_EQ(Frame().GetAxis(1).y, ActionPlayerInputComponent::kStickTurnPixels) << "pushed down looks down";
    Settings::Values values;
    values.stickSensitivity = 2.0f;
    values.invertStickY = true;
    Settings::GetInstance().Set(values);
    EXPECT_EQ(Frame().GetAxis(1).y, -2.0f * ActionPlayerInputComponent::kStickTurnPixels);
}

TEST_F(GamepadTest, ButtonsJumpShootSwitchElementFireSwordsAndPause)
{
    // A jumps (Space's button), the right trigger shoots (the left mouse button's), Y fires
    // the swords (the right mouse button's).
    Set({{SDL_CONTROLLER_BUTTON_A, 1}, {SDL_CONTROLLER_BUTTON_Y, 1}}, {{SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767}});
    const ActionPlayerInputComponent& first = Frame();
    EXPECT_EQ(first.GetButton(0), InputComponent::Press | InputComponent::Hold);
    EXPECT_EQ(first.GetButton(1), InputComponent::Press | InputComponent::Hold);
    EXPECT_EQ(first.GetButton(5), InputComponent::Press | InputComponent::Hold);
    EXPECT_EQ(Frame().GetButton(1), InputComponent::Hold);
    Set({{SDL_CONTROLLER_BUTTON_A, 0}, {SDL_CONTROLLER_BUTTON_Y, 0}}, {{SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0}});
    EXPECT_EQ(Frame().GetButton(1), InputComponent::Release);

    // A tap between two frames still counts once.
    Set({{SDL_CONTROLLER_BUTTON_A, 1}});
    Set({{SDL_CONTROLLER_BUTTON_A, 0}});
    EXPECT_EQ(Frame().GetButton(0), InputComponent::Press | InputComponent::Hold);

    // The shoulders step the element as one wheel notch: LB backward (Dark), RB forward.
    Set({{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 1}});
    EXPECT_LT(Frame().GetWheel(), 0.0f);
    EXPECT_EQ(Frame().GetWheel(), 0.0f) << "held on, it does not step again";
    Set({{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 1}});
    EXPECT_GT(Frame().GetWheel(), 0.0f);

    // Start and Back reach the frame's input for the menus.
    Set({{SDL_CONTROLLER_BUTTON_START, 1}, {SDL_CONTROLLER_BUTTON_BACK, 1}});
    const RyInputSnapshot input = RyInputSnapshot::Take(nullptr, 0, true);
    EXPECT_TRUE(input.PadPressed(RyPad::Start));
    EXPECT_TRUE(input.PadPressed(RyPad::Back));
}

TEST_F(GamepadTest, UnpluggedPadIsForgottenAndTheNextOneTakesOver)
{
    Set({{SDL_CONTROLLER_BUTTON_A, 1}}, {{SDL_CONTROLLER_AXIS_LEFTX, 32767}});
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    device = -1;
    window.ProcessMessage();
    EXPECT_FALSE(RyGamepad::GetInstance().IsConnected());
    const RyInputSnapshot gone = RyInputSnapshot::Take(nullptr, 0, true);
    EXPECT_FALSE(gone.padConnected);
    EXPECT_FALSE(gone.PadHeld(RyPad::A)) << "nothing stays held from a pad that went";
    EXPECT_EQ(gone.PadAxis(RyPad::LeftX), 0.0f);

    Attach();
    Set({{SDL_CONTROLLER_BUTTON_B, 1}});
    EXPECT_TRUE(RyInputSnapshot::Take(nullptr, 0, true).PadHeld(RyPad::B));
    EXPECT_FALSE(RyGamepad::GetInstance().Rumble(1.0f, 100)) << "the virtual device cannot rumble";
}

// A script's pad and a real one are the same to everything above the pad layer.
TEST_F(GamepadTest, AReplayedPadReadsAsTheRealOne)
{
    Set({{SDL_CONTROLLER_BUTTON_A, 1}, {SDL_CONTROLLER_BUTTON_START, 1}}, {{SDL_CONTROLLER_AXIS_LEFTY, -32767},
                                                                           {SDL_CONTROLLER_AXIS_RIGHTX, 16384},
                                                                           {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767}});
    const RyInputSnapshot real = RyInputSnapshot::Take(nullptr, 0, true);

    RyReplayFeeder feeder;
    feeder.Begin(nullptr);
    RyReplayInput script;
    script.padHeld = RyReplay::PadA | RyReplay::PadStart | RyReplay::PadRT;
    script.leftStickY = -1.0f;
    script.rightStickX = 0.5f;
    feeder.Feed(script);
    Set({{SDL_CONTROLLER_BUTTON_B, 1}});  // the real pad is ignored while the script runs
    const RyInputSnapshot replayed = RyInputSnapshot::Take(nullptr, 0, true);
    feeder.End();

    EXPECT_EQ(replayed.padConnected, real.padConnected);
    for (int button = 0; button < RyPad::kButtonCount; ++button) {
        EXPECT_EQ(replayed.padButtons[button], real.padButtons[button]) << button;
    }
    for (int axis = 0; axis < RyPad::kAxisCount; ++axis) {
        EXPECT_EQ(replayed.padAxes[axis], real.padAxes[axis]) << axis;
    }
}
