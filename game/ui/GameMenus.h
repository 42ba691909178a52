#pragma once

#include "game/ui/PauseMenu.h"

// The game's menus and pausing, run once a frame before the scene's update with the frame's
// input in GameHost:
// - during a stage, P, the pad's Start and the window losing the user pause the game (the
//   title and the result pictures do not pause when the window loses the user);
// - while paused the scene does not update, every voice is paused where it was, the cursor
//   is shown and left where it is, and the frame is drawn dimmed under the pause menu;
// - P, Start or the pad's B resume, as does the menu's Resume;
// - Escape still ends the game at any time (the scene's update sees it, paused or not).
class GameMenus {
public:
    enum class Screen { None, Pause };

    static GameMenus& GetInstance();

    // Opens, closes and answers the menus, pausing and resuming the scene and its sound; the
    // open menu's window is built when an ImGui frame is open.
    void Update();
    Screen Current() const { return screen; }
    // Closed and not paused, as at start-up.
    void Reset();

private:
    GameMenus() = default;

    void Pause();
    void Resume();
    // A frame of the pause menu: its keys and buttons, then its window.
    void UpdatePause();

    Screen screen = Screen::None;
    bool justOpened = false;
    // Whether the window had the user in the frame before (its loss pauses).
    bool wasActive = false;
    PauseMenu pauseMenu;
};
