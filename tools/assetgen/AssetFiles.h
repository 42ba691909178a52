#pragma once

#include "AssetMath.h"

#include <cstdint>
#include <string>
#include <vector>

// File helpers shared by the generator's writers.

// Creates `folder` and its parents. Returns false when that fails.
bool MakeFolders(const std::string& folder);

// Writes `bytes` to `path` through a temporary file and a rename, so a reader never sees a
// half-written file. Creates the parent folders. Returns false on failure.
bool WriteFileAtomic(const std::string& path, const std::string& bytes);

// Writes an RGBA8 image (rows top to bottom) as PNG. Same guarantees as WriteFileAtomic.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

// Small model textures (tinted by each material's baseColorFactor in game).
// Panel: near-white surface shaded along v (lighter top, darker top and bottom rims, a faint
// middle seam), so flat parts read as plated. It varies along v only, so it wraps cleanly
// around cylinders and spheres.
bool WritePanelTexture(const std::string& path, int size, const Rgba& tint);
// Glow: a bright band through the middle of v fading to `rim` at the top and bottom.
bool WriteGlowTexture(const std::string& path, int size, const Rgba& core, const Rgba& rim);
// Vertical gradient: v = 0 (top row) gets `top`, v = 1 gets `bottom`, through `middle` at v = 0.5.
bool WriteGradientTexture(const std::string& path, int width, int height, const Rgba& top, const Rgba& middle,
                          const Rgba& bottom);
