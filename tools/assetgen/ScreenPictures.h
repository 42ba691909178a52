#pragma once

#include <string>

// Pictures drawn in screen pixels and the shader's helper images: the fade and damage
// images, the title and result pictures with their text, the HUD gauges and reticle,
// and the tileable dissolve noise. textureDir is "<Data>/Texture".
// Returns false when a file could not be written.
bool WriteScreenPictures(const std::string& textureDir);
