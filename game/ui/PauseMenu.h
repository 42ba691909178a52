#pragma once

// The menu over the paused game: Resume, Options, Controls, Quit to title, Quit game, one
// under the other in a window centred on the dimmed frame. The mouse, the arrows and Enter,
// and the pad's D-pad or left stick and A choose (ImGui's navigation).
class PauseMenu {
public:
    enum class Choice { None, Resume, Options, Controls, QuitToTitle, QuitGame };

    // Builds the window inside the open ImGui frame and answers the item chosen in it this
    // frame. With focusFirst (the menu has just opened) Resume takes the focus.
    Choice Build(bool focusFirst);
};
