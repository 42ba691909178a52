/*
 * Checks a requested texture view against the texture's bind flags and format, then builds a view
 * that shares ownership of the texture. Each view kind tests its own bind flag and compares the
 * requested format with one derived from the texture's description. A missing texture, an Unknown
 * format or any mismatch gives null instead of a view.
 */
#include "framework/gpu/RyGpuView.h"

#include "framework/gpu/RyGpuFormat.h"
#include "framework/gpu/RyGpuTextureObject.h"

namespace {
// The uncompressed formats a shader-resource view accepts; any other format passes only when it is
// block-compressed.
bool IsSampledFormat(RyFormat format)
{
    switch (format) {
    case RyFormat::R8G8B8A8_UNORM:
    case RyFormat::R16G16B16A16_FLOAT:
    case RyFormat::R32G32B32A32_FLOAT:
    case RyFormat::R32G32B32_FLOAT:
    case RyFormat::R32G32_FLOAT:
    case RyFormat::R32_FLOAT:
    case RyFormat::R16_UNORM:
    case RyFormat::R24_UNORM_X8_TYPELESS:
    case RyFormat::R8G8B8A8_UNORM_SRGB: return true;
    default: return RyIsBlockCompressed(format);
    }
}
}  // namespace

std::shared_ptr<RyGpuView> RyGpuView::Create(RyViewKind kind, const std::shared_ptr<RyGpuTextureObject>& texture,
                                             RyFormat format)
{
    if (!texture || format == RyFormat::Unknown)
        return nullptr;
    const RyTextureDesc& desc = texture->Desc();
    switch (kind) {
    case RyViewKind::ShaderResource:
        // The format must equal what RySrvFormat derives from the whole description and also be
        // sampleable, so a format outside the list fails even if RySrvFormat returned it.
        if (!(desc.bindFlags & RyBind::ShaderResource) || format != RySrvFormat(desc) || !IsSampledFormat(format))
            return nullptr;
        break;
    case RyViewKind::RenderTarget:
        if (!(desc.bindFlags & RyBind::RenderTarget) || format != desc.format)
            return nullptr;
        break;
    case RyViewKind::DepthStencil:
        if (!(desc.bindFlags & RyBind::DepthStencil) || format != RyDsvFormat(desc.format))
            return nullptr;
        break;
    }
    // Built with new because the constructor is private, which make_shared cannot reach.
    std::shared_ptr<RyGpuView> view(new RyGpuView());
    view->kind = kind;
    view->format = format;
    view->texture = texture;
    return view;
}
