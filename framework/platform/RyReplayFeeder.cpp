/*
 * Writes one replay frame at a time into the game's key table and scripted cursor. Begin clears
 * the key table and starts the scripted cursor at the window centre, Feed then runs once per
 * frame, and End lets everything go. held keeps the previous frame's key bits so Feed can tell a
 * new press from a key kept down. Only the eight keys of kKeys and the two mouse buttons reach the
 * key table.
 */
#include "framework/platform/RyReplayFeeder.h"

#include <SDL.h>

#include "framework/platform/RyCursor.h"
#include "framework/platform/RyKeyState.h"
#include "framework/platform/RyScriptedCursor.h"

namespace {

// The key-down events of a frame are sent in this order.
const uint32_t kKeys[] = {RyReplay::W,     RyReplay::A, RyReplay::S,      RyReplay::D,
                          RyReplay::Space, RyReplay::C, RyReplay::Escape, RyReplay::R};

SDL_Scancode ScancodeOf(uint32_t button)
{
    switch (button) {
    case RyReplay::W: return SDL_SCANCODE_W;
    case RyReplay::A: return SDL_SCANCODE_A;
    case RyReplay::S: return SDL_SCANCODE_S;
    case RyReplay::D: return SDL_SCANCODE_D;
    case RyReplay::Space: return SDL_SCANCODE_SPACE;
    case RyReplay::C: return SDL_SCANCODE_C;
    case RyReplay::Escape: return SDL_SCANCODE_ESCAPE;
    case RyReplay::R: return SDL_SCANCODE_R;
    default: return SDL_SCANCODE_UNKNOWN;
    }
}

// The key goes down; only a first frame down is a press (the rest read as key repeat).
void KeyDown(SDL_Scancode scancode, bool firstFrame)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.repeat = firstFrame ? 0 : 1;
    event.key.keysym.scancode = scancode;
    RyKeyState::GetInstance().HandleEvent(event);
}

void ButtonPress(uint8_t sdlButton)
{
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.state = SDL_PRESSED;
    event.button.button = sdlButton;
    event.button.clicks = 1;
    RyKeyState::GetInstance().HandleEvent(event);
}

}  // namespace

void RyReplayFeeder::Begin(SDL_Window* window)
{
    held = 0;
    wheelValue = 0;
    RyKeyState::GetInstance().Reset();
    int x = 0;
    int y = 0;
    if (window != nullptr) {
        int width = 0;
        int height = 0;
        SDL_GetWindowPosition(window, &x, &y);
        SDL_GetWindowSize(window, &width, &height);
        // A window at (100,50) that is 800 by 600 puts the cursor at (500,350).
        x += width / 2;
        y += height / 2;
    }
    RyScriptedCursor::Start(x, y);
    RyCursor::ForgetRest();
}

void RyReplayFeeder::Feed(const RyReplayInput& input)
{
    RyKeyState& keys = RyKeyState::GetInstance();
    // Whatever the desktop reported since the last frame is dropped.
    keys.Reset();
    for (uint32_t key : kKeys) {
        if (input.Holds(key)) {
            // A key that was not held in the previous frame is a press: W held for frames 3-5
            // gives a press at 3 and repeats at 4 and 5.
            KeyDown(ScancodeOf(key), (held & key) == 0);
        }
    }
    // The press event comes only on the first frame; the mask set below says which buttons are
    // down on every frame.
    if (input.Holds(RyReplay::LMB) && (held & RyReplay::LMB) == 0) {
        ButtonPress(SDL_BUTTON_LEFT);
    }
    if (input.Holds(RyReplay::RMB) && (held & RyReplay::RMB) == 0) {
        ButtonPress(SDL_BUTTON_RIGHT);
    }
    uint32_t mask = 0;
    if (input.Holds(RyReplay::LMB)) {
        mask |= SDL_BUTTON_LMASK;
    }
    if (input.Holds(RyReplay::RMB)) {
        mask |= SDL_BUTTON_RMASK;
    }
    keys.SetMouseButtons(mask);

    RyScriptedCursor::Move(input.mouseX, input.mouseY);
    // wheel:-2 gives -240.
    wheelValue = input.wheel * kWheelDelta;
    // held is updated last, because the comparisons above need the previous frame's bits.
    held = input.held;
}

void RyReplayFeeder::End()
{
    held = 0;
    wheelValue = 0;
    RyKeyState::GetInstance().Reset();
    RyScriptedCursor::Stop();
    RyCursor::ForgetRest();
}
