#pragma once

#include <string>

#include "tests/support/ScratchFolder.h"

namespace support {

// A glTF file with one square mesh, x and z in [-size, size] at y = 0 (a floor). Drawn both
// ways, rays and spheres meet it from either side; otherwise only its upper face is there.
// Returns the .gltf path.
std::string WriteFloorModel(const ScratchFolder& folder, const std::string& name, float size, bool bothSides = true);

}  // namespace support
