#pragma once

#include <string>

class RyShaderProgram;

// What GL made of a linked program's uniform blocks, for checking them against the CPU
// mirrors (framework/graphics/RyShaderBlocks.h). Every query answers -1 without a live
// context or when the name is not active in the program.
class RyShaderReflection {
public:
    // GL_UNIFORM_BLOCK_DATA_SIZE of the named block.
    static int BlockSize(const RyShaderProgram& program, const std::string& blockName);
    // GL_UNIFORM_BLOCK_BINDING of the named block.
    static int BlockBinding(const RyShaderProgram& program, const std::string& blockName);
    // Byte offset of a block member inside its block, e.g. "g_PL[99].tmp".
    static int UniformOffset(const RyShaderProgram& program, const std::string& uniformName);
    // Array and matrix strides of a block member (0 when it is neither).
    static int UniformArrayStride(const RyShaderProgram& program, const std::string& uniformName);
    // 1 for a row-major matrix member, 0 otherwise.
    static int UniformRowMajor(const RyShaderProgram& program, const std::string& uniformName);
};
