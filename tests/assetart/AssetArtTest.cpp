// Checks the pictures and sounds the asset generator writes (the build's Data/ folder, and one
// more run in a temporary folder for repeatability): fixed paths, sheet layouts with empty
// cell borders, screen sizes, the dissolve noise range, PCM 16-bit WAV headers, and the
// background track's seamless loop.
//
// Index of this file:
// [SECTION] Running the generator and reading its files
// [SECTION] Pictures
// [SECTION] Sounds
// [SECTION] Tests
#include <gtest/gtest.h>

#include <stb_image.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// [SECTION] Running the generator and reading its files
namespace {
std::string GeneratorPath()
{
#ifdef ASSETGEN_EXE
    return ASSETGEN_EXE;
#else
    return std::string(CORVANE_BINARY_DIR) + "/assetgen";
#endif
}

// Exit status of the generator run on `dataDir`, or -1 when it did not exit normally.
int RunGenerator(const std::string& dataDir)
{
    const std::string command = "\"" + GeneratorPath() + "\" \"" + dataDir + "\" > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    if (status == -1 || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    const unsigned char* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

bool LoadImage(const std::string& path, Image& image)
{
    int channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load(path.c_str(), &image.width, &image.height, &channels, 4), stbi_image_free);
    if (!pixels)
        return false;
    image.rgba.assign(pixels.get(), pixels.get() + static_cast<size_t>(image.width) * image.height * 4);
    return true;
}

struct Wave {
    int format = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    std::vector<float> samples;
};

// Walks the RIFF chunks (not assuming a 44-byte header) and reads 16-bit data.
bool LoadWave(const std::string& path, Wave& wave)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto u32 = [&](size_t at) {
        return static_cast<uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24);
    };
    auto u16 = [&](size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); };
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return false;
    if (u32(4) + 8 != b.size())
        return false;
    bool haveFormat = false, haveData = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + at, b.begin() + at + 4);
        const size_t size = u32(at + 4);
        if (at + 8 + size > b.size())
            return false;
        if (id == "fmt " && size >= 16) {
            wave.format = u16(at + 8);
            wave.channels = u16(at + 10);
            wave.sampleRate = static_cast<int>(u32(at + 12));
            wave.bits = u16(at + 22);
            haveFormat = true;
        } else if (id == "data" && haveFormat && wave.bits == 16) {
            for (size_t i = 0; i + 1 < size; i += 2)
                wave.samples.push_back(static_cast<int16_t>(u16(at + 8 + i)) / 32768.0f);
            haveData = true;
        }
        at += 8 + size + (size & 1);
    }
    return haveFormat && haveData;
}

const char* const kEffects[] = {
    "Absorb", "ChangeElement", "Damage",  "Disolve", "EnemyDamage", "EnemyShoot",  "Explosion",
    "Jump",   "Lift",          "Reflect", "Select",  "Shoot",       "SwordBullet",
};

std::string Path(const fs::path& data, const std::string& relative)
{
    return (data / relative).string();
}

// [SECTION] Pictures
struct SheetCase {
    const char* path;
    int columns;
    int rows;
};

const SheetCase kSheets[] = {
    {"Texture/Bullet/BulletLight.png", 1, 1},  {"Texture/Bullet/BulletDark.png", 1, 1},
    {"Texture/EF/ParticleLight.png", 1, 1},    {"Texture/EF/ParticleDark.png", 1, 1},
    {"Texture/EF/AbsorbLight.png", 10, 1},     {"Texture/EF/AbsorbDark.png", 10, 1},
    {"Texture/EF/LightGather.png", 10, 1},     {"Texture/EF/DarkGather.png", 10, 1},
    {"Texture/EF/ExpLight.png", 4, 8},         {"Texture/EF/ExpDark.png", 6, 5},
    {"Texture/EF/AoeLight.png", 6, 5},         {"Texture/EF/AoeDark.png", 6, 5},
    {"Texture/EF/ElemntFloorLight.png", 5, 6}, {"Texture/EF/ElemntFloorDark.png", 5, 6},
};

