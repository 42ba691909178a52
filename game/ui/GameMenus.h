#pragma once

#include "game/core/Settings.h"
#include "game/ui/ControlsScreen.h"
#include "game/ui/OptionsScreen.h"
#include "game/ui/PauseMenu.h"

// The game's menus and pausing, run once a frame before the scene's update with the frame's
// input in GameHost:
// - during a stage, P, the pad's Start and the window losing the user pause the game (the
//   title and the result pictures do not pause when the window loses the user);
// - while paused the scene does not update, every voice is paused where it was, the cursor
//   is shown and left where it is, and the frame is drawn dimmed under the pause menu
//   (Resume, Options, Controls, Quit to title, Quit game);
// - P or Start resume from any screen of the pause; the pad's B goes back one screen (and
//   resumes from the pause menu);
// - O or the pad's Back open the options: over the title (which keeps running but gets no
//   input), or over the paused stage; the same keys close them again;
// - Escape still ends the game at any time (the scene's update sees it, paused or not).
// The title shows the options' keys at the bottom of the frame.
class GameMenus {
public:
    enum class Screen { None, Pause, Options, Controls };

    static GameMenus& GetInstance();

    // Opens, closes and answers the menus, pausing and resuming the scene and its sound; the
    // open screen's window is built when an ImGui frame is open.
    void Update();
    Screen Current() const { return screen; }
    // Closed and not paused, as at start-up.
    void Reset();

    // Puts the values into effect: the volumes into the audio system.
    static void ApplySettings(const Settings::Values& values);

private:
    GameMenus() = default;

    void Pause();
    void Resume();
    void Open(Screen next);
    // Back from the options or the controls: to the pause menu, or to the title.
    void Back();
    // A frame of the open screen: its keys and buttons, then its window.
    void UpdateScreen();
    void UpdateOptions();
    void DrawTitleHint() const;

    Screen screen = Screen::None;
    bool justOpened = false;
    // Whether the window had the user in the frame before (its loss pauses).
    bool wasActive = false;
    PauseMenu pauseMenu;
    OptionsScreen optionsScreen;
    ControlsScreen controlsScreen;
    // The options being edited (in effect at once, written to the file as each edit ends).
    Settings::Values editing;
};
