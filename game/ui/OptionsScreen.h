#pragma once

#include "game/core/Settings.h"

// The options: mouse and stick sensitivity, inverted looking for each, rumble, the three
// volumes, the display (a window or full screen, the window's size, whether to ask at
// start-up), the frame rate display and the graphics quality, in a window centred on the
// frame. The mouse works as everywhere in ImGui; with the arrows or the pad, Up and Down go
// from row to row, Left and Right step the focused slider, Enter or A toggle a box and choose
// Back.
class OptionsScreen {
public:
    struct Result {
        bool changed = false;         // a value changed this frame: apply it now
        bool finished = false;        // an edit is complete: keep it (a drag only when let go)
        bool back = false;            // Back was chosen
        bool displayChanged = false;  // the display was changed: ask the program for it
    };

    // The display as it is, and as the player asks for it.
    struct Display {
        bool fullscreen = false;
        int windowWidth = 1280;
        int windowHeight = 720;
    };

    // The window sizes offered (the window's own size is offered too when it is none of them).
    static constexpr int kWindowSizes[][2] = {{1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}};

    // Builds the window inside the open ImGui frame, editing the values and the display.
    // With focusFirst (the screen has just opened) the first row takes the focus.
    Result Build(Settings::Values& values, Display& display, bool focusFirst);
};
