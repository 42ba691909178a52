#pragma once

#include <cstdint>
#include <memory>

#include "framework/gpu/RyGpuTypes.h"

class RyGpuBufferObject;
class RyGpuView;
class RyInputLayout;
class RySamplerState;
class RyShaderProgram;

// The immediate context: Direct3D-style slot tables and pipeline state over one GL 4.5
// context. Everything set here is tracked, so Get* returns what was set and a later Set*
// of the same objects restores it. Without a live GL context every Set* only records,
// every draw and clear does nothing.
//
// Slot mapping onto GL:
//   constant buffers b0..b13 → uniform-buffer binding of the same number;
//   pixel textures t0, t1, t2, t101, t102 → texture units 0, 1, 2, 3, 4, and t103..t106 →
//   units 5..8 (others are only tracked);
//   samplers s0 → units 0, 1, 2, 3, s10 → unit 4 and s11 → units 5..8 (others are only
//   tracked).
class RyGpuContext {
public:
    // --- the GL context as a whole ---------------------------------------------------
    static bool IsAlive();
    // Increases each time a context goes away; resources remember the generation they
    // were made in and skip their GL deletes once it has passed.
    static uint32_t Generation();
    static bool IsCurrent(uint32_t generation) { return IsAlive() && generation == Generation(); }

    // Called by the device right after the GL context is made current: fixes the clip
    // conventions (top-left origin, depth 0..1), clockwise front faces, and applies the
    // tracked state.
    void OnContextCreated();
    // Called by the device before the GL context is deleted: drops the cached
    // framebuffers and every tracked reference.
    void OnContextLost();

    // Re-sends every tracked state to GL (after foreign GL code such as the editor overlay).
    void ApplyAllState();

    // --- output merger -----------------------------------------------------------------
    void SetRenderTargets(const std::shared_ptr<RyGpuView>& renderTarget,
                          const std::shared_ptr<RyGpuView>& depthStencil);
    void GetRenderTargets(std::shared_ptr<RyGpuView>& renderTarget, std::shared_ptr<RyGpuView>& depthStencil) const;
    std::shared_ptr<RyGpuView> GetRenderTarget() const { return renderTarget; }
    std::shared_ptr<RyGpuView> GetDepthStencil() const { return depthStencil; }
    // True when the bound pair forms a framebuffer GL can draw into.
    bool IsRenderTargetComplete() const { return framebufferComplete; }
    // Null = blending off (Direct3D's default state).
    void SetBlendState(const std::shared_ptr<RyBlendState>& state);
    std::shared_ptr<RyBlendState> GetBlendState() const { return blendState; }
    // Null = depth test on, LESS, write on.
    void SetDepthStencilState(const std::shared_ptr<RyDepthStencilState>& state);
    std::shared_ptr<RyDepthStencilState> GetDepthStencilState() const { return depthState; }

    // --- rasterizer --------------------------------------------------------------------
    // Null = solid, cull back, clockwise front, depth clip on, scissor off.
    void SetRasterizerState(const std::shared_ptr<RyRasterizerState>& state);
    std::shared_ptr<RyRasterizerState> GetRasterizerState() const { return rasterizerState; }
    void SetViewport(const RyViewport& viewport);
    RyViewport GetViewport() const { return viewport; }
    // Top-left based rectangle, as in Direct3D.
    void SetScissorRect(const RyScissorRect& rect);
    RyScissorRect GetScissorRect() const { return scissorRect; }

    // --- input assembler ---------------------------------------------------------------
    void SetTopology(RyTopology topology);
    RyTopology GetTopology() const { return topology; }
    void SetInputLayout(const std::shared_ptr<RyInputLayout>& layout);
    std::shared_ptr<RyInputLayout> GetInputLayout() const { return inputLayout; }
    // Vertex-buffer slot 0 (the only one the game uses).
    void SetVertexBuffer(const std::shared_ptr<RyGpuBufferObject>& buffer, uint32_t stride, uint32_t offset);
    std::shared_ptr<RyGpuBufferObject> GetVertexBuffer() const { return vertexBuffer; }
    uint32_t GetVertexStride() const { return vertexStride; }
    uint32_t GetVertexOffset() const { return vertexOffset; }
    // format R32_UINT or R16_UINT.
    void SetIndexBuffer(const std::shared_ptr<RyGpuBufferObject>& buffer, RyFormat format = RyFormat::R32_UINT,
                        uint32_t offset = 0);
    std::shared_ptr<RyGpuBufferObject> GetIndexBuffer() const { return indexBuffer; }