void CheckSheets(const fs::path& data)
{
    for (const SheetCase& sheet : kSheets) {
        SCOPED_TRACE(sheet.path);
        Image image;
        ASSERT_TRUE(LoadImage(Path(data, sheet.path), image));
        ASSERT_EQ(image.width % sheet.columns, 0);
        ASSERT_EQ(image.height % sheet.rows, 0);
        const int cellW = image.width / sheet.columns, cellH = image.height / sheet.rows;
        EXPECT_GE(cellW, 32);
        EXPECT_GE(cellH, 32);
        for (int cell = 0; cell < sheet.columns * sheet.rows; ++cell) {
            const int left = (cell % sheet.columns) * cellW, top = (cell / sheet.columns) * cellH;
            int strongest = 0;
            bool borderClear = true;
            for (int y = 0; y < cellH; ++y)
                for (int x = 0; x < cellW; ++x) {
                    const int alpha = image.At(left + x, top + y)[3];
                    strongest = std::max(strongest, alpha);
                    if ((x < 2 || y < 2 || x >= cellW - 2 || y >= cellH - 2) && alpha != 0)
                        borderClear = false;
                }
            EXPECT_TRUE(borderClear) << "cell " << cell << " bleeds into its neighbours";
            // The last cell of a one-shot sheet is where the effect ends; every other cell shows something.
            if (cell < sheet.columns * sheet.rows - 1) {
                EXPECT_GT(strongest, 40) << "cell " << cell << " is empty";
            }
        }
    }
}

void CheckScreenSizes(const fs::path& data)
{
    struct SizeCase {
        const char* path;
        int width;
        int height;
    };
    const SizeCase exact[] = {
        {"Texture/BlackTex.png", 1280, 720},    {"Texture/Title/title.png", 1280, 720},
        {"Texture/UI/RedTex.png", 1280, 720},   {"Texture/UI/ChargeGageBack.png", 230, 26},
        {"Texture/UI/ChargeGage.png", 200, 20}, {"Texture/UI/HPGageBack.png", 560, 40},
        {"Texture/UI/HPGage.png", 520, 20},     {"Texture/UI/Reticle.png", 64, 64},
    };
    for (const SizeCase& c : exact) {
        SCOPED_TRACE(c.path);
        Image image;
        ASSERT_TRUE(LoadImage(Path(data, c.path), image));
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
    }
    // Logo and result pictures centred at y = +100 and prompts at y = -100 must not overlap
    // or leave the screen.
    const SizeCase limits[] = {
        {"Texture/Title/TitleLogo.png", 900, 250},  {"Texture/Logo/GameOver.png", 900, 250},
        {"Texture/Logo/StageClear.png", 900, 250},  {"Texture/Logo/GameClear.png", 900, 250},
        {"Texture/Logo/ClickToStart.png", 500, 80}, {"Texture/Logo/ClickToContinue.png", 500, 80},
    };
    for (const SizeCase& c : limits) {
        SCOPED_TRACE(c.path);
        Image image;
        ASSERT_TRUE(LoadImage(Path(data, c.path), image));
        EXPECT_LE(image.width, c.width);
        EXPECT_LE(image.height, c.height);
        // Text was drawn: a fair share of solid pixels, and a clear corner.
        size_t solid = 0;
        for (size_t i = 3; i < image.rgba.size(); i += 4)
            solid += image.rgba[i] > 200;
        EXPECT_GT(solid, image.rgba.size() / 4 / 20);
        EXPECT_EQ(image.At(0, 0)[3], 0);
    }
}

void CheckFullScreenImages(const fs::path& data)
{
    Image black, title, red;
    ASSERT_TRUE(LoadImage(Path(data, "Texture/BlackTex.png"), black));
    ASSERT_TRUE(LoadImage(Path(data, "Texture/Title/title.png"), title));
    ASSERT_TRUE(LoadImage(Path(data, "Texture/UI/RedTex.png"), red));
    bool blackOpaque = true, titleOpaque = true, redVisible = true;
    for (size_t i = 0; i < black.rgba.size(); i += 4) {
        blackOpaque &=
            black.rgba[i] == 0 && black.rgba[i + 1] == 0 && black.rgba[i + 2] == 0 && black.rgba[i + 3] == 255;
        titleOpaque &= title.rgba[i + 3] == 255;
        // The sprite shader drops texels under 10 % alpha before tinting.
        redVisible &= red.rgba[i + 3] >= 26 && red.rgba[i] > 2 * std::max(red.rgba[i + 1], red.rgba[i + 2]);
    }
    EXPECT_TRUE(blackOpaque);
    EXPECT_TRUE(titleOpaque);
    EXPECT_TRUE(redVisible);
}

