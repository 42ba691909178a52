#pragma once

#include <SDL.h>

namespace support {

// Key and mouse events as the desktop would deliver them, fed straight to the key table.
void Key(SDL_Scancode scancode, bool down);
// The left mouse button: its event and the desktop's held-button mask.
void LeftButton(bool down);

}  // namespace support
