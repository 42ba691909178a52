#pragma once

#include <string>

// Writes every sound effect under dataDir/Audio/SE and the looping background track
// dataDir/Audio/BGM/BGM.wav. dataDir is the Data folder, e.g. "<repo>/Data".
// Returns false when a sound could not be written.
bool WriteSounds(const std::string& dataDir);