void CheckDissolveNoise(const fs::path& data)
{
    Image noise;
    ASSERT_TRUE(LoadImage(Path(data, "Texture/Dissolve.png"), noise));
    int lowest = 255, highest = 0;
    for (size_t i = 0; i < noise.rgba.size(); i += 4) {
        lowest = std::min<int>(lowest, noise.rgba[i]);
        highest = std::max<int>(highest, noise.rgba[i]);
    }
    // Models are gone at a threshold of 0.5, and the edge starts early on.
    EXPECT_LT(highest, 128);
    EXPECT_LT(lowest, 26);
    EXPECT_GT(highest, 102);

    // Across the wrap seam neighbours differ no more than neighbours inside the picture.
    double inside = 0.0, seam = 0.0;
    for (int y = 0; y < noise.height; ++y) {
        inside += std::abs(noise.At(1, y)[0] - noise.At(0, y)[0]);
        seam += std::abs(noise.At(0, y)[0] - noise.At(noise.width - 1, y)[0]);
    }
    for (int x = 0; x < noise.width; ++x) {
        inside += std::abs(noise.At(x, 1)[0] - noise.At(x, 0)[0]);
        seam += std::abs(noise.At(x, 0)[0] - noise.At(x, noise.height - 1)[0]);
    }
    EXPECT_LT(seam, inside * 2.0 + noise.width);
}

void CheckTrails(const fs::path& data)
{
    for (const char* path : {"Texture/EF/TrailLight.png", "Texture/EF/TrailDark.png", "Texture/EF/SwordTrailLight.png",
                             "Texture/EF/SwordTrailDark.png"}) {
        SCOPED_TRACE(path);
        Image image;
        ASSERT_TRUE(LoadImage(Path(data, path), image));
        auto rowLight = [&](int y) {
            int sum = 0;
            for (int x = 0; x < image.width; ++x)
                sum += image.At(x, y)[3];
            return sum;
        };
        EXPECT_GT(rowLight(2), image.width * 40);
        EXPECT_EQ(rowLight(image.height - 1), 0);
    }
}

// [SECTION] Sounds
void CheckSoundEffects(const fs::path& data)
{
    for (const char* name : kEffects) {
        SCOPED_TRACE(name);
        Wave wave;
        ASSERT_TRUE(LoadWave(Path(data, std::string("Audio/SE/") + name + ".wav"), wave));
        EXPECT_EQ(wave.format, 1);
        EXPECT_EQ(wave.bits, 16);
        EXPECT_EQ(wave.channels, 1);
        EXPECT_EQ(wave.sampleRate, 44100);
        ASSERT_GT(wave.samples.size(), 4410u);
        float peak = 0.0f;
        for (float s : wave.samples)
            peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.3f);
        EXPECT_LT(peak, 0.99f) << "clipped";
        EXPECT_LT(std::fabs(wave.samples.front()), 0.01f);
        EXPECT_LT(std::fabs(wave.samples.back()), 0.01f);
    }
}

