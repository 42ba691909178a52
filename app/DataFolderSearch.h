#pragma once

#include <string>
#include <vector>

// Where the game's data is: the folder that holds Data/. The game runs from that folder and
// names every file "Data/...". In order: the folder given with --data, else the one in the
// environment variable CORVANE_DATA (either of these, once given, is the only place looked
// at: a wrong choice is reported, not silently replaced), else the program's own folder and
// its parents up to the source tree it was built from (a build folder inside the source
// tree), then the installed data at a fixed path relative to the program.
class DataFolderSearch {
public:
    struct Place {
        std::string folder;
        std::string origin;  // why it was looked at, for the message
    };

    // executableFolder: the folder of the program's file (empty when unknown).
    // installedRelative: the installed data's folder relative to executableFolder.
    DataFolderSearch(const std::string& option, const std::string& environment, const std::string& executableFolder,
                     const std::string& sourceFolder, const std::string& installedRelative);

    const std::vector<Place>& Places() const { return places; }
    // The first place that holds a Data/ folder; empty when none does.
    std::string Find() const;
    // What to tell the player when Find found nothing: every place tried, and what to do.
    std::string NotFoundMessage() const;

private:
    std::vector<Place> places;
};
