#pragma once

#include <string>

#include "AssetMath.h"

// Shields, sword bullets, the three cannons, the lift, the floating box and the sky sphere,
// under dataDir (the Data folder). Returns false when a file could not be written.
bool WritePropModels(const std::string& dataDir);

// A sky sphere, Sky.gltf with its gradient Sky.png, in the folder.
bool WriteSkyModel(const std::string& folder, const Rgba& top, const Rgba& horizon, const Rgba& below);
