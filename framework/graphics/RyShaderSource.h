#pragma once

#include <string>

// The GLSL text of one file of framework/graphics/shaders (for example "lit_main.vert"),
// compiled into the program by the build; an empty string for an unknown name.
const std::string& RyShaderSource(const std::string& fileName);
