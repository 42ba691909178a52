// The immediate context over GL 4.5: every Set* records its Direct3D-style slot or state and,
// while a GL context is alive, applies it at once; ApplyAllState sends it all again after
// foreign GL code. Draws and clears bind what GL needs at the moment they run.
//
// Index of this file:
// [SECTION] The GL context as a whole
// [SECTION] Output merger
// [SECTION] Rasterizer
// [SECTION] Input assembler
// [SECTION] Shaders
// [SECTION] Work: draws and clears
#include "framework/gpu/RyGpuContext.h"

#include <epoxy/gl.h>

#include "framework/gpu/RyFramebufferCache.h"
#include "framework/gpu/RyGpuBufferObject.h"
#include "framework/gpu/RyGpuTextureObject.h"
#include "framework/gpu/RyGpuView.h"
#include "framework/gpu/RyInputLayout.h"
#include "framework/gpu/RySamplerState.h"
#include "framework/gpu/RyShaderProgram.h"

namespace {
bool contextAlive = false;
uint32_t contextGeneration = 1;

// Pixel texture slots with a GL unit: t0, t1, t2 as they are, the dissolve texture t101
// and the shadow map t102 on the next two units, and t103 to t106 (the post-process's extra
// inputs) on units 5 to 8 (GL guarantees far fewer than 102 units, but at least 16).
constexpr int kTextureSlots[] = {0, 1, 2, 101, 102, 103, 104, 105, 106};
constexpr int kTextureUnits = static_cast<int>(sizeof(kTextureSlots) / sizeof(kTextureSlots[0]));
}  // namespace

// [SECTION] The GL context as a whole
bool RyGpuContext::IsAlive()
{
    return contextAlive;
}

uint32_t RyGpuContext::Generation()
{
    return contextGeneration;
}

int RyGpuContext::TextureUnitForSlot(int slot)
{
    for (int unit = 0; unit < kTextureUnits; ++unit)
        if (kTextureSlots[unit] == slot)
            return unit;
    return -1;
}

int RyGpuContext::SamplerUnitsForSlot(int slot, int units[4])
{
    // Every texture the shaders sample with s0 sits on units 0..3; only the shadow map
    // (unit 4) uses the comparison sampler s10, and the post-process's extra inputs (units
    // 5..8) use s11.
    if (slot == 0 || slot == 11) {
        const int first = slot == 0 ? 0 : 5;
        for (int i = 0; i < 4; ++i)
            units[i] = first + i;
        return 4;
    }
    if (slot == 10) {
        units[0] = 4;
        return 1;
    }
    return 0;
}

void RyGpuContext::OnContextCreated()
{
    contextAlive = true;
    glCreateVertexArrays(1, &emptyVertexArray);
    ApplyAllState();
}

void RyGpuContext::OnContextLost()
{
    // Drop every reference while GL can still delete what they own.
    renderTarget.reset();
    depthStencil.reset();
    framebufferComplete = false;
    blendState.reset();
    depthState.reset();
    rasterizerState.reset();
    viewport = RyViewport();
    scissorRect = RyScissorRect();
    topology = RyTopology::TriangleList;
    inputLayout.reset();
    vertexBuffer.reset();
    vertexStride = vertexOffset = 0;
    indexBuffer.reset();
    indexFormat = RyFormat::R32_UINT;
    indexOffset = 0;
    program.reset();
    for (auto& buffer : constantBuffers)
        buffer.reset();
    for (auto& view : shaderResources)
        view.reset();
    for (auto& sampler : samplers)
        sampler.reset();
    RyFramebufferCache::Clear();
    if (contextAlive && emptyVertexArray != 0)
        glDeleteVertexArrays(1, &emptyVertexArray);
    emptyVertexArray = 0;
    drawCallCount = 0;
    contextAlive = false;
    ++contextGeneration;
}

