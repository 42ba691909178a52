#include "Pictures.h"

#include "EffectSheets.h"
#include "ScreenPictures.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

bool WritePictures(const std::string& dataDir)
{
    const std::string textureDir = dataDir + "/Texture";
    // Fail at once when the folder cannot be made, rather than paint everything first.
    std::error_code error;
    std::filesystem::create_directories(textureDir, error);
    if (error) {
        std::fprintf(stderr, "assetgen: cannot create %s: %s\n", textureDir.c_str(), error.message().c_str());
        return false;
    }
    bool ok = WriteEffectSheets(textureDir);
    ok &= WriteScreenPictures(textureDir);
    return ok;
}
