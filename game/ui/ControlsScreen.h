#pragma once

// The bindings of the keyboard and mouse and of the gamepad, as a table of text in a window
// centred on the frame, with a Back button.
class ControlsScreen {
public:
    // Builds the window inside the open ImGui frame; true when Back was chosen. With
    // focusFirst (the screen has just opened) Back takes the focus.
    bool Build(bool focusFirst);
};
