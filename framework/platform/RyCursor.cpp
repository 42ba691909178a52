#include "framework/platform/RyCursor.h"

#include <SDL.h>

#include "framework/platform/RyScriptedCursor.h"

namespace {
int displayCount = 0;
}

void RyCursor::GetPosition(int& x, int& y)
{
    if (RyScriptedCursor::IsActive()) {
        RyScriptedCursor::GetPosition(x, y);
        return;
    }
    x = 0;
    y = 0;
    SDL_GetGlobalMouseState(&x, &y);
}

void RyCursor::WarpInWindow(SDL_Window* window, int clientX, int clientY)
{
    if (window == nullptr) {
        return;
    }
    if (RyScriptedCursor::IsActive()) {
        int windowX = 0;
        int windowY = 0;
        SDL_GetWindowPosition(window, &windowX, &windowY);
        RyScriptedCursor::SetPosition(windowX + clientX, windowY + clientY);
        return;
    }
    SDL_WarpMouseInWindow(window, clientX, clientY);
}

int RyCursor::Show(bool show)
{
    displayCount += show ? 1 : -1;
    SDL_ShowCursor(displayCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return displayCount;
}

int RyCursor::DisplayCount()
{
    return displayCount;
}
