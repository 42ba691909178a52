#pragma once

#include <cstdint>
#include <memory>
#include <string>

// One linked GLSL program from a vertex and a fragment source (a VS/PS pair).
class RyShaderProgram {
public:
    // Null without a live context or when compiling or linking fails; the compiler's
    // or linker's log goes to errorLog.
    static std::shared_ptr<RyShaderProgram> Create(const std::string& vertexSource, const std::string& fragmentSource,
                                                   std::string& errorLog);
    ~RyShaderProgram();
    RyShaderProgram(const RyShaderProgram&) = delete;
    RyShaderProgram& operator=(const RyShaderProgram&) = delete;

    // The GL name; 0 once the context it was made in is gone, so a stale object binds nothing.
    uint32_t Name() const;

private:
    RyShaderProgram() = default;
    uint32_t name = 0;
    uint32_t generation = 0;
};
