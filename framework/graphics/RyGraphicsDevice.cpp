/*
 * Owns the one GPU device and context for the program and builds everything drawing needs on top
 * of them: an off-screen colour target, a depth buffer, default pipeline states, a 1x1 white
 * fallback texture and a ladder of dynamic vertex buffers for immediate draws. Init must succeed
 * before ClearFrame, DrawVertexArray or presenting do any work, and Release tears the same pieces
 * down before the context goes. A frame runs ClearFrame, then draws, then PresentBegin to blit the
 * back buffer to the window and PresentEnd to swap.
 */
#include "framework/graphics/RyGraphicsDevice.h"

#include "framework/gpu/RyGpuTextureObject.h"
#include "framework/gpu/RyGpuView.h"
#include "framework/gpu/RySamplerState.h"
#include "framework/graphics/RyTexture.h"

// A function-local static, built on first call; its destructor runs at program exit and calls
// Release.
RyGraphicsDevice& RyGraphicsDevice::GetInstance()
{
    static RyGraphicsDevice instance;
    return instance;
}

RyGraphicsDevice::~RyGraphicsDevice()
{
    Release();
}

// Stores the message, releases whatever Init had built so far and returns false, so each failure
// in Init is a single return statement.
bool RyGraphicsDevice::Fail(std::string& errorText, const char* message)
{
    errorText = message;
    Release();
    return false;
}

bool RyGraphicsDevice::Init(SDL_Window* window, int width, int height, bool debug, std::string& errorText)
{
    // Starts from nothing, so calling Init again rebuilds every resource instead of leaking the
    // old ones.
    Release();
    errorText.clear();

    // SDL's video subsystem stands where the DXGI factory stood. A GL context needs the
    // window at once, where Direct3D needed it only for the swap chain, so a missing
    // window reports the swap chain.
    switch (gpuDevice.Create(window, debug)) {
    case RyGpuDevice::Result::Ok: break;
    case RyGpuDevice::Result::NoVideo: return Fail(errorText, "ファクトリー作成失敗");
    case RyGpuDevice::Result::NoWindow:
    case RyGpuDevice::Result::MakeCurrentFailed: return Fail(errorText, "スワップチェイン作成失敗");
    case RyGpuDevice::Result::ContextFailed:
    case RyGpuDevice::Result::VersionTooOld: return Fail(errorText, "Direct3D11デバイス作成失敗");
    }
    // Runs only after the device reports Ok, so the context's cached state belongs to the new GL
    // context.
    context.OnContextCreated();
    // Checked after the context exists, so a bad size still goes through Fail and destroys that
    // context.
    if (width <= 0 || height <= 0)
        return Fail(errorText, "スワップチェイン作成失敗");

    // The back buffer is an off-screen texture; presenting copies it to the window.
    RyTextureDesc backDesc;
    backDesc.width = static_cast<uint32_t>(width);
    backDesc.height = static_cast<uint32_t>(height);
    backDesc.mipLevels = 1;
    backDesc.arraySize = 1;
    backDesc.format = RyFormat::R8G8B8A8_UNORM;
    backDesc.bindFlags = RyBind::ShaderResource | RyBind::RenderTarget;
    std::shared_ptr<RyGpuTextureObject> backResource = RyGpuTextureObject::Create(backDesc, nullptr);
    if (!backResource)
        return Fail(errorText, "バックバッファ取得失敗");
    backBuffer = std::make_shared<RyTexture>();
    if (!backBuffer->Create(backResource))
        return Fail(errorText, "バックバッファ作成失敗");
    // Binds colour alone first, so a failure here is pinned on the back buffer before the depth
    // buffer is involved.
    context.SetRenderTargets(backBuffer->RTV(), nullptr);
    if (!context.IsRenderTargetComplete())
        return Fail(errorText, "バックバッファ作成失敗");

    RyTextureDesc depthDesc;
    depthDesc.width = static_cast<uint32_t>(width);
    depthDesc.height = static_cast<uint32_t>(height);
    depthDesc.mipLevels = 1;
    depthDesc.arraySize = 1;
    // Typeless 24/8 storage with ShaderResource and DepthStencil flags, so the same texture can be
    // bound as a depth target and sampled.
    depthDesc.format = RyFormat::R24G8_TYPELESS;
    depthDesc.bindFlags = RyBind::ShaderResource | RyBind::DepthStencil;
    depthBuffer = std::make_shared<RyTexture>();
    if (!depthBuffer->Create(depthDesc))
        return Fail(errorText, "Zバッファ作成失敗");

    // Rebinds with depth attached; the pair can fail completeness even when colour alone passed.
    context.SetRenderTargets(backBuffer->RTV(), depthBuffer->DSV());
    if (!context.IsRenderTargetComplete())
        return Fail(errorText, "バックバッファ作成失敗");
    RyViewport viewport;
    viewport.width = static_cast<float>(width);
    viewport.height = static_cast<float>(height);
    context.SetViewport(viewport);

    // Default states; the shader hub replaces samplers 0 and 10 afterwards.
    context.SetBlendState(CreateBlendState(RyBlendMode::Alpha));
    // Slot 0 wraps and slot 1 clamps, both anisotropic with a maximum of 4.
    context.SetSampler(0, CreateSamplerState(RySamplerFilter::Anisotropic, 4, RySamplerAddress::Wrap, false));
    context.SetSampler(1, CreateSamplerState(RySamplerFilter::Anisotropic, 4, RySamplerAddress::Clamp, false));
    // Back-face culling, solid fill, depth clipping on, scissor off; depth test and write are both
    // enabled below.
    context.SetRasterizerState(CreateRasterizerState(RyCullMode::Back, RyFillMode::Solid, true, false));
    context.SetDepthStencilState(CreateDepthStencilState(true, true));

    // Every byte is 0xFF, so the texel reads as opaque white whatever the byte order; ViewOrWhite
    // hands it out for missing textures.
    const uint32_t white = 0xFFFFFFFFu;
    whiteTexture = std::make_shared<RyTexture>();
    whiteTexture->Create(1, 1, RyFormat::R8G8B8A8_UNORM, 1, &white);

    // Buffer i holds kScratchBaseSize << i bytes, each twice the one before; a slot whose Create
    // fails stays empty and draws routed to it are skipped.
    for (int i = 0; i < kScratchBufferCount; ++i)
        scratchBuffers[i].Create(RyBind::VertexBuffer, kScratchBaseSize << i, RyUsage::Dynamic);
    return true;
}

