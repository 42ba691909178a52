// Checks of the generated pictures and sounds: the files the code names by fixed path, the
// cell layouts of the sprite sheets, the screen-size limits of HUD pictures, and WAV format.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/data/DataFolder.h"

using namespace datacheck;

namespace {

// Checks the game's picture and sound files against what the code assumes about them, with one
// gtest case per concern. The fixed-picture table pairs each PNG with the columns and rows it is
// cut into, and the first test requires its width and height to divide evenly by them. The
// screen-limit table maps JSON keys in stage scene entries to size caps, which the second test
// applies to whichever picture each entry names. The remaining cases read every .png under Data
// and require every .wav under Data/Audio to be 16-bit PCM at an accepted rate and channel count.
// Failures are reported per file, so one bad asset does not hide the rest.
struct Sheet {
    const char* path;
    int columns;
    int rows;
};

// Pictures the code loads by fixed path, with the cell layout it animates them by.
const Sheet kFixedPictures[] = {
    {"Data/Texture/BlackTex.png", 1, 1},
    {"Data/Texture/Dissolve.png", 1, 1},
    {"Data/Texture/Title/title.png", 1, 1},
    {"Data/Texture/Title/TitleLogo.png", 1, 1},
    {"Data/Texture/Logo/ClickToStart.png", 1, 1},
    {"Data/Texture/Logo/GameOver.png", 1, 1},
    {"Data/Texture/Bullet/BulletLight.png", 1, 1},
    {"Data/Texture/Bullet/BulletDark.png", 1, 1},
    {"Data/Texture/EF/ParticleLight.png", 1, 1},
    {"Data/Texture/EF/ParticleDark.png", 1, 1},
    {"Data/Texture/EF/AbsorbLight.png", 10, 1},
    {"Data/Texture/EF/AbsorbDark.png", 10, 1},
    {"Data/Texture/EF/LightGather.png", 10, 1},
    {"Data/Texture/EF/DarkGather.png", 10, 1},
    {"Data/Texture/EF/ExpLight.png", 4, 8},
    {"Data/Texture/EF/ExpDark.png", 6, 5},
    {"Data/Texture/EF/AoeLight.png", 6, 5},
    {"Data/Texture/EF/AoeDark.png", 6, 5},
    {"Data/Texture/EF/ElemntFloorLight.png", 5, 6},
    {"Data/Texture/EF/ElemntFloorDark.png", 5, 6},
    {"Data/Texture/EF/TrailLight.png", 1, 1},
    {"Data/Texture/EF/TrailDark.png", 1, 1},
};

// Only existence is checked against this list; the format checks cover every WAV found under
// Data/Audio, listed here or not.
const char* const kSounds[] = {
    "Data/Audio/BGM/BGM.wav",       "Data/Audio/SE/Absorb.wav",      "Data/Audio/SE/ChangeElement.wav",
    "Data/Audio/SE/Damage.wav",     "Data/Audio/SE/Disolve.wav",     "Data/Audio/SE/EnemyDamage.wav",
    "Data/Audio/SE/EnemyShoot.wav", "Data/Audio/SE/Explosion.wav",   "Data/Audio/SE/Jump.wav",
    "Data/Audio/SE/Lift.wav",       "Data/Audio/SE/Reflect.wav",     "Data/Audio/SE/Select.wav",
    "Data/Audio/SE/Shoot.wav",      "Data/Audio/SE/SwordBullet.wav",
};

// Limits that keep HUD pictures on the 1280 x 720 screen at their fixed placements.
struct ScreenLimit {
    const char* key;  // the JSON key naming the picture
    int maxWidth;     // 0: no limit
    // As with maxWidth, zero skips this cap, so a picture is compared only on the sides whose cap
    // is nonzero.
    int maxHeight;
    bool fullScreen;  // exactly 1280 x 720
};

// Each gauge picture gets a cap on one side only, while RedTexName has no caps and relies on its
// fullScreen flag alone to require exactly 1280 x 720.
const ScreenLimit kScreenLimits[] = {
    {"ChargeGageBackTexName", 240, 0, false}, {"ChargeGageTexName", 225, 0, false}, {"HPGageBackTexName", 0, 60, false},
    {"HPGageTexName", 0, 50, false},          {"RedTexName", 0, 0, true},
};

}  // namespace

