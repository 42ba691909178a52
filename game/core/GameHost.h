#pragma once

#include <functional>

struct SDL_Window;

// What the game needs of the program that runs it: the game window, the window's wheel
// movement of this frame, whether the window is the active one, and a way to end the main
// loop. The application fills these in at start-up (the game sits below the application
// and cannot reach it directly). Until then there is no window, the wheel never moves, the
// window counts as inactive and ending does nothing, which is what tests and tools want.
class GameHost {
public:
    static GameHost& GetInstance();

    SDL_Window* GetWindow() const { return window; }
    // Wheel delta of this frame: one notch is +-120, 0 when the wheel did not move.
    int GetMouseWheelValue() const { return mouseWheel ? mouseWheel() : 0; }
    // The game window is the active window and has the keyboard focus.
    bool IsWindowActive() const { return windowActive ? windowActive() : false; }
    // The editor windows take the mouse (it is over one of them, or dragging one of their
    // widgets) or the keyboard (a text field or another widget is active). Input they take
    // is theirs: the game's input then reads as nothing pressed and nothing moved.
    bool IsMouseTakenByEditor() const;
    bool IsKeyboardTakenByEditor() const;
    // Whether the program that runs the game has an ImGui frame open (from its ImGui::NewFrame
    // to its ImGui::Render or EndFrame): the editor windows can only be built inside one.
    bool IsEditorFrameOpen() const { return editorFrameOpen; }
    void SetEditorFrameOpen(bool open) { editorFrameOpen = open; }
    // Ends the main loop after the current frame.
    void RequestEnd() const
    {
        if (endRequest) {
            endRequest();
        }
    }

    void SetWindow(SDL_Window* value) { window = value; }
    void SetMouseWheelSource(std::function<int()> source) { mouseWheel = std::move(source); }
    void SetWindowActiveSource(std::function<bool()> source) { windowActive = std::move(source); }
    void SetEndRequest(std::function<void()> request) { endRequest = std::move(request); }

    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

private:
    GameHost() = default;

    SDL_Window* window = nullptr;
    std::function<int()> mouseWheel;
    std::function<bool()> windowActive;
    std::function<void()> endRequest;
    bool editorFrameOpen = false;
};
