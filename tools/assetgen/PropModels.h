#pragma once

#include <string>

// Shields, sword bullets, the three cannons, the lift, the floating box and the sky sphere,
// under dataDir (the Data folder). Returns false when a file could not be written.
bool WritePropModels(const std::string& dataDir);
