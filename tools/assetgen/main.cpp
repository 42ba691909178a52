// assetgen <dataDir>: writes every generated file of the data folder (models, their textures,
// pictures and sounds). assetgen --icons <iconDir>: writes the application icons, which are
// installed beside the game but are not part of its data. The output depends only on this
// program, so running it twice gives the same bytes.
#include "BossModels.h"
#include "CharacterModels.h"
#include "Icons.h"
#include "Pictures.h"
#include "PropModels.h"
#include "Sounds.h"
#include "StageModels.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--icons" && argv[2][0] != '\0') {
        if (!WriteIcons(argv[2])) {
            std::fprintf(stderr, "assetgen: writing the icons failed\n");
            return 1;
        }
        return 0;
    }
    // A lone option (such as --icons without its folder) is a mistake, not a folder name.
    if (argc != 2 || argv[1][0] == '\0' || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: assetgen <dataDir>\n       assetgen --icons <iconDir>\n");
        return 2;
    }
    std::string dataDir = argv[1];
    while (dataDir.size() > 1 && dataDir.back() == '/')
        dataDir.pop_back();

    struct Step {
        const char* name;
        bool (*write)(const std::string&);
    };
    const Step steps[] = {
        {"character models", WriteCharacterModels}, {"boss models", WriteBossModels}, {"prop models", WritePropModels},
        {"stage models", WriteStageModels},         {"pictures", WritePictures},      {"sounds", WriteSounds},
    };
    // Every writer runs even after a failure, so one broken part does not hide the others.
    int failures = 0;
    for (const Step& step : steps) {
        if (!step.write(dataDir)) {
            std::fprintf(stderr, "assetgen: writing the %s failed\n", step.name);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
