/*
 * Builds one frame's input by copying the key table, the cursor and the gamepad into a value the
 * game reads, and answers per-key and per-button questions from those copies. The Held checks test
 * DownBit, the Pressed checks test PressedBit, and the HeldOrTapped checks accept either bit;
 * every check reads false for out-of-range codes.
 */
#include "framework/platform/RyInputSnapshot.h"

#include "framework/platform/RyCursor.h"
#include "framework/platform/RyGamepad.h"
#include "framework/platform/RyKeyCodes.h"
#include "framework/platform/RyKeyState.h"

bool RyInputSnapshot::Held(int virtualKey) const
{
    return virtualKey >= 0 && virtualKey < kKeyCount && (keys[virtualKey] & RyKey::DownBit) != 0;
}

bool RyInputSnapshot::HeldOrTapped(int virtualKey) const
{
    return virtualKey >= 0 && virtualKey < kKeyCount && keys[virtualKey] != 0;
}

bool RyInputSnapshot::Pressed(int virtualKey) const
{
    return virtualKey >= 0 && virtualKey < kKeyCount && (keys[virtualKey] & RyKey::PressedBit) != 0;
}

bool RyInputSnapshot::PadHeld(int button) const
{
    return button >= 0 && button < RyPad::kButtonCount && (padButtons[button] & RyKey::DownBit) != 0;
}

bool RyInputSnapshot::PadHeldOrTapped(int button) const
{
    return button >= 0 && button < RyPad::kButtonCount && padButtons[button] != 0;
}

bool RyInputSnapshot::PadPressed(int button) const
{
    return button >= 0 && button < RyPad::kButtonCount && (padButtons[button] & RyKey::PressedBit) != 0;
}

float RyInputSnapshot::PadAxis(int axis) const
{
    return axis >= 0 && axis < RyPad::kAxisCount ? padAxes[axis] : 0.0f;
}

RyInputSnapshot RyInputSnapshot::Take(SDL_Window* window, int wheel, bool windowActive)
{
    RyInputSnapshot input;
    RyKeyState& keyState = RyKeyState::GetInstance();
    // Query clears each press latch, so a second Take in the same frame would see no PressedBit
    // for presses the first one already took.
    for (int key = 0; key < kKeyCount; ++key) {
        input.keys[key] = keyState.Query(key);
    }
    // Without the game window the desktop cursor is not ours to read (and the platform's
    // cursor query is not safe once the video system has been shut down).
    if (window != nullptr) {
        input.hasCursor = true;
        RyCursor::GetPosition(input.cursorX, input.cursorY);
        // This also makes the position just read the resting point, so the next snapshot measures
        // from here.
        RyCursor::TakeMovement(input.cursorX, input.cursorY, input.cursorMoveX, input.cursorMoveY);
    }
    RyGamepad& pad = RyGamepad::GetInstance();
    // Scripted, this is true with no device, and the buttons and axes below are the script's.
    input.padConnected = pad.IsConnected();
    for (int button = 0; button < RyPad::kButtonCount; ++button) {
        input.padButtons[button] = pad.QueryButton(button);
    }
    for (int axis = 0; axis < RyPad::kAxisCount; ++axis) {
        input.padAxes[axis] = pad.Axis(axis);
    }
    input.wheel = wheel;
    input.windowActive = windowActive;
    return input;
}
