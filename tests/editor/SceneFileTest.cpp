// The scene file as the editor reads and writes it: the text it writes, the safe replace with
// its .bak, the prefab rule for edited keys, and that a shipped scene saved unchanged loads
// to exactly the same objects.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "framework/platform/RyAtomicFile.h"
#include "framework/platform/RyRandom.h"
#include "game/core/GameObject.h"
#include "game/core/ResourceFactory.h"
#include "game/core/SceneManager.h"
#include "game/editor/Inspector.h"
#include "game/editor/SceneDocument.h"
#include "game/editor/SceneFileWriter.h"
#include "game/process/FrameTrace.h"
#include "tests/support/ScratchFolder.h"

namespace {

using nlohmann::ordered_json;

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sorted names make a folder's whole contents comparable, leftover files included.
std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// What a scene is once loaded: each object's class and settings, and the state hash (every
// placement, counter and the random generator) after a load from the same seed.
std::vector<std::string> LoadedObjects(const std::string& path, uint64_t& hash)
{
    SceneManager& scene = SceneManager::GetInstance();
    // The fixed seed makes any random draws during loading the same for both loads, so the state
    // hashes can be compared.
    RySrand(17);
    scene.LoadScene(path);
    std::vector<std::string> objects;
    for (const auto& object : scene.GetObjectList()) {
        objects.push_back(object->ClassName() + " " + object->Serialize().dump());
    }
    // The hash is taken right after loading, before any frame runs.
    hash = FrameTrace::StateHash();
    return objects;
}

}  // namespace

TEST(SceneFileText, TwoSpaceIndentEntriesOnALineWhenTheyFitKeysInTheirOrder)
{
    // The expected text below shows the layout rules. Two-space indent. An entry that fits goes on
    // one line with spaces inside its braces. The long Boss1st entry is broken one key per line,
    // with everything nested inside it expanded too. The short top-level "Notes" list stays
    // inline, and key order is kept.
    const ordered_json scene = ordered_json::parse(R"({
        "Version": 2,
        "GameObjects": [
            {"ClassName": "Lift", "Prefab": "Data/Json/Prefab/Lift.json", "Pos": [1, 2.5, -3], "Name": "Up"},
            {"ClassName": "Boss1st", "Name": "A boss with a long list of keys that will not fit on one line",
             "HP": 30, "LigntModelName": "Data/Boss/Boss1stLight/Boss1st.gltf", "Nested": {"Inner": [1, {"x": true}]}},
            {}
        ],
        "Notes": ["kept", null]
    })");
    EXPECT_EQ(SceneFileWriter::Text(scene),
              "{\n"
              "  \"Version\": 2,\n"
              "  \"GameObjects\": [\n"
              "    { \"ClassName\": \"Lift\", \"Prefab\": \"Data/Json/Prefab/Lift.json\", \"Pos\": [1, 2.5, -3], "
              "\"Name\": \"Up\" },\n"
              "    {\n"
              "      \"ClassName\": \"Boss1st\",\n"
              "      \"Name\": \"A boss with a long list of keys that will not fit on one line\",\n"
              "      \"HP\": 30,\n"
              "      \"LigntModelName\": \"Data/Boss/Boss1stLight/Boss1st.gltf\",\n"
              "      \"Nested\": {\n"
              "        \"Inner\": [\n"
              "          1,\n"
              "          {\n"
              "            \"x\": true\n"
              "          }\n"
              "        ]\n"
              "      }\n"
              "    },\n"
              "    {}\n"
              "  ],\n"
              "  \"Notes\": [\"kept\", null]\n"
              "}\n");
    // It is JSON, and the same JSON.
    EXPECT_EQ(ordered_json::parse(SceneFileWriter::Text(scene)), scene);
}

