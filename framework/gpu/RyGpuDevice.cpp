#include "framework/gpu/RyGpuDevice.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>

#include "framework/gpu/RyFramebufferCache.h"
#include "framework/gpu/RyGpuContext.h"
#include "framework/gpu/RyLetterbox.h"
#include "framework/gpu/RyGpuTextureObject.h"

namespace {
void GLAPIENTRY DebugMessage(GLenum source, GLenum type, GLuint id, GLenum severity, GLsizei length,
                             const GLchar* message, const void* userParam)
{
    if (severity == GL_DEBUG_SEVERITY_NOTIFICATION)
        return;
    std::fprintf(stderr, "GL: %s\n", message);
}
}  // namespace

void RyGpuDevice::PrepareWindowAttributes()
{
    // The window's pixel format is chosen when it is created, so these must be set
    // before SDL_CreateWindow. All drawing goes to textures, so the window needs no depth.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_FRAMEBUFFER_SRGB_CAPABLE, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 5);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
}

RyGpuDevice::Result RyGpuDevice::Create(SDL_Window* targetWindow, bool debug)
{
    Destroy();
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return Result::NoVideo;
    if (!targetWindow)
        return Result::NoWindow;

    // Context attributes only: the window's pixel format is already fixed.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 5);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, debug ? SDL_GL_CONTEXT_DEBUG_FLAG : 0);

    SDL_GLContext created = SDL_GL_CreateContext(targetWindow);
    if (!created)
        return Result::ContextFailed;
    if (SDL_GL_MakeCurrent(targetWindow, created) != 0) {
        SDL_GL_DeleteContext(created);
        return Result::MakeCurrentFailed;
    }
    if (epoxy_gl_version() < 45) {
        SDL_GL_MakeCurrent(targetWindow, nullptr);
        SDL_GL_DeleteContext(created);
        return Result::VersionTooOld;
    }
    // Frame pacing is the main loop's; a refused swap interval is not fatal.
    SDL_GL_SetSwapInterval(0);
    if (debug) {
        glEnable(GL_DEBUG_OUTPUT);
        glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
        glDebugMessageCallback(DebugMessage, nullptr);
    }
    window = targetWindow;
    glContext = created;
    return Result::Ok;
}

void RyGpuDevice::Destroy()
{
    if (!glContext)
        return;
    // After SDL has shut down its video subsystem the context is gone with it.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext));
    }
    glContext = nullptr;
    window = nullptr;
}

void RyGpuDevice::PresentBlit(const RyGpuTextureObject& backBuffer)
{
    if (!glContext || !RyGpuContext::IsAlive())
        return;
    GLuint source = RyFramebufferCache::Get(&backBuffer, nullptr);
    if (source == 0)
        return;
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    int sourceWidth = static_cast<int>(backBuffer.Desc().width);
    int sourceHeight = static_cast<int>(backBuffer.Desc().height);
    const RyLetterbox box = RyLetterbox::Fit(sourceWidth, sourceHeight, width, height);
    bool sameSize = box.width == sourceWidth && box.height == sourceHeight;
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The bars around a frame that does not fill the window are black.
    if (box.width != width || box.height != height) {
        const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        glClearNamedFramebufferfv(0, GL_COLOR, 0, black);
    }
    // Texture row 0 is the top of the picture, the window's row 0 its bottom: this blit is
    // the only vertical flip in the program.
    glBlitNamedFramebuffer(source, 0, 0, 0, sourceWidth, sourceHeight, box.x, height - box.y, box.x + box.width,
                           height - box.y - box.height, GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
}

bool RyGpuDevice::ReadWindow(std::vector<uint8_t>& rgba, int& width, int& height)
{
    rgba.clear();
    width = height = 0;
    if (!glContext || !RyGpuContext::IsAlive())
        return false;
    SDL_GL_GetDrawableSize(window, &width, &height);
    if (width <= 0 || height <= 0)
        return false;
    size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(rowBytes * height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    rgba.resize(bottomUp.size());
    for (int row = 0; row < height; ++row)
        std::copy(bottomUp.begin() + (height - 1 - row) * rowBytes, bottomUp.begin() + (height - row) * rowBytes,
                  rgba.begin() + row * rowBytes);
    return true;
}

std::string RyGpuDevice::RendererName() const
{
    if (!glContext)
        return std::string();
    const GLubyte* name = glGetString(GL_RENDERER);
    return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

void RyGpuDevice::Swap()
{
    if (glContext)
        SDL_GL_SwapWindow(window);
}

void RyGpuDevice::SetFullscreen(bool fullscreen)
{
    if (window)
        SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}
