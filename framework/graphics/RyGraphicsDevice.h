#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/gpu/RyGpuContext.h"
#include "framework/gpu/RyGpuDevice.h"
#include "framework/gpu/RyGpuTypes.h"
#include "framework/graphics/RyGpuBuffer.h"

struct SDL_Window;
class RySamplerState;
class RyTexture;

// The one object through which the game reaches the GPU: GL context, immediate context,
// the 1280x720 back buffer, the main depth buffer, a white texture, scratch vertex
// buffers for CPU-built geometry and the state factories.
class RyGraphicsDevice {
public:
    static constexpr int kScratchBufferCount = 10;
    static constexpr uint32_t kScratchBaseSize = 80;  // buffer i holds 80 * 2^i bytes

    static RyGraphicsDevice& GetInstance();
    ~RyGraphicsDevice();

    // On failure stores the message in errorText, releases what exists and returns false.
    bool Init(SDL_Window* window, int width, int height, bool debug, std::string& errorText);
    // Safe before Init and more than once.
    void Release();
    bool IsReady() const { return gpuDevice.IsCreated(); }

    // Before Init (and after Release) a texture that only reports 1280x720, so cameras can
    // compute their aspect without a device.
    std::shared_ptr<RyTexture> BackBuffer();
    std::shared_ptr<RyTexture> DepthBuffer() { return depthBuffer; }
    std::shared_ptr<RyTexture> WhiteTexture() { return whiteTexture; }
    // What a shader slot gets for the texture: its view, or the white texture's when it has
    // none (null, or a texture that failed to load); null only without a device.
    std::shared_ptr<RyGpuView> ViewOrWhite(const std::shared_ptr<RyTexture>& texture) const;
    RyGpuContext& Context() { return context; }
    // The GL renderer's name (GL_RENDERER); empty without a device.
    std::string RendererName() const { return gpuDevice.RendererName(); }

    // Draws CPU-built vertices through a scratch buffer with whatever is bound.
    void DrawVertexArray(RyTopology topology, int vertexCount, const void* vertices, uint32_t stride);
    // The scratch buffer for a request: the first whose capacity is strictly greater than
    // byteSize, or -1 for the overflow buffer.
    static int SelectScratchBuffer(uint64_t byteSize);
    const RyGpuBuffer& ScratchBuffer(int index) const { return scratchBuffers[index]; }
    const RyGpuBuffer& OverflowBuffer() const { return overflowBuffer; }

    // State factories; null for a bad description or without a GL context.
    std::shared_ptr<RyBlendState> CreateBlendState(RyBlendMode mode);
    std::shared_ptr<RyDepthStencilState> CreateDepthStencilState(bool depthTest, bool depthWrite);
    std::shared_ptr<RyRasterizerState> CreateRasterizerState(RyCullMode cull, RyFillMode fill, bool depthClip,
                                                             bool scissor);
    std::shared_ptr<RySamplerState> CreateSamplerState(RySamplerFilter filter, int maxAnisotropy,
                                                       RySamplerAddress address, bool comparison);

    // Main loop: clears the back buffer to opaque blue and the depth buffer to 1.0, after
    // re-applying the tracked state (the editor overlay changes GL state).
    void ClearFrame();
    // Copies the back buffer to the window; the editor overlay is drawn after this.
    void PresentBegin();
    // Shows the frame without waiting for vertical blank.
    void PresentEnd();
    // Blocks until the GPU has finished every command sent so far.
    void Finish() { context.Finish(); }
    void SetFullscreen(bool fullscreen);
    // The back buffer as 1280x720 RGBA8, top row first.
    bool ReadBackBuffer(std::vector<uint8_t>& rgba);
    // The window's pending frame between PresentBegin and PresentEnd (including anything
    // drawn over it), RGBA8, top row first.
    bool ReadWindowPixels(std::vector<uint8_t>& rgba, int& width, int& height)
    {
        return gpuDevice.ReadWindow(rgba, width, height);
    }

private:
    RyGraphicsDevice() = default;
    RyGraphicsDevice(const RyGraphicsDevice&) = delete;
    RyGraphicsDevice& operator=(const RyGraphicsDevice&) = delete;
    bool Fail(std::string& errorText, const char* message);

    RyGpuDevice gpuDevice;
    RyGpuContext context;
    std::shared_ptr<RyTexture> backBuffer;
    std::shared_ptr<RyTexture> depthBuffer;
    RyGpuBuffer scratchBuffers[kScratchBufferCount];
    RyGpuBuffer overflowBuffer;
    std::shared_ptr<RyTexture> whiteTexture;
    std::shared_ptr<RyTexture> placeholderBackBuffer;
};
