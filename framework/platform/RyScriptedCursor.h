#pragma once

// The cursor while a script drives the game: a position of its own, moved by the script and
// by the game's warps, so that the desktop pointer is neither read nor moved and whatever
// the user does with the real mouse has no effect. RyCursor asks it first.
class RyScriptedCursor {
public:
    // From now on the cursor is this one, at (x, y) in desktop coordinates.
    static void Start(int x, int y);
    // Back to the desktop pointer.
    static void Stop();
    static bool IsActive();

    static void GetPosition(int& x, int& y);
    static void SetPosition(int x, int y);
    static void Move(int dx, int dy);
};