void RyGpuContext::ApplyAllState()
{
    if (!contextAlive)
        return;
    // The conventions every matrix, uv and winding of the game is written for.
    glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
    glFrontFace(GL_CW);
    glDisable(GL_FRAMEBUFFER_SRGB);
    glDisable(GL_MULTISAMPLE);
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_PRIMITIVE_RESTART);
    ApplyRenderTargets();
    ApplyBlend();
    ApplyDepth();
    ApplyRasterizer();
    ApplyViewport();
    ApplyScissorRect();
    glUseProgram(program ? program->Name() : 0);
    for (int slot = 0; slot < RySlot::MaxConstantBuffers; ++slot)
        ApplyConstantBuffer(slot);
    for (int slot : kTextureSlots)
        ApplyTexture(slot);
    ApplySampler(0);
    ApplySampler(10);
    ApplySampler(11);
}

// [SECTION] Output merger

void RyGpuContext::SetRenderTargets(const std::shared_ptr<RyGpuView>& target, const std::shared_ptr<RyGpuView>& depth)
{
    renderTarget = target;
    depthStencil = depth;
    // As in Direct3D, a texture bound for output is taken out of every texture slot:
    // GL would otherwise read and write it in the same draw (undefined results).
    for (int slot = 0; slot < RySlot::MaxShaderResources; ++slot) {
        if (shaderResources[slot] && IsBoundForOutput(shaderResources[slot].get())) {
            shaderResources[slot].reset();
            ApplyTexture(slot);
        }
    }
    ApplyRenderTargets();
}

bool RyGpuContext::IsBoundForOutput(const RyGpuView* view) const
{
    if (!view || !view->Texture())
        return false;
    const RyGpuTextureObject* texture = view->Texture().get();
    return (renderTarget && renderTarget->Texture().get() == texture) ||
           (depthStencil && depthStencil->Texture().get() == texture);
}

void RyGpuContext::GetRenderTargets(std::shared_ptr<RyGpuView>& target, std::shared_ptr<RyGpuView>& depth) const
{
    target = renderTarget;
    depth = depthStencil;
}

void RyGpuContext::ApplyRenderTargets()
{
    framebufferComplete = false;
    if (!contextAlive)
        return;
    const RyGpuTextureObject* color = renderTarget ? renderTarget->Texture().get() : nullptr;
    const RyGpuTextureObject* depth = depthStencil ? depthStencil->Texture().get() : nullptr;
    GLuint framebuffer = RyFramebufferCache::Get(color, depth, &framebufferComplete);
    // With nothing attached the draws are skipped; the window's framebuffer stays unbound
    // so nothing lands there by accident.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void RyGpuContext::SetBlendState(const std::shared_ptr<RyBlendState>& state)
{
    blendState = state;
    ApplyBlend();
}

void RyGpuContext::ApplyBlend()
{
    if (!contextAlive)
        return;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (!blendState) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    switch (blendState->mode) {
    case RyBlendMode::NoBlend: glBlendFuncSeparate(GL_ONE, GL_ZERO, GL_ONE, GL_ZERO); break;
    case RyBlendMode::Alpha:
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case RyBlendMode::Add: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
    default: glDisable(GL_BLEND); break;
    }
}

void RyGpuContext::SetDepthStencilState(const std::shared_ptr<RyDepthStencilState>& state)
{
    depthState = state;
    ApplyDepth();
}

void RyGpuContext::ApplyDepth()
{
    if (!contextAlive)
        return;
    glDisable(GL_STENCIL_TEST);
    if (!depthState) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
        return;
    }
    // With the test off GL writes no depth either, as in Direct3D.
    if (depthState->depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(depthState->depthWrite ? GL_TRUE : GL_FALSE);
}

// [SECTION] Rasterizer

void RyGpuContext::SetRasterizerState(const std::shared_ptr<RyRasterizerState>& state)
{
    rasterizerState = state;
    ApplyRasterizer();
}

void RyGpuContext::ApplyRasterizer()
{
    if (!contextAlive)
        return;
    RyRasterizerState state = rasterizerState ? *rasterizerState : RyRasterizerState();
    glPolygonMode(GL_FRONT_AND_BACK, state.fill == RyFillMode::Wireframe ? GL_LINE : GL_FILL);
    glFrontFace(GL_CW);
    if (state.cull == RyCullMode::None) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(state.cull == RyCullMode::Front ? GL_FRONT : GL_BACK);
    }
    if (state.depthClip)
        glDisable(GL_DEPTH_CLAMP);
    else
        glEnable(GL_DEPTH_CLAMP);
    if (state.scissor)
        glEnable(GL_SCISSOR_TEST);
    else
        glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_MULTISAMPLE);
    glDisable(GL_LINE_SMOOTH);
}

