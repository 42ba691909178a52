/*
 * Compiles a vertex and a fragment shader, links them into a program and wraps it with the current
 * context generation. Compiler and linker messages go into the caller's errorLog. Compile appends
 * to the log, so failures in both stages are both reported, while a link failure sets the log.
 * Once a program is created, the shader objects are deleted before Create returns, leaving only
 * the program.
 */
#include "framework/gpu/RyShaderProgram.h"

#include <epoxy/gl.h>

#include <vector>

#include "framework/gpu/RyGpuContext.h"

namespace {
// The zero-filled buffer is one char longer than GL's reported length, so the string always ends
// at a terminator.
std::string ShaderLog(GLuint shader)
{
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    if (length <= 0)
        return std::string();
    std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    return std::string(text.data());
}

std::string ProgramLog(GLuint program)
{
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    if (length <= 0)
        return std::string();
    std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
    glGetProgramInfoLog(program, length, nullptr, text.data());
    return std::string(text.data());
}

// On failure, appends a message labelled with the stage and deletes the shader so nothing leaks;
// the 0 it returns signals the failure.
GLuint Compile(GLenum stage, const std::string& source, const char* stageName, std::string& errorLog)
{
    GLuint shader = glCreateShader(stage);
    if (shader == 0) {
        errorLog += std::string(stageName) + " shader: could not be created\n";
        return 0;
    }
    const char* text = source.c_str();
    GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        errorLog += std::string(stageName) + " shader:\n" + ShaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

std::shared_ptr<RyShaderProgram> RyShaderProgram::Create(const std::string& vertexSource,
                                                         const std::string& fragmentSource, std::string& errorLog)
{
    errorLog.clear();
    if (!RyGpuContext::IsAlive()) {
        errorLog = "no GL context";
        return nullptr;
    }
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, "vertex", errorLog);
    // The fragment stage compiles even when the vertex stage failed, so errorLog gathers the
    // errors of both.
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, "fragment", errorLog);
    if (vs == 0 || fs == 0) {
        if (vs)
            glDeleteShader(vs);
        if (fs)
            glDeleteShader(fs);
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Detaching and deleting right after linking is allowed, because a linked program keeps its
    // executable; this frees the shader objects at once.
    glDetachShader(program, vs);
    glDetachShader(program, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        // Both compiles succeeded to reach here, so the log holds nothing earlier to keep.
        errorLog = "link:\n" + ProgramLog(program);
        glDeleteProgram(program);
        return nullptr;
    }

    std::shared_ptr<RyShaderProgram> result(new RyShaderProgram());
    result->name = program;
    result->generation = RyGpuContext::Generation();
    return result;
}

// The generation check skips deletion once the context the program was made in is gone.
RyShaderProgram::~RyShaderProgram()
{
    if (name != 0 && RyGpuContext::IsCurrent(generation))
        glDeleteProgram(name);
}

uint32_t RyShaderProgram::Name() const
{
    return RyGpuContext::IsCurrent(generation) ? name : 0;
}
