/*
 * Cursor position, warping and a display counter over SDL, with the scripted cursor taking over
 * position and warping while it is active. WarpInWindow and TakeMovement share the resting point
 * (restX, restY, hasRest): each warp reads back where the cursor landed, and each TakeMovement
 * measures from that point and then moves it.
 */
#include "framework/platform/RyCursor.h"

#include <SDL.h>

#include "framework/platform/RyScriptedCursor.h"

namespace {
// Starts at 0, so the cursor counts as shown until the first hide.
int displayCount = 0;
bool hasRest = false;
int restX = 0;
int restY = 0;
}  // namespace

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
        // The scripted cursor works in desktop coordinates, so the client point is offset by the
        // window's position.
        int windowX = 0;
        int windowY = 0;
        SDL_GetWindowPosition(window, &windowX, &windowY);
        RyScriptedCursor::SetPosition(windowX + clientX, windowY + clientY);
    } else {
        SDL_WarpMouseInWindow(window, clientX, clientY);
    }
    // Read back rather than computed: the desktop may not put the pointer exactly there.
    GetPosition(restX, restY);
    hasRest = true;
}

void RyCursor::TakeMovement(int x, int y, int& dx, int& dy)
{
    // e.g. rest at (100, 200) and a new reading of (103, 195): dx 3, dy -5.
    dx = hasRest ? x - restX : 0;
    dy = hasRest ? y - restY : 0;
    restX = x;
    restY = y;
    hasRest = true;
}

void RyCursor::ForgetRest()
{
    hasRest = false;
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

void RyCursor::SetVisible(bool visible)
{
    // e.g. from 0, SetVisible(false) makes it -1 and hides; a second SetVisible(false) makes no
    // call.
    if ((displayCount >= 0) != visible) {
        Show(visible);
    }
}
