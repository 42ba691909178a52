#pragma once

#include <functional>

#include "framework/platform/RyInputSnapshot.h"

struct SDL_Window;

// What the game has from the program that runs it: the game window, the input of the
// current frame (handed down before each update), whether an ImGui frame is open, the
// display's state, and ways to change the display and to end the main loop. The program fills these in (the game sits below it and cannot reach
// it directly). Until then there is no window, nothing is held or moved, the window counts as
// inactive and ending does nothing, which is what tests and tools want.
class GameHost {
public:
    static GameHost& GetInstance();

    SDL_Window* GetWindow() const { return window; }
    // This frame's input: every reader in the frame sees the same.
    const RyInputSnapshot& Input() const { return input; }
    // The editor takes the mouse (it is over one of its windows, or dragging one of their
    // widgets, or the view is the editor camera's) or the keyboard (a text field or another
    // widget is active). Input it takes is its own: the game's input then reads as nothing
    // pressed and nothing moved.
    bool IsMouseTakenByEditor() const { return IsMouseOverEditorWindows() || editorViewHasMouse; }
    bool IsKeyboardTakenByEditor() const;
    // A game menu is open and has the input: the player's and the title's controls read it as
    // nothing pressed and nothing moved. Escape still ends the game.
    bool IsInputTakenByMenu() const { return inputTakenByMenu; }
    // The windows' share of the mouse alone (the editor camera moves unless they have it).
    bool IsMouseOverEditorWindows() const;
    // Set by the editor each frame: the view is its own (the editor camera is on), so a click
    // picks, the right button turns the camera and the wheel moves it.
    void SetEditorViewHasMouse(bool value) { editorViewHasMouse = value; }
    // Whether the program that runs the game has an ImGui frame open (from its ImGui::NewFrame
    // to its ImGui::Render or EndFrame): the editor windows can only be built inside one.
    bool IsEditorFrameOpen() const { return editorFrameOpen; }
    // Ends the main loop after the current frame.
    void RequestEnd() const
    {
        if (endRequest) {
            endRequest();
        }
    }

    // The display: whether the window is full screen now, and the frame rate measured over
    // the last second (the program keeps both up to date).
    bool IsFullscreen() const { return fullscreen; }
    int MeasuredFps() const { return measuredFps; }
    // Asks the program for full screen, or for a window of the size (a maximised window
    // stays maximised and takes the size when restored).
    void RequestDisplay(bool wantFullscreen, int windowWidth, int windowHeight) const
    {
        if (displayRequest) {
            displayRequest(wantFullscreen, windowWidth, windowHeight);
        }
    }

    void SetWindow(SDL_Window* value) { window = value; }
    void SetInput(const RyInputSnapshot& value) { input = value; }
    void SetEditorFrameOpen(bool open) { editorFrameOpen = open; }
    void SetInputTakenByMenu(bool taken) { inputTakenByMenu = taken; }
    void SetEndRequest(std::function<void()> request) { endRequest = std::move(request); }
    void SetFullscreen(bool value) { fullscreen = value; }
    void SetMeasuredFps(int value) { measuredFps = value; }
    void SetDisplayRequest(std::function<void(bool, int, int)> request) { displayRequest = std::move(request); }

    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

private:
    GameHost() = default;

    SDL_Window* window = nullptr;
    RyInputSnapshot input;
    bool editorFrameOpen = false;
    bool inputTakenByMenu = false;
    bool editorViewHasMouse = false;
    std::function<void()> endRequest;
    bool fullscreen = false;
    int measuredFps = 0;
    std::function<void(bool, int, int)> displayRequest;
};
