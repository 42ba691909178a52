/*
 * Answers questions about a linked program's uniform blocks and their members by asking GL. One
 * helper looks up a block by name and the other a block member, each reading a single integer
 * property. Both return -1 without a context, for a program whose Name is 0, or for a name GL does
 * not know. That lets callers tell absence apart from a real value of 0.
 */
#include "framework/gpu/RyShaderReflection.h"

#include <epoxy/gl.h>

#include "framework/gpu/RyGpuContext.h"
#include "framework/gpu/RyShaderProgram.h"

namespace {
int BlockParameter(const RyShaderProgram& program, const std::string& blockName, GLenum parameter)
{
    if (!RyGpuContext::IsAlive() || program.Name() == 0)
        return -1;
    GLuint index = glGetUniformBlockIndex(program.Name(), blockName.c_str());
    if (index == GL_INVALID_INDEX)
        return -1;
    // Starts at -1 so a query that leaves it unwritten still reports absence.
    GLint value = -1;
    glGetActiveUniformBlockiv(program.Name(), index, parameter, &value);
    return value;
}

int UniformParameter(const RyShaderProgram& program, const std::string& uniformName, GLenum parameter)
{
    if (!RyGpuContext::IsAlive() || program.Name() == 0)
        return -1;
    // glGetUniformIndices takes an array of names; a one-element array looks up a single member,
    // and an unknown name comes back as GL_INVALID_INDEX.
    const GLchar* names[1] = {uniformName.c_str()};
    GLuint index = GL_INVALID_INDEX;
    glGetUniformIndices(program.Name(), 1, names, &index);
    if (index == GL_INVALID_INDEX)
        return -1;
    GLint value = -1;
    glGetActiveUniformsiv(program.Name(), 1, &index, parameter, &value);
    return value;
}
}  // namespace

int RyShaderReflection::BlockSize(const RyShaderProgram& program, const std::string& blockName)
{
    return BlockParameter(program, blockName, GL_UNIFORM_BLOCK_DATA_SIZE);
}

int RyShaderReflection::BlockBinding(const RyShaderProgram& program, const std::string& blockName)
{
    return BlockParameter(program, blockName, GL_UNIFORM_BLOCK_BINDING);
}

int RyShaderReflection::UniformOffset(const RyShaderProgram& program, const std::string& uniformName)
{
    // GL reports an offset of -1 for a uniform outside any block, so -1 also covers plain
    // uniforms.
    return UniformParameter(program, uniformName, GL_UNIFORM_OFFSET);
}

int RyShaderReflection::UniformArrayStride(const RyShaderProgram& program, const std::string& uniformName)
{
    return UniformParameter(program, uniformName, GL_UNIFORM_ARRAY_STRIDE);
}

int RyShaderReflection::UniformRowMajor(const RyShaderProgram& program, const std::string& uniformName)
{
    return UniformParameter(program, uniformName, GL_UNIFORM_IS_ROW_MAJOR);
}