void CheckBackgroundMusic(const fs::path& data)
{
    const std::string path = Path(data, "Audio/BGM/BGM.wav");
    Wave wave;
    ASSERT_TRUE(LoadWave(path, wave));
    EXPECT_EQ(wave.format, 1);
    EXPECT_EQ(wave.bits, 16);
    EXPECT_EQ(wave.channels, 1);
    EXPECT_TRUE(wave.sampleRate == 22050 || wave.sampleRate == 44100);
    EXPECT_LE(fs::file_size(path), 6u * 1024 * 1024);
    ASSERT_GE(wave.samples.size(), static_cast<size_t>(wave.sampleRate) * 30);

    // The jump from the last sample back to the first is no bigger than an ordinary step
    // of the music, and both sit near silence.
    std::vector<float> steps;
    for (size_t i = 1; i < wave.samples.size(); ++i)
        steps.push_back(std::fabs(wave.samples[i] - wave.samples[i - 1]));
    std::sort(steps.begin(), steps.end());
    const float typical = steps[steps.size() / 2];
    EXPECT_LE(std::fabs(wave.samples.back() - wave.samples.front()), std::max(typical, 1.0f / 32768.0f) * 2.0f);
    EXPECT_LT(std::fabs(wave.samples.front()), 0.02f);
    EXPECT_LT(std::fabs(wave.samples.back()), 0.02f);

    // And it is music, not silence: every quarter of the track carries sound.
    for (int quarter = 0; quarter < 4; ++quarter) {
        double energy = 0.0;
        const size_t begin = wave.samples.size() * quarter / 4, end = wave.samples.size() * (quarter + 1) / 4;
        for (size_t i = begin; i < end; ++i)
            energy += wave.samples[i] * wave.samples[i];
        EXPECT_GT(std::sqrt(energy / (end - begin)), 0.03) << "quarter " << quarter;
    }
}

// [SECTION] Tests
// Each test works in a fresh temporary folder (tests may run as separate processes).
class AssetArtTest : public testing::Test {
protected:
    void SetUp() override
    {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        root = fs::temp_directory_path() / ("corvane-assetart-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(root);
        fs::create_directories(root);
        ASSERT_TRUE(fs::exists(GeneratorPath())) << "build the assetgen target first: " << GeneratorPath();
    }

    void TearDown() override { fs::remove_all(root); }

    // The data folder written by one run. Other writers may fail on their own; pictures and
    // sounds are checked file by file, so only a crash fails here.
    fs::path Generate(const std::string& name)
    {
        const fs::path data = root / name;
        EXPECT_GE(RunGenerator(data.string()), 0) << "the generator crashed";
        return data;
    }

    // The Data/ folder the build wrote with this same generator (its stamp reruns the
    // generator whenever the generator changes): the content checks read it instead of
    // generating everything again in each test's process.
    static fs::path BuiltData() { return fs::path(CORVANE_SOURCE_DIR) / "Data"; }

    fs::path root;
};

TEST_F(AssetArtTest, PicturesKeepTheLayoutsTheGameReads)
{
    const fs::path data = BuiltData();
    CheckSheets(data);
    CheckScreenSizes(data);
    CheckFullScreenImages(data);
    CheckDissolveNoise(data);
    CheckTrails(data);
}

TEST_F(AssetArtTest, SoundsArePcm16AndTheTrackLoops)
{
    const fs::path data = BuiltData();
    CheckSoundEffects(data);
    CheckBackgroundMusic(data);
}

TEST_F(AssetArtTest, SameBytesOnEveryRun)
{
    const fs::path first = BuiltData();
    const fs::path second = Generate("Second");
    size_t compared = 0;
    for (const char* folder : {"Texture", "Audio"})
        for (const auto& entry : fs::recursive_directory_iterator(first / folder)) {
            if (!entry.is_regular_file())
                continue;
            const fs::path relative = fs::relative(entry.path(), first);
            SCOPED_TRACE(relative.string());
            std::ifstream a(entry.path(), std::ios::binary), b(second / relative, std::ios::binary);
            ASSERT_TRUE(b.good());
            const std::string bytesA((std::istreambuf_iterator<char>(a)), std::istreambuf_iterator<char>());
            const std::string bytesB((std::istreambuf_iterator<char>(b)), std::istreambuf_iterator<char>());
            EXPECT_TRUE(bytesA == bytesB);
            ++compared;
        }
    EXPECT_GT(compared, 40u);
}

TEST_F(AssetArtTest, UnwritableFolderIsReportedAsFailure)
{
    // A data folder below a regular file cannot be created: the generator must say so.
    const fs::path blocker = root / "blocker";
    std::ofstream(blocker) << "not a folder";
    EXPECT_EQ(RunGenerator((blocker / "Data").string()), 1);
}
}  // namespace