// Buffers and textures are dropped while the context still exists; the context is notified and the
// device destroyed only if one was created, so a second call does nothing further.
void RyGraphicsDevice::Release()
{
    for (auto& buffer : scratchBuffers)
        buffer.Release();
    overflowBuffer.Release();
    backBuffer.reset();
    depthBuffer.reset();
    whiteTexture.reset();
    if (gpuDevice.IsCreated()) {
        context.OnContextLost();
        gpuDevice.Destroy();
    }
}

// Falls back to the white texture's view, and returns null only when Init has not built that
// texture.
std::shared_ptr<RyGpuView> RyGraphicsDevice::ViewOrWhite(const std::shared_ptr<RyTexture>& texture) const
{
    if (texture && texture->HasSRV())
        return texture->SRV();
    return whiteTexture ? whiteTexture->SRV() : nullptr;
}

// Once Init has built a real back buffer it is returned; the placeholder is kept but no longer
// handed out.
std::shared_ptr<RyTexture> RyGraphicsDevice::BackBuffer()
{
    if (backBuffer)
        return backBuffer;
    // Cameras read the back buffer's size for their aspect before any device exists.
    if (!placeholderBackBuffer) {
        // A size-only texture with no GPU resource, so callers reading desc get 1280x720 while RTV
        // and Resource stay unset.
        placeholderBackBuffer = std::make_shared<RyTexture>();
        placeholderBackBuffer->desc.width = 1280;
        placeholderBackBuffer->desc.height = 720;
        placeholderBackBuffer->desc.mipLevels = 1;
        placeholderBackBuffer->desc.arraySize = 1;
        placeholderBackBuffer->desc.format = RyFormat::R8G8B8A8_UNORM;
    }
    return placeholderBackBuffer;
}

// Returns the smallest slot whose capacity strictly exceeds byteSize, or -1 when even the largest
// is too small; the shift is done in 64 bits.
int RyGraphicsDevice::SelectScratchBuffer(uint64_t byteSize)
{
    // Strictly greater: an 80-byte request goes to the 160-byte buffer.
    for (int i = 0; i < kScratchBufferCount; ++i)
        if ((static_cast<uint64_t>(kScratchBaseSize) << i) > byteSize)
            return i;
    return -1;
}

