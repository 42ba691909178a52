#pragma once

// The menu over the paused game: Resume, Options, Controls, Quit to title, Quit game, one
// under the other in a window centred on the dimmed frame. The mouse, the arrows and Enter,
// and the pad's D-pad or left stick and A choose (ImGui's navigation).
class PauseMenu {
public:
    enum class Choice { None, Resume, Options, Controls, QuitToTitle, QuitGame };

    // Builds the window inside the open ImGui frame and answers the item chosen in it this
    // frame. With focus (the menu has just opened) the item chosen last takes the focus:
    // Resume after Restart, the screen just left when coming back to the menu.
    Choice Build(bool focus);
    // Resume is the item to focus next.
    void Restart() { focusItem = Choice::Resume; }

private:
    Choice focusItem = Choice::Resume;
};
