#pragma once

#include <cstdint>
#include <memory>

#include "framework/gpu/RyGpuTypes.h"

// A GL sampler object built once from a Direct3D-style description.
class RySamplerState {
public:
    // Null without a live context.
    static std::shared_ptr<RySamplerState> Create(const RySamplerDesc& desc);
    ~RySamplerState();
    RySamplerState(const RySamplerState&) = delete;
    RySamplerState& operator=(const RySamplerState&) = delete;

    const RySamplerDesc& Desc() const { return desc; }
    // The GL name; 0 once the context it was made in is gone, so a stale object binds nothing.
    uint32_t Name() const;

private:
    RySamplerState() = default;
    uint32_t name = 0;
    uint32_t generation = 0;
    RySamplerDesc desc;
};