TEST(DataPictures, FixedPicturesExistWithTheirCellLayouts)
{
    for (const Sheet& sheet : kFixedPictures) {
        int w = 0, h = 0;
        // An unreadable file is reported and skipped, because its width and height would stay 0,
        // and 0 % n is 0, so the split checks would pass vacuously.
        if (!PngSize(sheet.path, w, h)) {
            ADD_FAILURE() << sheet.path << " is missing or not a PNG";
            continue;
        }
        // Example: the 10-column AbsorbLight sheet passes at width 1280 (128 per cell) but fails
        // at 1285, where 1285 % 10 is 5.
        EXPECT_EQ(w % sheet.columns, 0) << sheet.path << " width " << w << " does not split into " << sheet.columns;
        EXPECT_EQ(h % sheet.rows, 0) << sheet.path << " height " << h << " does not split into " << sheet.rows;
    }
    // Two pictures also have size rules tied to the 1280 x 720 screen. ASSERT stops the test if
    // either cannot be read, since the size comparisons would then be meaningless.
    int w = 0, h = 0;
    ASSERT_TRUE(PngSize("Data/Texture/BlackTex.png", w, h));
    EXPECT_TRUE(w >= 1280 && h >= 720) << "the fade picture must cover the screen";
    ASSERT_TRUE(PngSize("Data/Texture/Title/title.png", w, h));
    EXPECT_TRUE(w == 1280 && h == 720) << "the title picture is drawn at its own size";
}

TEST(DataPictures, HudPicturesFitTheScreen)
{
    std::string error;
    int checked = 0;
    // Whatever StageChain writes into error is shown only when no HUD picture was checked, so a
    // broken stage list shows up through the final count.
    for (const std::string& stage : StageChain(&error)) {
        for (const Json& e : LoadScene(stage).entries) {
            for (const ScreenLimit& limit : kScreenLimits) {
                // Every entry is tried against every limit key. Entries without that key give an
                // empty path and are skipped, so most entries add nothing.
                const std::string path = Text(e, limit.key);
                if (path.empty())
                    continue;
                int w = 0, h = 0;
                if (!PngSize(path, w, h)) {
                    ADD_FAILURE() << stage << " \"" << limit.key << "\": " << path << " is missing or not a PNG";
                    continue;
                }
                // The count rises only after the PNG has been measured, so it counts real checks
                // rather than key hits.
                ++checked;
                if (limit.maxWidth) {
                    EXPECT_LE(w, limit.maxWidth) << path;
                }
                if (limit.maxHeight) {
                    EXPECT_LE(h, limit.maxHeight) << path;
                }
                if (limit.fullScreen) {
                    EXPECT_TRUE(w == 1280 && h == 720) << path << " must be 1280 x 720";
                }
            }
        }
    }
    // Guards against a vacuous pass: if no stage entry names any HUD picture, every loop above
    // does nothing.
    EXPECT_GT(checked, 0) << error;
}

TEST(DataPictures, EveryPngUnderDataIsAPng)
{
    // Catches files with a .png name that PngSize cannot read, including files that no fixed path
    // or JSON key ever reaches.
    for (const std::string& path : FilesUnder("Data", ".png")) {
        int w = 0, h = 0;
        EXPECT_TRUE(PngSize(path, w, h)) << path;
    }
}

TEST(DataSounds, EverySoundIsShortPcmAndTheMusicLoops)
{
    for (const char* sound : kSounds) {
        EXPECT_TRUE(FileExists(sound)) << sound << " is missing";
    }
    // The format rules apply to every WAV present, so an unlisted file in the folder must also
    // conform.
    for (const std::string& path : FilesUnder("Data/Audio", ".wav")) {
        WavInfo info;
        std::string error;
        if (!ReadWav(path, info, &error)) {
            ADD_FAILURE() << path << ": " << error;
            continue;
        }
        // Format code 1 in the WAV header marks uncompressed PCM.
        EXPECT_EQ(info.format, 1) << path << " must be PCM";
        EXPECT_EQ(info.bitsPerSample, 16) << path;
        EXPECT_TRUE(info.sampleRate == 22050 || info.sampleRate == 44100) << path << " rate " << info.sampleRate;
        EXPECT_TRUE(info.channels == 1 || info.channels == 2) << path;
        // This compares the exact path text, so the music floor applies only when FilesUnder
        // yields the path in this same form; every other file need only be longer than zero.
        if (path == "Data/Audio/BGM/BGM.wav") {
            EXPECT_GE(info.seconds, 30.0) << "the music loops and should last at least 30 seconds";
        } else {
            EXPECT_GT(info.seconds, 0.0) << path << " is empty";
        }
    }
}
