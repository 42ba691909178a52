#pragma once

#include <memory>

#include "framework/gpu/RyGpuTypes.h"

class RyGpuTextureObject;

enum class RyViewKind { ShaderResource, RenderTarget, DepthStencil };

// A Direct3D-style view: which texture, in which role and which format. It keeps its
// texture alive the way a D3D view holds a reference to its resource.
class RyGpuView {
public:
    // Builds the view the rules of the format table allow; null when the texture cannot
    // have this view (e.g. a depth view of a colour format) or the format is Unknown.
    static std::shared_ptr<RyGpuView> Create(RyViewKind kind, const std::shared_ptr<RyGpuTextureObject>& texture,
                                             RyFormat format);

    RyViewKind Kind() const { return kind; }
    RyFormat Format() const { return format; }
    const std::shared_ptr<RyGpuTextureObject>& Texture() const { return texture; }
    // True for a depth view with a stencil part (D24_UNORM_S8_UINT).
    bool HasStencil() const { return format == RyFormat::D24_UNORM_S8_UINT; }

private:
    RyGpuView() = default;
    RyViewKind kind = RyViewKind::ShaderResource;
    RyFormat format = RyFormat::Unknown;
    std::shared_ptr<RyGpuTextureObject> texture;
};
