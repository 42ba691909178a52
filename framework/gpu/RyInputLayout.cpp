/*
 * Turns a list of vertex elements into a GL vertex array object. Every element is checked before
 * any GL object exists, so a bad element leaves nothing to undo. Each object records the context
 * generation it was made in. Name and the destructor compare that generation with the current one,
 * so an object that outlives its context neither binds nor deletes a name belonging to another
 * context.
 */
#include "framework/gpu/RyInputLayout.h"

#include <epoxy/gl.h>

#include "framework/gpu/RyGpuContext.h"

namespace {
struct AttributeFormat {
    GLint components;
    GLenum type;
    GLboolean normalized;
};

// Maps the supported vertex formats to GL component count, type and normalisation; for example,
// R8G8B8A8_UNORM becomes four unsigned bytes read as 0..1.
bool ToAttributeFormat(RyFormat format, AttributeFormat& out)
{
    switch (format) {
    case RyFormat::R32G32B32A32_FLOAT: out = {4, GL_FLOAT, GL_FALSE}; return true;
    case RyFormat::R32G32B32_FLOAT: out = {3, GL_FLOAT, GL_FALSE}; return true;
    case RyFormat::R32G32_FLOAT: out = {2, GL_FLOAT, GL_FALSE}; return true;
    case RyFormat::R32_FLOAT: out = {1, GL_FLOAT, GL_FALSE}; return true;
    case RyFormat::R8G8B8A8_UNORM: out = {4, GL_UNSIGNED_BYTE, GL_TRUE}; return true;
    default: return false;
    }
}
}  // namespace

std::shared_ptr<RyInputLayout> RyInputLayout::Create(const RyInputElement* elements, size_t count)
{
    if (!RyGpuContext::IsAlive() || (count > 0 && !elements))
        return nullptr;
    // GL guarantees 16 attribute locations; the game's layouts use at most four.
    for (size_t i = 0; i < count; ++i) {
        AttributeFormat format{};
        // Rejecting in a separate pass first means no vertex array is created, and none leaks,
        // when any element is bad.
        if (elements[i].location >= 16 || !ToAttributeFormat(elements[i].format, format))
            return nullptr;
    }

    GLuint name = 0;
    glCreateVertexArrays(1, &name);
    if (name == 0)
        return nullptr;
    for (size_t i = 0; i < count; ++i) {
        AttributeFormat format{};
        // Cannot fail here, since the first loop already accepted every format.
        ToAttributeFormat(elements[i].format, format);
        glEnableVertexArrayAttrib(name, elements[i].location);
        glVertexArrayAttribFormat(name, elements[i].location, format.components, format.type, format.normalized,
                                  elements[i].offset);
        // Every attribute reads binding 0, at elements[i].offset bytes into each vertex.
        glVertexArrayAttribBinding(name, elements[i].location, 0);
    }

    std::shared_ptr<RyInputLayout> layout(new RyInputLayout());
    layout->name = name;
    layout->generation = RyGpuContext::Generation();
    // With count 0 and null elements this assigns an empty range.
    layout->elements.assign(elements, elements + count);
    return layout;
}

RyInputLayout::~RyInputLayout()
{
    if (name != 0 && RyGpuContext::IsCurrent(generation))
        glDeleteVertexArrays(1, &name);
}

uint32_t RyInputLayout::Name() const
{
    return RyGpuContext::IsCurrent(generation) ? name : 0;
}
