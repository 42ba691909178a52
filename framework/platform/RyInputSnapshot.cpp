#include "framework/platform/RyInputSnapshot.h"

#include "framework/platform/RyCursor.h"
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

RyInputSnapshot RyInputSnapshot::Take(SDL_Window* window, int wheel, bool windowActive)
{
    RyInputSnapshot input;
    RyKeyState& keyState = RyKeyState::GetInstance();
    for (int key = 0; key < kKeyCount; ++key) {
        input.keys[key] = keyState.Query(key);
    }
    // Without the game window the desktop cursor is not ours to read (and the platform's
    // cursor query is not safe once the video system has been shut down).
    if (window != nullptr) {
        input.hasCursor = true;
        RyCursor::GetPosition(input.cursorX, input.cursorY);
        RyCursor::TakeMovement(input.cursorX, input.cursorY, input.cursorMoveX, input.cursorMoveY);
    }
    input.wheel = wheel;
    input.windowActive = windowActive;
    return input;
}
