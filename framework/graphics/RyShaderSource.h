#pragma once

#include <string>

// The GLSL text of one file of framework/graphics/shaders (for example "lit_main.vert"),
// compiled into the program by the build; an empty string for an unknown name.
const std::string& RyShaderSource(const std::string& fileName);
// The same text with `defines` (whole lines, such as "#define TAPS 8\n") put right after its
// first line, the #version line: how one file gives several variants of a shader.
std::string RyShaderSourceWithDefines(const std::string& fileName, const std::string& defines);
