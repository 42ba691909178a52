#include "framework/platform/RyCursor.h"

#include <SDL.h>

namespace
{
int displayCount = 0;
}

void RyCursor::GetPosition(int& x, int& y)
{
    x = 0;
    y = 0;
    SDL_GetGlobalMouseState(&x, &y);
}

void RyCursor::WarpInWindow(SDL_Window* window, int clientX, int clientY)
{
    if (window != nullptr)
    {
        SDL_WarpMouseInWindow(window, clientX, clientY);
    }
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
