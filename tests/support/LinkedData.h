#pragma once

#include <map>
#include <string>

namespace support {

// Makes <folder>/Data a data folder that is the game's own (links into the source tree's
// Data/), except for the scene files given: scene file name ("Title.json") -> its text. Every
// other scene stays linked. Run the game with --data <folder>.
void MakeLinkedData(const std::string& folder, const std::map<std::string, std::string>& scenes);

}  // namespace support
