/*
 * Builds a data folder that mirrors the source tree's Data by symbolic links. Only Data, Json and
 * Scene are real folders, so chosen scene files can be written in place of links.
 * fs::create_symlink throws when a name already exists, so each folder can be filled only once.
 */
#include "tests/support/LinkedData.h"

#include <filesystem>
#include <fstream>

namespace support {

namespace fs = std::filesystem;

void MakeLinkedData(const std::string& folder, const std::map<std::string, std::string>& scenes)
{
    const fs::path real = fs::path(CORVANE_SOURCE_DIR) / "Data";
    const fs::path data = fs::path(folder) / "Data";
    // These are the only levels the link loops skip. Linking Json whole would leave no real folder
    // in which to write the replacement scenes.
    fs::create_directories(data / "Json" / "Scene");
    for (const fs::directory_entry& entry : fs::directory_iterator(real)) {
        if (entry.path().filename() != "Json") {
            fs::create_symlink(entry.path(), data / entry.path().filename());
        }
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(real / "Json")) {
        if (entry.path().filename() != "Scene") {
            fs::create_symlink(entry.path(), data / "Json" / entry.path().filename());
        }
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(real / "Json" / "Scene")) {
        // A scene named in the map gets no link, so the write below makes a plain file rather than
        // writing through a link into the source tree. For example, {"Title.json": text} links
        // every other scene and writes Title.json.
        if (scenes.count(entry.path().filename().string()) == 0) {
            fs::create_symlink(entry.path(), data / "Json" / "Scene" / entry.path().filename());
        }
    }
    for (const auto& [name, text] : scenes) {
        std::ofstream(data / "Json" / "Scene" / name) << text;
    }
}

}  // namespace support
