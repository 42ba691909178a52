#pragma once

struct SDL_Window;

// One frame of the player's input, as the program hands it to the game before the frame's
// update: the keys and mouse buttons, the cursor, the wheel, and whether the game window has
// the user. Taken once per frame, so that everything the game reads in one frame agrees.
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

    bool Held(int virtualKey) const;
    // Held, or pressed since the snapshot before.
    bool HeldOrTapped(int virtualKey) const;

    // Reads the key table behind RyGetAsyncKeyState (which empties its press latches) and,
    // with a window, the cursor (RyCursor: the desktop's or a replay's). The wheel and the
    // window's state are the caller's, from the window or from a replay.
    static RyInputSnapshot Take(SDL_Window* window, int wheel, bool windowActive);
};