// Copies the vertices into a GPU buffer on every call, binds it with the given stride and draws
// from vertex 0.
void RyGraphicsDevice::DrawVertexArray(RyTopology topology, int vertexCount, const void* vertices, uint32_t stride)
{
    context.SetTopology(topology);
    // Nothing to draw (or a negative count): keep the topology, touch no buffer.
    if (vertexCount <= 0 || !vertices || stride == 0)
        return;
    // Multiplied in 64 bits: 1,000,000 vertices at a stride of 32 give 32,000,000 bytes, which
    // fits; any total above UINT32_MAX is dropped.
    uint64_t size = static_cast<uint64_t>(vertexCount) * stride;
    if (size > UINT32_MAX)
        return;

    RyGpuBuffer* target = nullptr;
    int index = SelectScratchBuffer(size);
    if (index >= 0) {
        target = &scratchBuffers[index];
    } else {
        // The overflow buffer only ever grows; a failed growth leaves it empty and the
        // draw is skipped.
        if (overflowBuffer.ByteSize() < size)
            overflowBuffer.Create(RyBind::VertexBuffer, static_cast<uint32_t>(size), RyUsage::Dynamic);
        target = &overflowBuffer;
    }
    if (!target->IsValid())
        return;
    target->Upload(vertices, static_cast<uint32_t>(size));
    context.SetVertexBuffer(target->Buffer(), stride, 0);
    context.Draw(static_cast<uint32_t>(vertexCount), 0);
}

std::shared_ptr<RyBlendState> RyGraphicsDevice::CreateBlendState(RyBlendMode mode)
{
    // States are plain records holding the requested settings; they are only made while a context
    // is alive, and null comes back otherwise.
    if (!RyGpuContext::IsAlive())
        return nullptr;
    // Any value outside the three known modes gives null rather than a state.
    if (mode != RyBlendMode::NoBlend && mode != RyBlendMode::Alpha && mode != RyBlendMode::Add)
        return nullptr;
    auto state = std::make_shared<RyBlendState>();
    state->mode = mode;
    return state;
}

std::shared_ptr<RyDepthStencilState> RyGraphicsDevice::CreateDepthStencilState(bool depthTest, bool depthWrite)
{
    if (!RyGpuContext::IsAlive())
        return nullptr;
    auto state = std::make_shared<RyDepthStencilState>();
    state->depthTest = depthTest;
    state->depthWrite = depthWrite;
    return state;
}

std::shared_ptr<RyRasterizerState> RyGraphicsDevice::CreateRasterizerState(RyCullMode cull, RyFillMode fill,
                                                                           bool depthClip, bool scissor)
{
    if (!RyGpuContext::IsAlive())
        return nullptr;
    if (cull != RyCullMode::None && cull != RyCullMode::Front && cull != RyCullMode::Back)
        return nullptr;
    if (fill != RyFillMode::Solid && fill != RyFillMode::Wireframe)
        return nullptr;
    auto state = std::make_shared<RyRasterizerState>();
    state->cull = cull;
    state->fill = fill;
    state->depthClip = depthClip;
    state->scissor = scissor;
    return state;
}

std::shared_ptr<RySamplerState> RyGraphicsDevice::CreateSamplerState(RySamplerFilter filter, int maxAnisotropy,
                                                                     RySamplerAddress address, bool comparison)
{
    // Unknown filters or address modes give null; building the object is left to
    // RySamplerState::Create.
    if (filter != RySamplerFilter::Point && filter != RySamplerFilter::Linear && filter != RySamplerFilter::Anisotropic)
        return nullptr;
    if (address != RySamplerAddress::Wrap && address != RySamplerAddress::Clamp)
        return nullptr;
    RySamplerDesc desc;
    desc.filter = filter;
    desc.maxAnisotropy = maxAnisotropy;
    desc.address = address;
    desc.comparison = comparison;
    return RySamplerState::Create(desc);
}

void RyGraphicsDevice::ClearFrame()
{
    if (!IsReady() || !backBuffer)
        return;
    // Pushes the context's state before clearing; colour clears to opaque blue, depth to 1.0 and
    // stencil to 0.
    context.ApplyAllState();
    const float blue[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    context.ClearRenderTargetView(backBuffer->RTV(), blue);
    if (depthBuffer)
        context.ClearDepthStencilView(depthBuffer->DSV(), 1.0f, 0);
}

void RyGraphicsDevice::PresentBegin()
{
    if (!IsReady() || !backBuffer || !backBuffer->Resource())
        return;
    // Copies the back buffer to the window; the swap is left to PresentEnd.
    gpuDevice.PresentBlit(*backBuffer->Resource());
}

void RyGraphicsDevice::PresentEnd()
{
    // Unlike the other frame calls, this one checks neither readiness nor the back buffer.
    gpuDevice.Swap();
}

void RyGraphicsDevice::SetFullscreen(bool fullscreen)
{
    // The back buffer stays 1280x720; presenting scales it to the window.
    gpuDevice.SetFullscreen(fullscreen);
}

bool RyGraphicsDevice::ReadBackBuffer(std::vector<uint8_t>& rgba)
{
    rgba.clear();
    if (!IsReady() || !backBuffer || !backBuffer->Resource())
        return false;
    // Reads mip level 0; on the early return above, rgba is left empty.
    return backBuffer->Resource()->ReadBack(rgba, 0);
}