TEST(SceneFileText, EditsKeepTheFilesBlankLinesAndLineBreaksAroundThem)
{
    // A "GameObjects" string and a key of another object must not be taken for the list.
    const std::string text = "{\n"
                             "  \"Note\": \"GameObjects\",\n"
                             "  \"Other\": {\n"
                             "    \"GameObjects\": [\n"
                             "      {},\n"
                             "      {}\n"
                             "    ]\n"
                             "  },\n"
                             "  \"GameObjects\": [\n"
                             "    { \"ClassName\": \"SkySphere\" },\n"
                             "\n"
                             "    {\n"
                             "      \"ClassName\": \"TitleGameProcess\"\n"
                             "    },\n"
                             "    { \"ClassName\": \"Lift\", \"Name\": \"\\\"quoted\\\" {[,\" },\n"
                             "\n"
                             "    { \"ClassName\": \"Player\" }\n"
                             "  ]\n"
                             "}\n";
    support::ScratchFolder folder;
    SceneDocument document;
    ASSERT_EQ(document.Load(folder.Write("Grouped.json", text)), SceneDocument::LoadResult::Read);
    ASSERT_EQ(document.Size(), 4u);
    // Layouts() records how each entry was written, so an unedited document is written back byte
    // for byte, blank lines included.
    EXPECT_EQ(SceneFileWriter::Text(document.ToSavedJson(), document.Layouts()), text) << "unedited: as it was";

    // The lift goes, a long entry comes in its place, the sky grows past the line width.
    document.Erase(2);
    document.Insert(2,
                    ordered_json::parse(R"({"ClassName": "WalkEnemy", "Name": ")" + std::string(120, 'w') + R"("})"));
    SceneDocument::Entry sky = document.At(0);
    sky["Name"] = std::string(140, 's');
    document.Set(0, sky);
    EXPECT_EQ(SceneFileWriter::Text(document.ToSavedJson(), document.Layouts()),
              "{\n"
              "  \"Note\": \"GameObjects\",\n"
              "  \"Other\": {\n"
              "    \"GameObjects\": [\n"
              "      {},\n"
              "      {}\n"
              "    ]\n"
              "  },\n"
              "  \"GameObjects\": [\n"
              "    { \"ClassName\": \"SkySphere\", \"Name\": \"" +
                  std::string(140, 's') +
                  "\" },\n"
                  "\n"
                  "    {\n"
                  "      \"ClassName\": \"TitleGameProcess\"\n"
                  "    },\n"
                  "    {\n"
                  "      \"ClassName\": \"WalkEnemy\",\n"
                  "      \"Name\": \"" +
                  std::string(120, 'w') +
                  "\"\n"
                  "    },\n"
                  "\n"
                  "    { \"ClassName\": \"Player\" }\n"
                  "  ]\n"
                  "}\n");

    // Text the layout reader cannot follow gives no layout, not a wrong one.
    for (const char* odd : {"", "{", "{\"GameObjects\": [}", "[1, 2]", "{\"GameObjects\": \"none\"}"}) {
        EXPECT_TRUE(SceneFileWriter::LayoutOf(odd).empty()) << odd;
    }
}

TEST(SceneFileSave, TheOldFileBecomesTheBackupAndNoTemporaryFileIsLeft)
{
    support::ScratchFolder folder;
    const std::string path = folder.Write("Stage.json", "old text");
    std::string error;
    // A save writes the new text and moves the old text to ".bak". Only these two files remain
    // afterwards.
    ASSERT_TRUE(SceneFileWriter::Save(path, ordered_json::parse(R"({"GameObjects": []})"), error)) << error;
    EXPECT_EQ(Read(path), "{\n  \"GameObjects\": []\n}\n");
    EXPECT_EQ(Read(path + ".bak"), "old text");
    EXPECT_EQ(FilesIn(folder.Path()), (std::vector<std::string>{"Stage.json", "Stage.json.bak"}));
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The saved file is checked for group read permission.
    EXPECT_NE(info.st_mode & S_IRGRP, 0u) << "readable as an ordinary file, not the temporary file's private mode";

    // A first save of a new file has nothing to keep.
    const std::string fresh = folder.File("New.json");
    // When no file existed before, the save writes no ".bak".
    ASSERT_TRUE(SceneFileWriter::Save(fresh, ordered_json::parse(R"({"GameObjects": []})"), error)) << error;
    EXPECT_FALSE(std::filesystem::exists(fresh + ".bak"));
}

