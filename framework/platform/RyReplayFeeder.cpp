#include "framework/platform/RyReplayFeeder.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "framework/platform/RyCursor.h"
#include "framework/platform/RyGamepad.h"
#include "framework/platform/RyKeyState.h"
#include "framework/platform/RyPadCodes.h"
#include "framework/platform/RyScriptedCursor.h"

namespace {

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

// What a real pad's button or axis change posts, as the script's pad.
void PadButton(int button, bool isDown)
{
    SDL_Event event{};
    event.type = isDown ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.which = RyGamepad::kScriptedInstance;
    event.cbutton.button = static_cast<Uint8>(button);
    event.cbutton.state = isDown ? SDL_PRESSED : SDL_RELEASED;
    RyGamepad::GetInstance().HandleEvent(event);
}

void PadAxis(int axis, int16_t value)
{
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = RyGamepad::kScriptedInstance;
    event.caxis.axis = static_cast<Uint8>(axis);
    event.caxis.value = value;
    RyGamepad::GetInstance().HandleEvent(event);
}

// A stick position -1..1 as the pad reports it.
int16_t AxisValue(float position)
{
    return static_cast<int16_t>(std::lround(std::clamp(position, -1.0f, 1.0f) * 32767.0f));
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
    pad = RyReplayInput();
    wheelValue = 0;
    RyKeyState::GetInstance().Reset();
    RyGamepad::GetInstance().SetScripted(true);
    int x = 0;
    int y = 0;
    if (window != nullptr) {
        int width = 0;
        int height = 0;
        SDL_GetWindowPosition(window, &x, &y);
        SDL_GetWindowSize(window, &width, &height);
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
    for (int bit = 0; bit < 32; ++bit) {
        const uint32_t key = 1u << bit;
        const int scancode = RyReplay::Scancode(key);
        if (input.Holds(key) && scancode != 0) {
            KeyDown(static_cast<SDL_Scancode>(scancode), (held & key) == 0);
        }
    }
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
    wheelValue = input.wheel * kWheelDelta;
    held = input.held;
    FeedPad(input);
}

void RyReplayFeeder::FeedPad(const RyReplayInput& input)
{
    // As a real pad does, only changes are reported.
    for (int bit = 0; bit < 32; ++bit) {
        const uint32_t button = 1u << bit;
        if (input.HoldsPad(button) == pad.HoldsPad(button)) {
            continue;
        }
        const int code = RyReplay::PadCode(button);
        if (code >= 0) {
            PadButton(code, input.HoldsPad(button));
        } else if (button == RyReplay::PadLT || button == RyReplay::PadRT) {
            PadAxis(button == RyReplay::PadLT ? RyPad::LeftTrigger : RyPad::RightTrigger,
                    input.HoldsPad(button) ? 32767 : 0);
        }
    }
    const struct {
        int axis;
        float now;
        float before;
    } sticks[] = {
        {RyPad::LeftX, input.leftStickX, pad.leftStickX},
        {RyPad::LeftY, input.leftStickY, pad.leftStickY},
        {RyPad::RightX, input.rightStickX, pad.rightStickX},
        {RyPad::RightY, input.rightStickY, pad.rightStickY},
    };
    for (const auto& stick : sticks) {
        if (AxisValue(stick.now) != AxisValue(stick.before)) {
            PadAxis(stick.axis, AxisValue(stick.now));
        }
    }
    pad = input;
}

void RyReplayFeeder::End()
{
    held = 0;
    pad = RyReplayInput();
    wheelValue = 0;
    RyKeyState::GetInstance().Reset();
    RyGamepad::GetInstance().SetScripted(false);
    RyScriptedCursor::Stop();
    RyCursor::ForgetRest();
}
