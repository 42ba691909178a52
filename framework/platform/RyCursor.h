#pragma once

struct SDL_Window;

// The mouse cursor: desktop position, warping and visibility with a display counter.
// While a script drives the game (RyScriptedCursor) position and warping use its cursor.
class RyCursor {
public:
    // Cursor position in desktop coordinates.
    static void GetPosition(int& x, int& y);
    // Moves the cursor to a point of the window's client area (no-op for a null window).
    static void WarpInWindow(SDL_Window* window, int clientX, int clientY);
    // Adds one to the display counter when showing, takes one away when hiding, and shows the
    // cursor while the counter is 0 or more. Returns the new counter. Like the desktop call it
    // stands in for, every hide needs a matching show before the cursor reappears.
    static int Show(bool show);
    static int DisplayCount();
};
