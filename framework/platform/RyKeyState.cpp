/*
 * Maps SDL key and mouse-button events onto a 256-entry table indexed by virtual-key code, with a
 * down state and a press latch per code. HandleEvent turns scancodes and button numbers into
 * codes. SetDown keeps each either-side modifier equal to the OR of its two sides. Press latches a
 * code and its shared modifier, and Query reads both bits and clears the latch. The mouse buttons'
 * down state comes only from SetMouseButtons; their presses come from events.
 */
#include "framework/platform/RyKeyState.h"

#include <SDL.h>

#include "framework/platform/RyKeyCodes.h"

RyKeyState& RyKeyState::GetInstance()
{
    static RyKeyState instance;
    return instance;
}

int RyKeyState::VirtualKeyFromScancode(int scancode)
{
    // SDL numbers A..Z consecutively, so e.g. SDL_SCANCODE_C gives 'A' + 2 = 'C'.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return 'A' + (scancode - SDL_SCANCODE_A);
    }
    // SDL puts 0 after 9 rather than before 1, so 0 has its own case below.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return '1' + (scancode - SDL_SCANCODE_1);
    }
    // e.g. F12 maps to RyKey::F1 + 11.
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        return RyKey::F1 + (scancode - SDL_SCANCODE_F1);
    }
    switch (scancode) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_BACKSPACE: return RyKey::Back;
    case SDL_SCANCODE_TAB: return RyKey::Tab;
    case SDL_SCANCODE_RETURN: return RyKey::Return;
    case SDL_SCANCODE_ESCAPE: return RyKey::Escape;
    case SDL_SCANCODE_SPACE: return RyKey::Space;
    case SDL_SCANCODE_PAGEUP: return RyKey::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return RyKey::PageDown;
    case SDL_SCANCODE_END: return RyKey::End;
    case SDL_SCANCODE_HOME: return RyKey::Home;
    case SDL_SCANCODE_LEFT: return RyKey::Left;
    case SDL_SCANCODE_UP: return RyKey::Up;
    case SDL_SCANCODE_RIGHT: return RyKey::Right;
    case SDL_SCANCODE_DOWN: return RyKey::Down;
    case SDL_SCANCODE_INSERT: return RyKey::Insert;
    case SDL_SCANCODE_DELETE: return RyKey::Delete;
    case SDL_SCANCODE_LSHIFT: return RyKey::LShift;
    case SDL_SCANCODE_RSHIFT: return RyKey::RShift;
    case SDL_SCANCODE_LCTRL: return RyKey::LControl;
    case SDL_SCANCODE_RCTRL: return RyKey::RControl;
    case SDL_SCANCODE_LALT: return RyKey::LMenu;
    case SDL_SCANCODE_RALT: return RyKey::RMenu;
    // SetDown and Press drop 0, so keys without a code change nothing.
    default: return 0;
    }
}

int RyKeyState::VirtualKeyFromMouseButton(int sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return RyKey::LButton;
    case SDL_BUTTON_MIDDLE: return RyKey::MButton;
    case SDL_BUTTON_RIGHT: return RyKey::RButton;
    case SDL_BUTTON_X1: return RyKey::XButton1;
    case SDL_BUTTON_X2: return RyKey::XButton2;
    default: return 0;
    }
}

namespace {
// The either-side code a left/right modifier also counts for; 0 when there is none.
int SharedModifier(int virtualKey)
{
    switch (virtualKey) {
    case RyKey::LShift:
    case RyKey::RShift: return RyKey::Shift;
    case RyKey::LControl:
    case RyKey::RControl: return RyKey::Control;
    case RyKey::LMenu:
    case RyKey::RMenu: return RyKey::Menu;
    default: return 0;
    }
}
}  // namespace

void RyKeyState::SetDown(int virtualKey, bool isDown)
{
    // Code 0 is rejected as well, because unmapped keys and buttons arrive as 0.
    if (virtualKey <= 0 || virtualKey >= kKeyCount) {
        return;
    }
    down[virtualKey] = isDown;
    switch (SharedModifier(virtualKey)) {
    // Recomputed from both sides: releasing left shift while right shift is held keeps Shift down.
    case RyKey::Shift: down[RyKey::Shift] = down[RyKey::LShift] || down[RyKey::RShift]; break;
    case RyKey::Control: down[RyKey::Control] = down[RyKey::LControl] || down[RyKey::RControl]; break;
    case RyKey::Menu: down[RyKey::Menu] = down[RyKey::LMenu] || down[RyKey::RMenu]; break;
    default: break;
    }
}

void RyKeyState::Press(int virtualKey)
{
    if (virtualKey <= 0 || virtualKey >= kKeyCount) {
        return;
    }
    // e.g. pressing RShift latches both RShift and Shift, and each latch is cleared by its own
    // Query.
    pressed[virtualKey] = true;
    const int shared = SharedModifier(virtualKey);
    if (shared != 0) {
        pressed[shared] = true;
    }
}

void RyKeyState::HandleEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN: {
        const int key = VirtualKeyFromScancode(event.key.keysym.scancode);
        SetDown(key, true);
        // Auto-repeat events keep the key down but set no latch, so a held key reads as one press.
        if (event.key.repeat == 0) {
            Press(key);
        }
        break;
    }
    case SDL_KEYUP: SetDown(VirtualKeyFromScancode(event.key.keysym.scancode), false); break;
    case SDL_MOUSEBUTTONDOWN:
        // The down state comes from the button mask; the event only latches the press.
        Press(VirtualKeyFromMouseButton(event.button.button));
        break;
    default: break;
    }
}

void RyKeyState::SetMouseButtons(uint32_t sdlButtonMask)
{
    down[RyKey::LButton] = (sdlButtonMask & SDL_BUTTON_LMASK) != 0;
    down[RyKey::RButton] = (sdlButtonMask & SDL_BUTTON_RMASK) != 0;
    down[RyKey::MButton] = (sdlButtonMask & SDL_BUTTON_MMASK) != 0;
    down[RyKey::XButton1] = (sdlButtonMask & SDL_BUTTON_X1MASK) != 0;
    down[RyKey::XButton2] = (sdlButtonMask & SDL_BUTTON_X2MASK) != 0;
}

unsigned short RyKeyState::Query(int virtualKey)
{
    // Code 0 passes this check but is never set, so it always reads 0.
    if (virtualKey < 0 || virtualKey >= kKeyCount) {
        return 0;
    }
    unsigned short result = 0;
    if (down[virtualKey]) {
        result |= RyKey::DownBit;
    }
    if (pressed[virtualKey]) {
        result |= RyKey::PressedBit;
        pressed[virtualKey] = false;
    }
    return result;
}

void RyKeyState::Reset()
{
    for (int i = 0; i < kKeyCount; ++i) {
        down[i] = false;
        pressed[i] = false;
    }
}

unsigned short RyGetAsyncKeyState(int virtualKey)
{
    return RyKeyState::GetInstance().Query(virtualKey);
}
