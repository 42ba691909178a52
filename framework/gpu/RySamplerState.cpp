/*
 * Builds a GL sampler object from a sampler description after adjusting it: comparison forces
 * linear filtering, and any non-anisotropic filter zeroes the anisotropy count. The adjusted
 * description is the one stored, so Desc reports what the sampler really does. As with the other
 * GL wrappers, Name and the destructor tie the GL name to the context generation it was created
 * in.
 */
#include "framework/gpu/RySamplerState.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "framework/gpu/RyGpuContext.h"

std::shared_ptr<RySamplerState> RySamplerState::Create(const RySamplerDesc& requested)
{
    if (!RyGpuContext::IsAlive())
        return nullptr;

    // A copy keeps the caller's request untouched while the stored desc carries the adjustments.
    RySamplerDesc desc = requested;
    // A comparison sampler always filters linearly, whatever was asked.
    if (desc.comparison)
        desc.filter = RySamplerFilter::Linear;
    if (desc.filter != RySamplerFilter::Anisotropic)
        desc.maxAnisotropy = 0;

    GLuint name = 0;
    glCreateSamplers(1, &name);
    if (name == 0)
        return nullptr;

    // Point uses nearest filtering across mips; Linear and Anisotropic both use trilinear.
    if (desc.filter == RySamplerFilter::Point) {
        glSamplerParameteri(name, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
        glSamplerParameteri(name, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    } else {
        glSamplerParameteri(name, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glSamplerParameteri(name, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    // Anisotropy is core from GL 4.6 (epoxy reports 46) or available through either extension.
    // Without any of these the sampler stays plain trilinear.
    if (desc.filter == RySamplerFilter::Anisotropic &&
        (epoxy_gl_version() >= 46 || epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
         epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))) {
        GLfloat limit = 1.0f;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &limit);
        // Example: maxAnisotropy 16 on a device limit of 8 gives 8, and 0 gives 1. Taking
        // max(limit, 1) keeps the clamp range valid if the query reports less than 1.
        GLfloat amount = std::clamp(static_cast<GLfloat>(desc.maxAnisotropy), 1.0f, std::max(limit, 1.0f));
        glSamplerParameterf(name, GL_TEXTURE_MAX_ANISOTROPY_EXT, amount);
    }
    // Every address mode other than Wrap clamps to the edge, on all three axes.
    GLint wrap = desc.address == RySamplerAddress::Wrap ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glSamplerParameteri(name, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(name, GL_TEXTURE_WRAP_T, wrap);
    glSamplerParameteri(name, GL_TEXTURE_WRAP_R, wrap);
    glSamplerParameterf(name, GL_TEXTURE_LOD_BIAS, 0.0f);
    glSamplerParameterf(name, GL_TEXTURE_MIN_LOD, 0.0f);
    // This LOD range admits every mip level, and the border colour that follows is transparent
    // black.
    glSamplerParameterf(name, GL_TEXTURE_MAX_LOD, 1000.0f);
    const GLfloat border[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    glSamplerParameterfv(name, GL_TEXTURE_BORDER_COLOR, border);
    // Comparison samplers return the result of reference <= texel instead of the texel itself.
    if (desc.comparison) {
        glSamplerParameteri(name, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glSamplerParameteri(name, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    } else {
        glSamplerParameteri(name, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    }

    std::shared_ptr<RySamplerState> sampler(new RySamplerState());
    sampler->name = name;
    sampler->generation = RyGpuContext::Generation();
    sampler->desc = desc;
    return sampler;
}

RySamplerState::~RySamplerState()
{
    if (name != 0 && RyGpuContext::IsCurrent(generation))
        glDeleteSamplers(1, &name);
}

uint32_t RySamplerState::Name() const
{
    return RyGpuContext::IsCurrent(generation) ? name : 0;
}
