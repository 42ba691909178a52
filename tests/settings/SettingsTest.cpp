/*
 * Tests the settings store: choosing its folder from the command line, the environment and the
 * home directory, saving settings.json and reading it back, clamping and defaulting of values, and
 * recovery from broken or unwritable files. Each file test works in its own scratch folder.
 * Helpers read files back and list folder contents, so a test can check that no stray or temporary
 * file is left. The last test runs the whole game as a separate process with a broken file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/Settings.h"
#include "tests/support/GameRun.h"
#include "tests/support/ScratchFolder.h"

namespace {

std::string ReadFile(const std::string& path)
{
    // A file that cannot be opened yields an empty string.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool Exists(const std::string& path)
{
    return std::filesystem::exists(path);
}

// The names in the folder, sorted.
std::string Listing(const std::string& folder)
{
    std::string names;
    std::vector<std::string> sorted;
    // directory_iterator throws if the folder does not exist.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        sorted.push_back(entry.path().filename().string());
    }
    std::sort(sorted.begin(), sorted.end());
    for (const std::string& name : sorted) {
        // Each name is followed by a space, so a folder holding only settings.json lists as
        // "settings.json ".
        names += name + " ";
    }
    return names;
}

}  // namespace

TEST(SettingsFolder, CommandLineThenEnvironmentThenXdgThenHome)
{
    struct Case {
        std::string option;
        const char* configDir;
        const char* xdg;
        const char* home;
        std::string folder;
    };
    // Columns: option, configDir, xdg, home, expected. The option and configDir are used as given,
    // while xdg and home get subfolders appended. An empty configDir or xdg falls through like
    // nullptr, and with nothing usable the folder is empty.
    const Case cases[] = {
        {"/opt/cfg", "/env", "/xdg", "/home/p", "/opt/cfg"},
        {"", "/env", "/xdg", "/home/p", "/env"},
        {"", "", "/xdg", "/home/p", "/xdg/corvane"},
        {"", nullptr, "/xdg", "/home/p", "/xdg/corvane"},
        {"", nullptr, "relative/xdg", "/home/p", "/home/p/.config/corvane"},  // the rules ignore a relative one
        {"", nullptr, "", "/home/p", "/home/p/.config/corvane"},
        {"", nullptr, nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Settings::ChooseFolder(c.option, c.configDir, c.xdg, c.home), c.folder) << c.folder;
    }
}

TEST(SettingsFile, ChangesAreWrittenAndReadBackWithUnknownKeysKept)
{
    support::ScratchFolder scratch;
    const std::string folder = scratch.Path() + "/new/corvane";  // made at the first write
    Settings first;
    // Loading from a folder that does not exist gives the defaults and creates nothing.
    first.Load(folder);
    EXPECT_EQ(first.Get(), Settings::Values()) << "no file: the defaults";
    EXPECT_FALSE(Exists(first.FilePath())) << "nothing is written before a change";

    Settings::Values changed;
    changed.mouseSensitivity = 2.5f;
    changed.stickSensitivity = 0.5f;
    changed.invertMouseY = true;
    changed.invertStickY = true;
    changed.masterVolume = 0.3f;
    changed.musicVolume = 0.0f;
    changed.effectsVolume = 0.75f;
    changed.fullscreen = Settings::Fullscreen::No;
    changed.windowWidth = 1600;
    changed.windowHeight = 700;
    changed.showFps = true;
    changed.rumble = false;
    changed.quality = "low";
    // Set saves at once, creating the missing folders on the way.
    first.Set(changed);
    ASSERT_TRUE(Exists(first.FilePath()));
    EXPECT_EQ(Listing(folder), "settings.json ") << "no temporary file is left behind";
    const nlohmann::json written = nlohmann::json::parse(ReadFile(first.FilePath()));
    EXPECT_EQ(written["masterVolume"].dump(), "0.3") << "floats are written as their shortest decimal";
    EXPECT_EQ(written["fullscreen"], "no");

    // A later version's keys and a note of the player's own survive a rewrite.
    nlohmann::json withExtras = written;
    withExtras["futureOption"] = {{"a", 1}, {"b", {true, "x"}}};
    withExtras["note"] = "mine";
    // The file is rewritten outside the store, so the next Load sees keys it does not know.
    std::ofstream(first.FilePath()) << withExtras.dump();

    Settings second;
    second.Load(folder);
    // The extra keys are ignored on reading and the changed values come back exactly.
    EXPECT_EQ(second.Get(), changed);
    Settings::Values louder = changed;
    louder.masterVolume = 1.0f;
    second.Set(louder);
    const nlohmann::json rewritten = nlohmann::json::parse(ReadFile(second.FilePath()));
    EXPECT_EQ(rewritten["futureOption"], withExtras["futureOption"]);
    EXPECT_EQ(rewritten["note"], "mine");
    // nlohmann compares integer and float numbers by value, so this holds whether 1.0 is stored as
    // a float or as an integer.
    EXPECT_EQ(rewritten["masterVolume"], 1);

    Settings third;
    third.Load(folder);
    EXPECT_EQ(third.Get(), louder);
}

TEST(SettingsFile, OutOfRangeValuesAreClampedAndUnusableOnesReadAsDefaults)
{
    struct Case {
        const char* json;
        Settings::Values expected;
    };
    // Starts from the defaults and applies one lambda, so each case states only what differs from
    // them.
    auto with = [](auto change) {
        Settings::Values values;
        change(values);
        return values;
    };
    // Sensitivity 10 clamps to 4 and 0.01 to 0.25; volumes clamp into [0, 1]; width 10 rises to
    // the minimum and 1e12 falls to the maximum.
    const Case cases[] = {
        {R"({"mouseSensitivity": 10, "stickSensitivity": 0.01})", with([](Settings::Values& v) {
             v.mouseSensitivity = 4.0f;
             v.stickSensitivity = 0.25f;
         })},
        {R"({"masterVolume": -1, "musicVolume": 1.5, "effectsVolume": 0.5})", with([](Settings::Values& v) {
             v.masterVolume = 0.0f;
             v.musicVolume = 1.0f;
             v.effectsVolume = 0.5f;
         })},
        {R"({"windowWidth": 10, "windowHeight": 1e12})", with([](Settings::Values& v) {
             v.windowWidth = Settings::kMinWindowWidth;
             v.windowHeight = Settings::kMaxWindowSize;
         })},
        {R"({"fullscreen": "yes", "quality": "high"})", with([](Settings::Values& v) {
             v.fullscreen = Settings::Fullscreen::Yes;
             v.quality = "high";
         })},
        // Wrong kinds and unknown words: the defaults.
        {R"({"mouseSensitivity": "fast", "invertMouseY": 1, "fullscreen": "maybe", "quality": "ultra",
             "showFps": null, "windowWidth": [1600]})",
         Settings::Values()},
    };
    // A fresh scratch folder for each case keeps one case's file from leaking into the next.
    for (const Case& c : cases) {
        support::ScratchFolder scratch;
        scratch.Write("settings.json", c.json);
        Settings settings;
        settings.Load(scratch.Path());
        EXPECT_EQ(settings.Get(), c.expected) << c.json;
    }
    Settings::Values wild;
    wild.mouseSensitivity = 100.0f;
    wild.effectsVolume = -3.0f;
    // Clamped applies the same limits to values that never came from a file.
    EXPECT_EQ(Settings::Clamped(wild).mouseSensitivity, Settings::kMaxSensitivity);
    EXPECT_EQ(Settings::Clamped(wild).effectsVolume, 0.0f);
}

TEST(SettingsFile, AFileThatIsNotAJsonObjectIsRenamedNeverDeleted)
{
    // Truncated JSON, an empty file, an array, null, and text after a complete object: none of
    // them is a single JSON object.
    for (const char* broken : {"{\"masterVolume\": 0.5,", "", "[1, 2]", "null", "{\"a\": 1}\ntrailing"}) {
        support::ScratchFolder scratch;
        const std::string path = scratch.Write("settings.json", broken);
        // A settings.json.bad already exists, so the broken file must go to settings.json.bad.1
        // and leave the older one untouched.
        scratch.Write("settings.json.bad", "an earlier broken file");
        Settings settings;
        testing::internal::CaptureStderr();
        settings.Load(scratch.Path());
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_EQ(settings.Get(), Settings::Values()) << broken;
        EXPECT_FALSE(Exists(path)) << broken;
        EXPECT_EQ(ReadFile(scratch.File("settings.json.bad")), "an earlier broken file");
        EXPECT_EQ(ReadFile(scratch.File("settings.json.bad.1")), broken);
        // Exactly one line on standard error, naming where the file was moved.
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        EXPECT_NE(message.find("settings.json.bad.1"), std::string::npos) << message;

        // The next change writes a fresh file beside the kept ones.
        Settings::Values quiet;
        // A single non-default value shows that a fresh file was really written and read back.
        quiet.musicVolume = 0.2f;
        settings.Set(quiet);
        Settings again;
        again.Load(scratch.Path());
        EXPECT_EQ(again.Get(), quiet);
    }
}

TEST(SettingsFile, AFolderThatCannotBeWrittenWarnsOnceAndKeepsTheValues)
{
    support::ScratchFolder scratch;
    // A plain file stands where a folder would have to be created, so every save fails.
    scratch.Write("not-a-folder", "x");
    Settings settings;
    settings.Load(scratch.File("not-a-folder") + "/corvane");
    Settings::Values values;
    testing::internal::CaptureStderr();
    // The warning is printed for the first of the three failed saves only, while Save keeps
    // returning false.
    for (float volume : {0.1f, 0.2f, 0.3f}) {
        values.masterVolume = volume;
        settings.Set(values);
        EXPECT_FALSE(settings.Save());
    }
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_NE(message.find("not-a-folder"), std::string::npos) << message;
    // The last value set stays in memory although none of the saves succeeded.
    EXPECT_EQ(settings.Get().masterVolume, 0.3f);
}

TEST(SettingsFile, AFileThatCannotBeReadIsNeverWrittenOver)
{
    support::ScratchFolder scratch;
    std::filesystem::create_directory(scratch.File("settings.json"));  // a folder where the file should be
    scratch.Write("settings.json/keep", "the player's");
    Settings settings;
    testing::internal::CaptureStderr();
    settings.Load(scratch.Path());
    Settings::Values values;
    values.showFps = true;
    // Set tries to save; that attempt must neither replace nor remove the folder or its contents.
    settings.Set(values);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadFile(scratch.File("settings.json/keep")), "the player's");
    // No temporary file is left beside it.
    EXPECT_EQ(Listing(scratch.Path()), "settings.json ");
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
}

// The game itself: --config names the folder, a broken file is set aside with one line on
// standard error and the game runs on the defaults.
TEST(SettingsGame, TheGameSetsABrokenFileAsideAndRuns)
{
    support::ScratchFolder scratch;
    scratch.Write("settings.json", "{ not json");
    // Two windowed frames without sleeping keep the run short; the path is quoted in case it
    // contains spaces.
    const support::GameRun run =
        support::RunGame("--windowed --no-sleep --frames 2 --config \"" + scratch.Path() + "\"");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("settings.json.bad"), std::string::npos) << run.output;
    // The broken content is kept byte for byte.
    EXPECT_EQ(ReadFile(scratch.File("settings.json.bad")), "{ not json");
}
