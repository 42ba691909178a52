/*
 * Feeds synthetic SDL events into the RyKeyState singleton. PushInput hands a snapshot of that
 * table to GameHost as the frame's input, and ClearInput hands over an empty snapshot instead.
 * Events must be fed before PushInput to show up in its snapshot.
 */
#include "tests/support/KeyEvents.h"

#include "framework/platform/RyCursor.h"
#include "framework/platform/RyInputSnapshot.h"
#include "framework/platform/RyKeyState.h"
#include "game/core/GameHost.h"

namespace support {

void Key(SDL_Scancode scancode, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    // Both the event type and its state are set, matching down or up.
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    RyKeyState::GetInstance().HandleEvent(event);
}

void LeftButton(bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    RyKeyState::GetInstance().HandleEvent(event);
    // The held state of mouse buttons comes from the desktop's button mask.
    RyKeyState::GetInstance().SetMouseButtons(down ? SDL_BUTTON_LMASK : 0);
}

void PushInput(int wheel, bool windowActive)
{
    GameHost& host = GameHost::GetInstance();
    // The new snapshot replaces the host's input for every update until the next push or clear.
    host.SetInput(RyInputSnapshot::Take(host.GetWindow(), wheel, windowActive));
}

void ClearInput()
{
    GameHost::GetInstance().SetInput(RyInputSnapshot());
    // The empty snapshot alone is not the whole reset; the cursor's kept rest is dropped too.
    RyCursor::ForgetRest();
}

}  // namespace support