void RyGpuContext::SetViewport(const RyViewport& value)
{
    viewport = value;
    ApplyViewport();
}

void RyGpuContext::ApplyViewport()
{
    if (!contextAlive)
        return;
    // Under the top-left clip origin window row 0 is memory row 0, so Direct3D's
    // viewport rectangle carries over unchanged.
    glViewportIndexedf(0, viewport.x, viewport.y, viewport.width, viewport.height);
    glDepthRangeIndexed(0, viewport.minDepth, viewport.maxDepth);
}

void RyGpuContext::SetScissorRect(const RyScissorRect& rect)
{
    scissorRect = rect;
    ApplyScissorRect();
}

void RyGpuContext::ApplyScissorRect()
{
    if (!contextAlive)
        return;
    int width = scissorRect.right - scissorRect.left;
    int height = scissorRect.bottom - scissorRect.top;
    glScissorIndexed(0, scissorRect.left, scissorRect.top, width > 0 ? width : 0, height > 0 ? height : 0);
}

// [SECTION] Input assembler

void RyGpuContext::SetTopology(RyTopology value)
{
    topology = value;
}

void RyGpuContext::SetInputLayout(const std::shared_ptr<RyInputLayout>& layout)
{
    inputLayout = layout;
}

void RyGpuContext::SetVertexBuffer(const std::shared_ptr<RyGpuBufferObject>& buffer, uint32_t stride, uint32_t offset)
{
    vertexBuffer = buffer;
    vertexStride = stride;
    vertexOffset = offset;
}

void RyGpuContext::SetIndexBuffer(const std::shared_ptr<RyGpuBufferObject>& buffer, RyFormat format, uint32_t offset)
{
    indexBuffer = buffer;
    indexFormat = format == RyFormat::R16_UINT ? RyFormat::R16_UINT : RyFormat::R32_UINT;
    indexOffset = offset;
}

unsigned RyGpuContext::GlTopology() const
{
    switch (topology) {
    case RyTopology::TriangleStrip: return GL_TRIANGLE_STRIP;
    case RyTopology::LineList: return GL_LINES;
    default: return GL_TRIANGLES;
    }
}

// [SECTION] Shaders

void RyGpuContext::SetProgram(const std::shared_ptr<RyShaderProgram>& value)
{
    program = value;
    if (contextAlive)
        glUseProgram(program ? program->Name() : 0);
}

void RyGpuContext::SetConstantBuffer(int slot, const std::shared_ptr<RyGpuBufferObject>& buffer)
{
    if (slot < 0 || slot >= RySlot::MaxConstantBuffers)
        return;
    constantBuffers[slot] = buffer;
    ApplyConstantBuffer(slot);
}

std::shared_ptr<RyGpuBufferObject> RyGpuContext::GetConstantBuffer(int slot) const
{
    if (slot < 0 || slot >= RySlot::MaxConstantBuffers)
        return nullptr;
    return constantBuffers[slot];
}

void RyGpuContext::ApplyConstantBuffer(int slot)
{
    if (!contextAlive)
        return;
    const auto& buffer = constantBuffers[slot];
    glBindBufferBase(GL_UNIFORM_BUFFER, slot, buffer ? buffer->Name() : 0);
}

void RyGpuContext::SetShaderResource(int slot, const std::shared_ptr<RyGpuView>& view)
{
    if (slot < 0 || slot >= RySlot::MaxShaderResources)
        return;
    // Direct3D binds null instead of a texture that is currently a render target.
    shaderResources[slot] = IsBoundForOutput(view.get()) ? nullptr : view;
    ApplyTexture(slot);
}

std::shared_ptr<RyGpuView> RyGpuContext::GetShaderResource(int slot) const
{
    if (slot < 0 || slot >= RySlot::MaxShaderResources)
        return nullptr;
    return shaderResources[slot];
}

