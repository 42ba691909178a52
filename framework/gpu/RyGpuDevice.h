#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;
class RyGpuTextureObject;

// The GL context of a window: creation with the attributes the renderer needs (4.5 core),
// presentation of the off-screen back buffer, buffer swap and full screen.
class RyGpuDevice {
public:
    enum class Result { Ok, NoVideo, NoWindow, ContextFailed, VersionTooOld, MakeCurrentFailed };

    // Sets the GL attributes a window needs (pixel format, 4.5 core). Call before
    // SDL_CreateWindow of any window that will get a device.
    static void PrepareWindowAttributes();

    Result Create(SDL_Window* window, bool debug);
    // Deletes the context (the window stays the caller's). Safe to call twice.
    void Destroy();
    bool IsCreated() const { return glContext != nullptr; }
    SDL_Window* Window() const { return window; }
    // GL_RENDERER of the context (for example "llvmpipe (LLVM 15.0.6, 256 bits)"); empty
    // without one.
    std::string RendererName() const;

    // Blits the back buffer into the window's framebuffer, flipped so that row 0 of the
    // texture (the top) lands at the top, scaled to fit with its aspect kept (RyLetterbox:
    // black bars fill the rest of a window of another shape), and leaves the window's framebuffer bound with
    // a full-window viewport for the editor overlay.
    void PresentBlit(const RyGpuTextureObject& backBuffer);
    // The window's pending frame (after PresentBlit, before Swap) as RGBA8, top row first.
    bool ReadWindow(std::vector<uint8_t>& rgba, int& width, int& height);
    // Shows the frame without waiting for vertical blank.
    void Swap();
    void SetFullscreen(bool fullscreen);

private:
    SDL_Window* window = nullptr;
    void* glContext = nullptr;
};
