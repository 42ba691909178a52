#pragma once

// Where the fixed-size frame sits in a window of any size: scaled as large as it fits with
// its aspect kept, centred, the two leftover strips black. Window and frame coordinates both
// have their origin at the top left. Presenting the frame, the mouse and the overlay's
// windows all go through the same one.
struct RyLetterbox {
    // The frame's rectangle in the window, in window pixels.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // Window pixels per frame pixel; 0 when the window or the frame has no area (nothing is
    // shown then, and every window point maps to the frame's origin).
    float scale = 0.0f;

    static RyLetterbox Fit(int frameWidth, int frameHeight, int windowWidth, int windowHeight);

    // A window point in frame coordinates; points on the bars land outside the frame.
    void ToFrame(float windowX, float windowY, float& frameX, float& frameY) const;
    // A frame point in window coordinates.
    void ToWindow(float frameX, float frameY, float& windowX, float& windowY) const;
};
