#pragma once

#include <SDL.h>

namespace support {

// Key and mouse events as the desktop would deliver them, fed straight to the key table.
void Key(SDL_Scancode scancode, bool down);
// The left mouse button: its event and the desktop's held-button mask.
void LeftButton(bool down);

// The frame's input handed to the game as the program hands it down before an update: taken
// from the key table (which empties its press latches) and, with a game window, the cursor;
// the wheel (one notch is +-120) and the window's focus as given.
void PushInput(int wheel = 0, bool windowActive = false);
// No input at all for the updates that follow: nothing held, no cursor, no focus.
void ClearInput();

}  // namespace support
