#pragma once

#include <string>

#include "tests/support/ScratchFolder.h"

using support::ScratchFolder;

// A glTF file (with its .bin beside it) holding one node with one mesh: the square
// x, y in [-1, 1] in the z = 0 plane, two triangles. The node is moved by nodeX along x.
// With a texture name the mesh's material uses that image file (relative to the model).
std::string WriteSquareModel(const ScratchFolder& folder, const std::string& name, float nodeX = 0.0f,
                             const std::string& textureFile = "");

// A 2x2 RGBA PNG file.
std::string WritePng(const ScratchFolder& folder, const std::string& name);