    // --- shaders -----------------------------------------------------------------------
    void SetProgram(const std::shared_ptr<RyShaderProgram>& program);
    std::shared_ptr<RyShaderProgram> GetProgram() const { return program; }
    // One binding per register for both stages (every bind puts the same block on both).
    void SetConstantBuffer(int slot, const std::shared_ptr<RyGpuBufferObject>& buffer);
    std::shared_ptr<RyGpuBufferObject> GetConstantBuffer(int slot) const;
    // Pixel-stage texture slot; null unbinds. A texture bound as render target or depth
    // target is never bound for reading: as in Direct3D, binding it for output takes it
    // out of its texture slots, and binding it to a slot while it is an output binds null.
    void SetShaderResource(int slot, const std::shared_ptr<RyGpuView>& view);
    std::shared_ptr<RyGpuView> GetShaderResource(int slot) const;
    // Pixel-stage sampler slot; null = GL's texture-own parameters.
    void SetSampler(int slot, const std::shared_ptr<RySamplerState>& sampler);
    std::shared_ptr<RySamplerState> GetSampler(int slot) const;

    // GL texture unit of a pixel texture slot, or -1 when the slot has no unit.
    static int TextureUnitForSlot(int slot);
    // GL texture units a sampler slot drives: writes up to 4 units, returns how many.
    static int SamplerUnitsForSlot(int slot, int units[4]);

    // --- work --------------------------------------------------------------------------
    // Draws nothing without a context, a program or a complete render-target pair.
    void Draw(uint32_t vertexCount, uint32_t startVertex = 0);
    void DrawIndexed(uint32_t indexCount, uint32_t startIndex = 0);
    // Clears ignore masks and scissor, as Direct3D's do.
    void ClearRenderTargetView(const std::shared_ptr<RyGpuView>& view, const float rgba[4]);
    void ClearDepthStencilView(const std::shared_ptr<RyGpuView>& view, float depth, uint8_t stencil);

    // Waits until GL has carried out everything sent so far (benchmarks time the GPU work
    // this way). Does nothing without a context.
    void Finish();

    // Number of draw calls that reached GL since the context was created.
    uint64_t DrawCallCount() const { return drawCallCount; }

private:
    bool PrepareDraw();
    bool IsBoundForOutput(const RyGpuView* view) const;
    void ApplyRenderTargets();
    void ApplyBlend();
    void ApplyDepth();
    void ApplyRasterizer();
    void ApplyViewport();
    void ApplyScissorRect();
    void ApplyTexture(int slot);
    void ApplySampler(int slot);
    void ApplyConstantBuffer(int slot);
    unsigned GlTopology() const;

    std::shared_ptr<RyGpuView> renderTarget;
    std::shared_ptr<RyGpuView> depthStencil;
    bool framebufferComplete = false;
    std::shared_ptr<RyBlendState> blendState;
    std::shared_ptr<RyDepthStencilState> depthState;
    std::shared_ptr<RyRasterizerState> rasterizerState;
    RyViewport viewport;
    RyScissorRect scissorRect;
    RyTopology topology = RyTopology::TriangleList;
    std::shared_ptr<RyInputLayout> inputLayout;
    std::shared_ptr<RyGpuBufferObject> vertexBuffer;
    uint32_t vertexStride = 0;
    uint32_t vertexOffset = 0;
    std::shared_ptr<RyGpuBufferObject> indexBuffer;
    RyFormat indexFormat = RyFormat::R32_UINT;
    uint32_t indexOffset = 0;
    std::shared_ptr<RyShaderProgram> program;
    std::shared_ptr<RyGpuBufferObject> constantBuffers[RySlot::MaxConstantBuffers];
    std::shared_ptr<RyGpuView> shaderResources[RySlot::MaxShaderResources];
    std::shared_ptr<RySamplerState> samplers[RySlot::MaxSamplers];
    uint32_t emptyVertexArray = 0;
    uint64_t drawCallCount = 0;
};