TEST(SceneFileSave, AFailedWriteLeavesTheFileAsItWas)
{
    support::ScratchFolder folder;
    const ordered_json scene = ordered_json::parse(R"({"GameObjects": [{"ClassName": "Lift"}]})");
    struct Case {
        const char* what;
        std::function<std::string()> prepare;  // the path to save to
    };
    const Case cases[] = {
        // The backup cannot be written: nothing is written at all.
        {"backup blocked",
         [&] {
             // A folder with the backup's name blocks the backup step. The save then fails, and
             // the user's text in the target file must stay unchanged.
             std::filesystem::create_directory(folder.File("Blocked.json.bak"));
             return folder.Write("Blocked.json", "the user's text");
         }},
        // The name is a folder, or the folder does not exist.
        {"a folder",
         [&] {
             std::filesystem::create_directory(folder.File("Folder.json"));
             return folder.File("Folder.json");
         }},
        {"no folder", [&] { return folder.File("missing/Stage.json"); }},
    };
    for (const Case& c : cases) {
        const std::string path = c.prepare();
        // Only a target that was a regular file beforehand has content to compare afterwards.
        const bool wasFile = std::filesystem::is_regular_file(path);
        const std::string before = wasFile ? Read(path) : std::string();
        std::string error;
        EXPECT_FALSE(SceneFileWriter::Save(path, scene, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        if (wasFile) {
            EXPECT_EQ(Read(path), before) << c.what;
        }
    }
    // After all three failures, only the files the cases made themselves are present: no temporary
    // file is left behind.
    EXPECT_EQ(FilesIn(folder.Path()), (std::vector<std::string>{"Blocked.json", "Blocked.json.bak", "Folder.json"}))
        << "no temporary file is left";

    std::string error;
    // RyAtomicFile::Write refuses to replace a folder.
    EXPECT_FALSE(RyAtomicFile::Write(folder.Path(), "x", error)) << "a folder is never replaced";
}

TEST(SceneDocumentRules, AnEditedKeyIsWrittenOnlyWhereItDiffersFromThePrefab)
{
    // The shipped prefab gives the walker HP 3 and ShootInterval 150.
    SceneDocument::Entry entry = ordered_json::parse(
        R"({"ClassName": "WalkEnemy", "Prefab": "Data/Json/Prefab/WalkEnemyLight.json", "HP": 3, "Own": "x"})");
    // A value that differs from the prefab's is written into the entry. Setting 150.0, which
    // equals the prefab's 150 as a number, removes the key.
    SceneDocument::SetKey(entry, "ShootInterval", 180);
    EXPECT_EQ(entry["ShootInterval"], 180);
    SceneDocument::SetKey(entry, "ShootInterval", 150.0);
    EXPECT_FALSE(entry.contains("ShootInterval")) << "the prefab's value: left to the prefab";
    SceneDocument::SetKey(entry, "Pos", ordered_json::parse("[1, 0, 2]"));

    // Saved, the keys the class reads at the prefab's value go; the rest stays in its order.
    EXPECT_EQ(SceneDocument::Trimmed(entry).dump(),
              R"({"ClassName":"WalkEnemy","Prefab":"Data/Json/Prefab/WalkEnemyLight.json","Own":"x","Pos":[1,0,2]})");
    // Without a prefab every key is the entry's own.
    const SceneDocument::Entry plain = ordered_json::parse(R"({"ClassName": "Lift", "HP": 0})");
    // An entry without "Prefab" is returned unchanged, even with a zero HP.
    EXPECT_EQ(SceneDocument::Trimmed(plain), plain);
    // Merged shows the entry with the prefab's keys filled in, for display.
    EXPECT_EQ(SceneDocument::Merged(entry)["HormingMax"], 28) << "shown whole, the prefab's keys included";
}

TEST(SceneDocumentRules, NumbersAreWrittenAsAHandWrittenFileHasThem)
{
    // -3.68 made as -368 * 0.01f would be written -3.6799998.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {-368.0f / 100.0f, "-3.68"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {204.0f, "204"},
        {2.5f, "2.5"},
        {0.1f, "0.1"},
        {1e10f, "10000000000.0"},
        {std::numeric_limits<float>::infinity(), "null"},
        {std::nanf(""), "null"},
    };
    for (const auto& c : cases) {
        // Each float is written in its shortest form. Whole values have no fraction, except 1e10,
        // which is written with ".0". Negative zero is written as 0, and infinity and NaN become
        // null.
        EXPECT_EQ(SceneDocument::Number(c.value).dump(), c.text) << c.value;
    }
}

TEST(SceneDocumentRules, ChangingTheElementMovesPairedFilesToThePartner)
{
    SceneDocument::Entry walker = ordered_json::parse(
        R"({"ClassName": "WalkEnemy", "Prefab": "Data/Json/Prefab/WalkEnemyLight.json", "Note": "Lightning"})");
    // Switching to element 1 swaps the Light prefab path for the Dark one. No "Element" key is
    // added because the prefab supplies it, and "Note" is not a file path so it is left alone.
    Inspector::SetElement(walker, 1);
    EXPECT_EQ(walker["Prefab"], "Data/Json/Prefab/WalkEnemyDark.json");
    EXPECT_FALSE(walker.contains("Element")) << "the Dark prefab gives it";
    EXPECT_EQ(walker["Note"], "Lightning") << "not a file: untouched";

    // A boss without prefab: its model follows, the pair of models stays.
    SceneDocument::Entry boss = ordered_json::parse(R"({"ClassName": "Boss1st", "Element": 0,
        "ModelFileName": "Data/Boss/Boss1stLight/Boss1st.gltf", "LigntModelName": "Data/Boss/Boss1stLight/Boss1st.gltf",
        "DarkModelName": "Data/Boss/Boss1stDark/Boss1st.gltf"})");
    // Without a prefab, "Element" is set directly and ModelFileName switches to the Dark path. The
    // two paired model names stay as they are.
    Inspector::SetElement(boss, 1);
    EXPECT_EQ(boss["Element"], 1);
    EXPECT_EQ(boss["ModelFileName"], "Data/Boss/Boss1stDark/Boss1st.gltf");
    EXPECT_EQ(boss["LigntModelName"], "Data/Boss/Boss1stLight/Boss1st.gltf") << "named for its element: kept";
    EXPECT_EQ(boss["DarkModelName"], "Data/Boss/Boss1stDark/Boss1st.gltf");
}

