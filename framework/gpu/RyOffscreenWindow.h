#pragma once

struct SDL_Window;

// A hidden 1280x720 GL-capable window for tests and tools that need a device without
// showing anything. Starts SDL's video subsystem when it is not running yet.
class RyOffscreenWindow {
public:
    RyOffscreenWindow() = default;
    ~RyOffscreenWindow();
    RyOffscreenWindow(const RyOffscreenWindow&) = delete;
    RyOffscreenWindow& operator=(const RyOffscreenWindow&) = delete;

    bool Create(int width = 1280, int height = 720);
    void Destroy();
    SDL_Window* Window() const { return window; }

private:
    SDL_Window* window = nullptr;
    bool startedVideo = false;
};
