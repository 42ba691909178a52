#pragma once

#include <string>

struct SDL_Window;
union SDL_Event;

// The game's one top-level window. Pumps its events once per frame, forwards every event to
// the editor UI, to the key table and to the gamepad, and records the wheel movement of the
// current frame.
class GameWindow {
public:
    GameWindow() = default;
    // Does not destroy the window: after a failed start-up nothing is released, and at
    // process exit SDL may already have shut down. Release does it.
    ~GameWindow() = default;
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // A window whose client area is clientWidth x clientHeight, resizable (down to the
    // settings' smallest window) and maximisable. The strings are UTF-8; there is no window
    // class on this platform, so className only names the window for debugging. False when SDL cannot create it (SDL video must be initialised).
    bool Create(int clientWidth, int clientHeight, const std::string& title, const std::string& className);
    // Takes every pending event. False when a quit request was taken (the events behind it
    // stay queued) or when the window was closed during the previous pump; true otherwise.
    bool ProcessMessage();
    // Destroys the window if it still exists. Safe to call more than once.
    void Release();
    // While a script supplies the input, the keyboard, mouse-button, motion, wheel and
    // gamepad events of the desktop are dropped (neither the key table, the gamepad nor the
    // editor UI sees them) and the wheel value stays 0.
    void SetScriptedInput(bool value) { scriptedInput = value; }
    bool IsScriptedInput() const { return scriptedInput; }

    // The window, or null once it has been closed or released.
    SDL_Window* GetHwnd() const { return hwnd; }
    // Wheel delta of the last vertical wheel event of the latest pump: one notch is +-120, 0
    // when the wheel did not turn. Sideways tilts and strokes short of a notch do not count.
    int GetMouseWheelValue() const { return mouseWheelValue; }

private:
    // What the window procedure did with one event.
    void HandleEvent(const SDL_Event& event);
    // The desktop's mouse buttons into the key table (not while scripted).
    void ReadMouseButtons();

    SDL_Window* hwnd = nullptr;
    int mouseWheelValue = 0;
    // A closed window is only hidden: the GL objects released during shut-down still need
    // its drawable. Release destroys it.
    SDL_Window* ownedWindow = nullptr;
    // Closing the window ends the next pump, as a posted quit message would.
    bool quitPending = false;
    bool scriptedInput = false;
};
