#include "app/GameWindow.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "framework/platform/RyGamepad.h"
#include "framework/platform/RyKeyState.h"
#include "game/core/Settings.h"

namespace {
const char* const kInstanceProperty = "GameWindowInstance";
// Wheel delta of one notch, as the desktop reports it.
constexpr int kWheelDelta = 120;

bool IsInputEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTEDITING:
    case SDL_TEXTINPUT:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION: return true;
    default: return false;
    }
}
}  // namespace

bool GameWindow::Create(int clientWidth, int clientHeight, const std::string& title, const std::string& className)
{
    if (ownedWindow != nullptr) {
        return false;
    }
    // SDL sizes are client sizes already. The player may resize and maximise the window: the
    // frame keeps its size and is scaled into it when presented.
    SDL_Window* window = SDL_CreateWindow(title.c_str(), 0, 0, clientWidth, clientHeight,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (window == nullptr) {
        return false;
    }
    SDL_SetWindowMinimumSize(window, Settings::kMinWindowWidth, Settings::kMinWindowHeight);
    SDL_SetWindowData(window, kInstanceProperty, this);
    (void)className;
    ownedWindow = window;
    hwnd = window;
    mouseWheelValue = 0;
    quitPending = false;
    return true;
}

bool GameWindow::ProcessMessage()
{
    mouseWheelValue = 0;
    if (quitPending) {
        quitPending = false;
        return false;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (scriptedInput && IsInputEvent(event)) {
            continue;
        }
        // The editor UI sees every event. Its back end reports nearly all of them (wheel,
        // buttons, keys, even the close request) as used, but the game must still handle
        // them, so the answer is ignored.
        if (ImGui::GetCurrentContext() != nullptr && ImGui::GetIO().BackendPlatformUserData != nullptr) {
            ImGui_ImplSDL2_ProcessEvent(&event);
        }
        if (event.type == SDL_QUIT) {
            ReadMouseButtons();
            return false;
        }
        HandleEvent(event);
    }
    ReadMouseButtons();
    return true;
}

void GameWindow::ReadMouseButtons()
{
    if (!scriptedInput) {
        RyKeyState::GetInstance().SetMouseButtons(SDL_GetGlobalMouseState(nullptr, nullptr));
    }
}

void GameWindow::HandleEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE && ownedWindow != nullptr &&
            event.window.windowID == SDL_GetWindowID(ownedWindow) && hwnd != nullptr) {
            // The close button and Alt+F4 end the game without asking.
            SDL_HideWindow(hwnd);
            hwnd = nullptr;
            quitPending = true;
        }
        break;
    case SDL_MOUSEWHEEL: {
        // Only the last wheel event of a frame counts; deltas are not summed. An event without
        // a whole vertical notch (a sideways tilt, a touchpad stroke short of a notch) is no
        // wheel turn: it must not wipe out a notch turned earlier in the frame.
        if (event.wheel.y == 0) {
            break;
        }
        int delta = event.wheel.y * kWheelDelta;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
            delta = -delta;
        }
        mouseWheelValue = delta;
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: RyKeyState::GetInstance().HandleEvent(event); break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION: RyGamepad::GetInstance().HandleEvent(event); break;
    default: break;
    }
}

void GameWindow::Release()
{
    if (ownedWindow != nullptr) {
        SDL_DestroyWindow(ownedWindow);
        ownedWindow = nullptr;
    }
    hwnd = nullptr;
    quitPending = false;
}
