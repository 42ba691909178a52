/*
 * Tests for the ResourceFactory singleton. GetJson caches each document it parses successfully,
 * keyed by the path string as given, and never caches a failed read. MergePrefab fills an entry
 * with keys from the prefab file it names through GetJson, and leaves the entry unchanged when
 * there is no usable prefab object. GetModel shares one loaded model per path and retries failed
 * loads. Every test writes its files into its own ScratchFolder.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "SceneTestSupport.h"
#include "framework/graphics/RyModel.h"
#include "game/core/ResourceFactory.h"

namespace {

// Every test gets the same instance, whose caches carry over from one test to the next.
ResourceFactory& Factory()
{
    return ResourceFactory::GetInstance();
}

// MergePrefab edits the entry in place; the edited entry is returned so it can be compared.
Json MergedEntry(const std::string& entryText)
{
    Json entry = Json::Parse(entryText);
    Factory().MergePrefab(entry);
    return entry;
}

}  // namespace

TEST(ResourceFactory, JsonIsReadOnceAndKeyedByTheExactPath)
{
    ScratchFolder folder;
    const std::string path = folder.Write("Enemy.json", R"({"HP": 3})");
    const Json first = Factory().GetJson(path);
    EXPECT_EQ(first["HP"].IntValue(), 3);

    // Once cached, the file on disk no longer matters.
    folder.Write("Enemy.json", R"({"HP": 9})");
    EXPECT_EQ(Factory().GetJson(path)["HP"].IntValue(), 3);
    // Even deleting the file leaves the cached value in place.
    std::remove(path.c_str());
    EXPECT_EQ(Factory().GetJson(path)["HP"].IntValue(), 3);

    // Another spelling of the same file is another key and reads the disk again.
    folder.Write("Enemy.json", R"({"HP": 7})");
    // The same file as path with a doubled slash; the cache compares strings, so this reads the
    // disk again and sees HP 7.
    const std::string doubled = path.substr(0, path.rfind('/')) + "//Enemy.json";
    EXPECT_EQ(Factory().GetJson(doubled)["HP"].IntValue(), 7);
}

TEST(ResourceFactory, JsonThatCannotBeReadIsNullAndTriedAgainOnEveryRequest)
{
    ScratchFolder folder;
    const std::string missing = folder.File("Missing.json");
    EXPECT_TRUE(Factory().GetJson(missing).IsNull());
    // An empty path gives null too.
    EXPECT_TRUE(Factory().GetJson("").IsNull());

    const std::string commented = folder.Write("Commented.json", "{\"HP\": 1 // one\n}");
    const std::string trailing = folder.Write("Trailing.json", R"({"HP": 1,})");
    EXPECT_TRUE(Factory().GetJson(commented).IsNull());
    EXPECT_TRUE(Factory().GetJson(trailing).IsNull());
    EXPECT_TRUE(Factory().GetJson(folder.Path()).IsNull()) << "a folder is not a file";

    // Nothing was remembered: repaired files are read on the next request.
    folder.Write("Missing.json", R"({"HP": 2})");
    folder.Write("Commented.json", R"({"HP": 3})");
    folder.Write("Trailing.json", R"({"HP": 4})");
    EXPECT_EQ(Factory().GetJson(missing)["HP"].IntValue(), 2);
    EXPECT_EQ(Factory().GetJson(commented)["HP"].IntValue(), 3);
    EXPECT_EQ(Factory().GetJson(trailing)["HP"].IntValue(), 4);
}

TEST(ResourceFactory, PrefabKeysAreDefaultsAndTheEntryWins)
{
    ScratchFolder folder;
    const std::string prefab = folder.Write(
        "WalkEnemy.json",
        R"({"ClassName": "WalkEnemy", "HP": 3, "Speed": 0.1, "Pos": [1, 1, 1, 1], "Prefab": "ignored.json"})");
    // The entry keeps its own HP and Pos, and Pos is replaced whole, so none of the prefab's
    // 4-element array shows through. Speed, missing from the entry, comes from the prefab. The
    // prefab's own Prefab key does not replace the entry's.
    const Json merged = MergedEntry(R"({"ClassName": "WalkEnemy", "Prefab": ")" + prefab +
                                    R"(", "HP": 5, "Pos": [0, 0, 10], "Name": null})");
    const Json expected = Json::Parse(R"({"ClassName": "WalkEnemy", "HP": 5, "Pos": [0, 0, 10], "Prefab": ")" + prefab +
                                      R"(", "Speed": 0.1, "Name": null})");
    EXPECT_EQ(merged, expected) << merged.Dump();

    // The cached prefab itself is untouched by the merge.
    EXPECT_EQ(Factory().GetJson(prefab)["HP"].IntValue(), 3);
    EXPECT_EQ(Factory().GetJson(prefab)["Pos"].ArraySize(), 4u);
}

TEST(ResourceFactory, EntriesWithoutAUsablePrefabStayAsTheyAre)
{
    ScratchFolder folder;
    const std::string arrayPrefab = folder.Write("Array.json", R"([{"HP": 3}])");
    const std::string stringPrefab = folder.Write("String.json", R"("HP")");
    const std::string brokenPrefab = folder.Write("Broken.json", R"({"HP": 3,})");
    // Unchanged cases: no Prefab key, an empty or non-string Prefab, a missing or unparsable file,
    // a prefab that is an array or a string, and entries that are not objects at all.
    const std::string entries[] = {
        R"({"ClassName": "Lift", "HP": 1})",
        R"({"ClassName": "Lift", "Prefab": "", "HP": 1})",
        R"({"ClassName": "Lift", "Prefab": 12, "HP": 1})",
        R"({"ClassName": "Lift", "Prefab": ")" + folder.File("Missing.json") + R"(", "HP": 1})",
        R"({"ClassName": "Lift", "Prefab": ")" + brokenPrefab + R"(", "HP": 1})",
        R"({"ClassName": "Lift", "Prefab": ")" + arrayPrefab + R"(", "HP": 1})",
        R"({"ClassName": "Lift", "Prefab": ")" + stringPrefab + R"(", "HP": 1})",
        R"(["Prefab", 3])",
        R"("just text")",
    };
    for (const std::string& text : entries) {
        SCOPED_TRACE(text);
        EXPECT_EQ(MergedEntry(text), Json::Parse(text));
    }
}

TEST(ResourceFactory, ModelsAreSharedAndFailedLoadsAreRetried)
{
    ScratchFolder folder;
    const std::string path = folder.File("Square.gltf");
    // Neither a missing file nor an empty path gives a model.
    EXPECT_FALSE(Factory().GetModel(path));
    EXPECT_FALSE(Factory().GetModel(""));

    // Writes Square.gltf at path, which just failed to load; that failure was not remembered.
    WriteSquareModel(folder, "Square");
    const std::shared_ptr<RyModel> model = Factory().GetModel(path);
    ASSERT_TRUE(model);
    // A second request returns the same shared instance.
    EXPECT_EQ(Factory().GetModel(path), model);
    ASSERT_EQ(model->Nodes().size(), 1u);

    // Broken file: no model, nothing cached, and the next good file is taken.
    const std::string broken = folder.Write("Broken.gltf", "{\"asset\": ");
    EXPECT_FALSE(Factory().GetModel(broken));
    // Overwrites the broken file with a valid model at the same path.
    WriteSquareModel(folder, "Broken");
    EXPECT_TRUE(Factory().GetModel(broken));
}
