#pragma once

#include <cstdint>

class RyGpuTextureObject;

// Framebuffer objects for render-target pairs, keyed by the textures' serial numbers.
// A texture's framebuffers are dropped when the texture is destroyed.
namespace RyFramebufferCache {
// GL framebuffer name with the colour texture at attachment 0 and the depth texture at
// the depth (or depth-stencil) attachment; either may be null, not both. 0 on failure.
// complete (optional) tells whether GL accepts the pair for drawing.
uint32_t Get(const RyGpuTextureObject* color, const RyGpuTextureObject* depth, bool* complete = nullptr);
void ForgetTexture(uint64_t serial);
// Deletes every cached framebuffer (only while the context is alive) and empties the cache.
void Clear();
}  // namespace RyFramebufferCache