void RyGpuContext::ApplyTexture(int slot)
{
    int unit = TextureUnitForSlot(slot);
    if (!contextAlive || unit < 0)
        return;
    const auto& view = shaderResources[slot];
    bool usable = view && view->Kind() == RyViewKind::ShaderResource && view->Texture();
    glBindTextureUnit(unit, usable ? view->Texture()->Name() : 0);
}

void RyGpuContext::SetSampler(int slot, const std::shared_ptr<RySamplerState>& sampler)
{
    if (slot < 0 || slot >= RySlot::MaxSamplers)
        return;
    samplers[slot] = sampler;
    ApplySampler(slot);
}

std::shared_ptr<RySamplerState> RyGpuContext::GetSampler(int slot) const
{
    if (slot < 0 || slot >= RySlot::MaxSamplers)
        return nullptr;
    return samplers[slot];
}

void RyGpuContext::ApplySampler(int slot)
{
    if (!contextAlive)
        return;
    int units[4];
    int count = SamplerUnitsForSlot(slot, units);
    const auto& sampler = samplers[slot];
    for (int i = 0; i < count; ++i)
        glBindSampler(units[i], sampler ? sampler->Name() : 0);
}

// [SECTION] Work: draws and clears

bool RyGpuContext::PrepareDraw()
{
    if (!contextAlive || !program || !framebufferComplete)
        return false;
    GLuint vertexArray = inputLayout ? inputLayout->Name() : 0;
    if (vertexArray == 0)
        vertexArray = emptyVertexArray;
    // The vertex and index buffers belong to the vertex array in GL; attaching them here,
    // at draw time, keeps Direct3D's freedom to set them before or after the layout.
    glVertexArrayVertexBuffer(vertexArray, 0, vertexBuffer ? vertexBuffer->Name() : 0, vertexOffset,
                              static_cast<GLsizei>(vertexStride));
    glVertexArrayElementBuffer(vertexArray, indexBuffer ? indexBuffer->Name() : 0);
    glBindVertexArray(vertexArray);
    return true;
}

void RyGpuContext::Draw(uint32_t vertexCount, uint32_t startVertex)
{
    if (vertexCount == 0 || !PrepareDraw())
        return;
    glDrawArrays(GlTopology(), static_cast<GLint>(startVertex), static_cast<GLsizei>(vertexCount));
    ++drawCallCount;
}

void RyGpuContext::DrawIndexed(uint32_t indexCount, uint32_t startIndex)
{
    if (indexCount == 0 || !indexBuffer || indexBuffer->Name() == 0 || !PrepareDraw())
        return;
    bool wide = indexFormat != RyFormat::R16_UINT;
    uintptr_t offset = indexOffset + static_cast<uintptr_t>(startIndex) * (wide ? 4 : 2);
    glDrawElements(GlTopology(), static_cast<GLsizei>(indexCount), wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(offset));
    ++drawCallCount;
}

void RyGpuContext::ClearRenderTargetView(const std::shared_ptr<RyGpuView>& view, const float rgba[4])
{
    if (!contextAlive || !view || !rgba || view->Kind() != RyViewKind::RenderTarget)
        return;
    GLuint framebuffer = RyFramebufferCache::Get(view->Texture().get(), nullptr);
    if (framebuffer == 0)
        return;
    // Direct3D clears ignore the write masks and the scissor; GL clears obey them.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glClearNamedFramebufferfv(framebuffer, GL_COLOR, 0, rgba);
    ApplyBlend();
    ApplyRasterizer();
}

void RyGpuContext::ClearDepthStencilView(const std::shared_ptr<RyGpuView>& view, float depth, uint8_t stencil)
{
    if (!contextAlive || !view || view->Kind() != RyViewKind::DepthStencil)
        return;
    GLuint framebuffer = RyFramebufferCache::Get(nullptr, view->Texture().get());
    if (framebuffer == 0)
        return;
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glDisable(GL_SCISSOR_TEST);
    if (view->HasStencil())
        glClearNamedFramebufferfi(framebuffer, GL_DEPTH_STENCIL, 0, depth, stencil);
    else
        glClearNamedFramebufferfv(framebuffer, GL_DEPTH, 0, &depth);
    ApplyDepth();
    ApplyRasterizer();
}

void RyGpuContext::Finish()
{
    if (!contextAlive)
        return;
    glFinish();
}
