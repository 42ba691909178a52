#pragma once

#include <cstdint>

union SDL_Event;

// The key and mouse-button table behind RyGetAsyncKeyState, fed by the window's events.
// Each key has a "down" state and a "pressed" latch. The latch is set by every press (not by
// key repeat) and cleared by the next query of that key, so a press and release that both
// fall between two frames is still seen once by a reader that accepts any non-zero value.
//
// SDL only reports keys while the game window has the keyboard focus, and releases them all
// when it loses it; mouse buttons are read from the desktop-wide button mask.
class RyKeyState {
public:
    static RyKeyState& GetInstance();

    // Key and mouse-button events; every other event is ignored.
    void HandleEvent(const SDL_Event& event);
    // The desktop-wide button mask (SDL_BUTTON_LMASK ...) gives the mouse buttons' down state.
    void SetMouseButtons(uint32_t sdlButtonMask);
    // DownBit when held now, PressedBit when pressed since the previous query; clears the
    // latch of that key. Codes outside 0..255 read 0.
    unsigned short Query(int virtualKey);
    // Forgets every down state and latch.
    void Reset();

    // Physical key (SDL scancode) to virtual-key code; 0 for keys the game has no code for.
    static int VirtualKeyFromScancode(int scancode);
    // SDL mouse button number (SDL_BUTTON_LEFT ...) to virtual-key code; 0 for unknown ones.
    static int VirtualKeyFromMouseButton(int sdlButton);

private:
    void SetDown(int virtualKey, bool down);
    void Press(int virtualKey);

    static constexpr int kKeyCount = 256;
    bool down[kKeyCount] = {};
    bool pressed[kKeyCount] = {};
};

// The game's GetAsyncKeyState: RyKeyState::GetInstance().Query(virtualKey).
unsigned short RyGetAsyncKeyState(int virtualKey);
