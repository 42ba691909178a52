#pragma once

struct SDL_Window;

// The mouse cursor: desktop position, movement, warping and visibility with a display
// counter. While a script drives the game (RyScriptedCursor) position and warping use its
// cursor.
class RyCursor {
public:
    // Cursor position in desktop coordinates.
    static void GetPosition(int& x, int& y);
    // Moves the cursor to a point of the window's client area (no-op for a null window). The
    // cursor rests there: movement is measured from it (see TakeMovement).
    static void WarpInWindow(SDL_Window* window, int clientX, int clientY);
    // The movement from where the cursor rested to (x, y), a position just read, which
    // becomes the new resting point. The cursor rests where the previous call left it or
    // where WarpInWindow put it since. 0 while there is no resting point: on the first call
    // and on the first after ForgetRest.
    static void TakeMovement(int x, int y, int& dx, int& dy);
    // For a change of cursor (a replay's starts or ends): its positions are not comparable.
    static void ForgetRest();
    // Adds one to the display counter when showing, takes one away when hiding, and shows the
    // cursor while the counter is 0 or more. Returns the new counter. Like the desktop call it
    // stands in for, every hide needs a matching show before the cursor reappears.
    static int Show(bool show);
    static int DisplayCount();
    // Shows or hides the cursor with one Show call, only when it is not so already, so that
    // the counter stays at -1 or 0 however often it is called.
    static void SetVisible(bool visible);
};
