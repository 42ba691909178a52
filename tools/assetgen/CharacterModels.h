#pragma once

#include <string>

// Player (both elements) and the walking, flying and shield-carrying enemies (both elements),
// under dataDir (the Data folder). Returns false when a file could not be written.
bool WriteCharacterModels(const std::string& dataDir);
