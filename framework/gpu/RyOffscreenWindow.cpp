/*
 * Creates and destroys a hidden OpenGL window, starting SDL's video subsystem only when nothing
 * else has and quitting it only in that case.
 */
#include "framework/gpu/RyOffscreenWindow.h"

#include <SDL.h>

#include "framework/gpu/RyGpuDevice.h"

RyOffscreenWindow::~RyOffscreenWindow()
{
    Destroy();
}

bool RyOffscreenWindow::Create(int width, int height)
{
    // Calling Create again first releases the earlier window and any subsystem it started.
    Destroy();
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        // Ctrl+C and kill must still end a test run.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return false;
        startedVideo = true;
    }
    RyGpuDevice::PrepareWindowAttributes();
    window = SDL_CreateWindow("Corvane", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        // Destroy here also quits the video subsystem if this call started it.
        Destroy();
        return false;
    }
    return true;
}

void RyOffscreenWindow::Destroy()
{
    if (window)
        SDL_DestroyWindow(window);
    window = nullptr;
    // startedVideo pairs the quit with this object's own init, so a subsystem started elsewhere
    // keeps running.
    if (startedVideo)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    startedVideo = false;
}
