#pragma once

#include "framework/platform/RyPadCodes.h"

struct SDL_Window;

// One frame of the player's input, as the program hands it to the game before the frame's
// update: the keys and mouse buttons, the cursor, the wheel, the gamepad, and whether the
// game window has the user. Taken once per frame, so that everything the game reads in one
// frame agrees.
struct RyInputSnapshot {
    static constexpr int kKeyCount = 256;

    // By virtual-key code (RyKeyCodes.h): RyKey::DownBit when held as the snapshot was taken,
    // RyKey::PressedBit when pressed since the snapshot before (a tap between two frames).
    unsigned short keys[kKeyCount] = {};
    // False without a game window: the desktop cursor is not the game's then, and the cursor
    // fields stay 0.
    bool hasCursor = false;
    int cursorX = 0;  // desktop position
    int cursorY = 0;
    // Movement since the snapshot before, or since the game last brought the cursor back
    // with RyCursor::WarpInWindow (x right, y down).
    int cursorMoveX = 0;
    int cursorMoveY = 0;
    int wheel = 0;  // one notch is +-120
    bool windowActive = false;

    // The gamepad (RyGamepad): whether there is one, its buttons by RyPad code with the key
    // table's bits, its sticks (-1..1, x right, y down) and triggers (0..1) by RyPad axis.
    bool padConnected = false;
    unsigned short padButtons[RyPad::kButtonCount] = {};
    float padAxes[RyPad::kAxisCount] = {};

    bool Held(int virtualKey) const;
    // Held, or pressed since the snapshot before.
    bool HeldOrTapped(int virtualKey) const;
    // Pressed since the snapshot before (held on from before does not count).
    bool Pressed(int virtualKey) const;
    // The same for the pad's buttons; out-of-range codes read false, axes 0.
    bool PadHeld(int button) const;
    bool PadHeldOrTapped(int button) const;
    bool PadPressed(int button) const;
    float PadAxis(int axis) const;

    // Reads the key table behind RyGetAsyncKeyState and the gamepad (both empty their press
    // latches) and, with a window, the cursor (RyCursor: the desktop's or a replay's). The
    // wheel and the window's state are the caller's, from the window or from a replay.
    static RyInputSnapshot Take(SDL_Window* window, int wheel, bool windowActive);
};
