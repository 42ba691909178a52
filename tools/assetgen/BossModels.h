#pragma once

#include <string>

// The three bosses, each in a Light and a Dark form with one shared node list, under dataDir
// (the Data folder). Returns false when a file could not be written.
bool WriteBossModels(const std::string& dataDir);
