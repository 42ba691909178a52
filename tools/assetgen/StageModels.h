#pragma once

#include <string>

// Writes the three stages' geometry and the element floor models under dataDir
// (dataDir is the Data folder, e.g. "<repo>/Data"). Returns false when a file could not be written.
bool WriteStageModels(const std::string& dataDir);
