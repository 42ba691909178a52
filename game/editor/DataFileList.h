#pragma once

#include <string>
#include <vector>

// The files of the data folder by kind, for the editor's pickers: every regular file below a
// folder of the working folder (the data folder) whose name ends in a suffix, as the game
// names them ("Data/Json/Prefab/Lift.json"), sorted.
class DataFileList {
public:
    static std::vector<std::string> Under(const std::string& folder, const std::string& suffix);
    static bool Exists(const std::string& path);
};
