#pragma once

#include <string>

// Additive effect pictures: bullet and particle sprites, the absorb, gather and explosion
// sheets, the area-attack marker, the element floor panels and the trail strips.
// textureDir is "<Data>/Texture". Returns false when a file could not be written.
bool WriteEffectSheets(const std::string& textureDir);
