/*
 * Keeps one game controller open through SDL and mirrors its buttons and axes in arrays that
 * events update, so reads never touch the device except when the state is re-taken. HandleEvent
 * opens the first device that arrives, replaces a removed one with the first still connected, and
 * accepts button and axis events only from the active source: the open device's instance number,
 * or kScriptedInstance while scripted. QueryButton hands out and clears the press latch.
 * TakeDeviceState fills the arrays from the device after opening or leaving a script, because only
 * changes arrive as events.
 */
#include "framework/platform/RyGamepad.h"

#include <SDL.h>

#include <algorithm>
#include <iterator>

#include "framework/platform/RyKeyCodes.h"

// RyPad codes serve as SDL's button and axis numbers, as casts and as array indices with no table
// between them, so any drift in the numbering stops the build.
static_assert(RyPad::A == SDL_CONTROLLER_BUTTON_A && RyPad::Start == SDL_CONTROLLER_BUTTON_START &&
                  RyPad::RightShoulder == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER &&
                  RyPad::DpadRight == SDL_CONTROLLER_BUTTON_DPAD_RIGHT &&
                  RyPad::kButtonCount == SDL_CONTROLLER_BUTTON_MAX,
              "RyPad's buttons are SDL's");
static_assert(RyPad::LeftX == SDL_CONTROLLER_AXIS_LEFTX && RyPad::RightY == SDL_CONTROLLER_AXIS_RIGHTY &&
                  RyPad::RightTrigger == SDL_CONTROLLER_AXIS_TRIGGERRIGHT &&
                  RyPad::kAxisCount == SDL_CONTROLLER_AXIS_MAX,
              "RyPad's axes are SDL's");

RyGamepad& RyGamepad::GetInstance()
{
    static RyGamepad instance;
    return instance;
}

void RyGamepad::HandleEvent(const SDL_Event& event)
{
    // While scripted, only the script's events carry kScriptedInstance, so a real pad's events
    // never match and are dropped.
    const int active = scripted ? kScriptedInstance : instance;
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // Only the first pad is used; later arrivals are ignored until it goes away.
        if (controller == nullptr) {
            Open(event.cdevice.which);  // a device index
        }
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        // Here which is an instance number, so unplugging a pad that is not the open one changes
        // nothing.
        if (controller != nullptr && event.cdevice.which == instance) {  // an instance number
            SDL_GameControllerClose(controller);
            controller = nullptr;
            instance = -1;
            // While scripted the arrays hold the script's state, so they are kept.
            if (!scripted) {
                Reset();
            }
            OpenFirstConnected();
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const int button = event.cbutton.button;
        if (event.cbutton.which != active || button < 0 || button >= RyPad::kButtonCount) {
            break;
        }
        const bool isDown = event.type == SDL_CONTROLLERBUTTONDOWN;
        // A down event for a button already down sets no latch, so only the edge counts.
        if (isDown && !down[button]) {
            pressed[button] = true;
        }
        down[button] = isDown;
        break;
    }
    case SDL_CONTROLLERAXISMOTION:
        if (event.caxis.which == active && event.caxis.axis < RyPad::kAxisCount) {
            axes[event.caxis.axis] = event.caxis.value;
        }
        break;
    default: break;
    }
}

bool RyGamepad::IsConnected() const
{
    return scripted || controller != nullptr;
}

unsigned short RyGamepad::QueryButton(int button)
{
    if (button < 0 || button >= RyPad::kButtonCount) {
        return 0;
    }
    unsigned short result = down[button] ? RyKey::DownBit : 0;
    if (pressed[button]) {
        result |= RyKey::PressedBit;
        pressed[button] = false;
    }
    return result;
}

float RyGamepad::Axis(int axis) const
{
    if (axis < 0 || axis >= RyPad::kAxisCount) {
        return 0.0f;
    }
    // e.g. -32768 / 32767 is just below -1 and clamps to -1; triggers are kept to 0..1.
    const float value = static_cast<float>(axes[axis]) / 32767.0f;
    const bool trigger = axis == RyPad::LeftTrigger || axis == RyPad::RightTrigger;
    return std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
}

void RyGamepad::Reset()
{
    std::fill(std::begin(down), std::end(down), false);
    std::fill(std::begin(pressed), std::end(pressed), false);
    std::fill(std::begin(axes), std::end(axes), int16_t(0));
}

void RyGamepad::SetScripted(bool value)
{
    scripted = value;
    TakeDeviceState();
}

void RyGamepad::TakeDeviceState()
{
    Reset();
    // Scripted, the state stays empty for the script's events to fill.
    if (scripted || controller == nullptr) {
        return;
    }
    for (int button = 0; button < RyPad::kButtonCount; ++button) {
        down[button] = SDL_GameControllerGetButton(controller, static_cast<SDL_GameControllerButton>(button)) != 0;
    }
    for (int axis = 0; axis < RyPad::kAxisCount; ++axis) {
        axes[axis] = SDL_GameControllerGetAxis(controller, static_cast<SDL_GameControllerAxis>(axis));
    }
}

bool RyGamepad::Rumble(float strength, int milliseconds)
{
    if (scripted || controller == nullptr || milliseconds <= 0) {
        return false;
    }
    // e.g. strength 0.5 gives 32767, and the same level drives both motors.
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
    return SDL_GameControllerRumble(controller, level, level, static_cast<Uint32>(milliseconds)) == 0;
}

void RyGamepad::Close()
{
    if (controller != nullptr) {
        SDL_GameControllerClose(controller);
        controller = nullptr;
    }
    instance = -1;
    if (!scripted) {
        Reset();
    }
}

void RyGamepad::OpenFirstConnected()
{
    const int count = SDL_NumJoysticks();
    // Stops at the first device that opens; one that fails to open is skipped.
    for (int index = 0; index < count && controller == nullptr; ++index) {
        if (SDL_IsGameController(index)) {
            Open(index);
        }
    }
}

void RyGamepad::Open(int deviceIndex)
{
    SDL_GameController* opened = SDL_GameControllerOpen(deviceIndex);
    if (opened == nullptr) {
        return;
    }
    controller = opened;
    instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(opened));
    // While scripted the device's buttons must not leak into the script's state.
    if (!scripted) {
        TakeDeviceState();
    }
}