TEST(SceneDocumentRules, BrokenAndMissingFiles)
{
    support::ScratchFolder folder;
    SceneDocument document;
    // Unclosed text, an empty file and an array root are all Broken, and a broken load leaves the
    // document invalid.
    EXPECT_EQ(document.Load(folder.Write("Broken.json", "{\"GameObjects\": [")), SceneDocument::LoadResult::Broken);
    EXPECT_FALSE(document.IsValid());
    EXPECT_EQ(document.Load(folder.Write("Empty.json", "")), SceneDocument::LoadResult::Broken);
    EXPECT_EQ(document.Load(folder.Write("Array.json", "[]")), SceneDocument::LoadResult::Broken);
    // A missing file still gives a valid, empty document, which a first save can create.
    EXPECT_EQ(document.Load(folder.File("None.json")), SceneDocument::LoadResult::Missing);
    EXPECT_TRUE(document.IsValid());
    EXPECT_EQ(document.Size(), 0u);
    EXPECT_EQ(document.Load(folder.Write("Odd.json", R"({"Other": 1})")), SceneDocument::LoadResult::Read);
    // An object without "GameObjects" is read, and an empty list is added after its other keys.
    EXPECT_EQ(document.ToJson().dump(), R"({"Other":1,"GameObjects":[]})");
}

// Every shipped scene, saved without edits, must give identical text, objects and state hash on
// loading. Saving the saved copy again must also change nothing.
TEST(SceneFileSave, EachShippedSceneSavedWithoutEditsLoadsToExactlyTheSameObjects)
{
    support::ScratchFolder folder;
    int scenes = 0;
    for (const auto& file : std::filesystem::directory_iterator("Data/Json/Scene")) {
        const std::string path = "Data/Json/Scene/" + file.path().filename().string();
        SceneDocument document;
        ASSERT_EQ(document.Load(path), SceneDocument::LoadResult::Read) << path;
        const std::string copy = folder.File(file.path().filename().string());
        std::string error;
        // The recorded layouts are passed to the save so the shipped formatting is reproduced.
        ASSERT_TRUE(SceneFileWriter::Save(copy, document.ToSavedJson(), error, document.Layouts())) << error;
        EXPECT_EQ(Read(copy), Read(path)) << "written as it was, blank lines included";

        uint64_t shippedHash = 0, savedHash = 0;
        const std::vector<std::string> shipped = LoadedObjects(path, shippedHash);
        const std::vector<std::string> saved = LoadedObjects(copy, savedHash);
        EXPECT_FALSE(shipped.empty()) << path;
        EXPECT_EQ(saved, shipped) << path;
        EXPECT_EQ(savedHash, shippedHash) << path;

        // A second save of the saved file changes nothing.
        SceneDocument again;
        ASSERT_EQ(again.Load(copy), SceneDocument::LoadResult::Read);
        EXPECT_EQ(SceneFileWriter::Text(again.ToSavedJson(), again.Layouts()), Read(copy)) << path;
        ++scenes;
    }
    // Exactly four shipped scenes are expected in the folder.
    EXPECT_EQ(scenes, 4);
    // Clears the singleton scene so later tests start empty.
    SceneManager::GetInstance().LoadScene("");
}
