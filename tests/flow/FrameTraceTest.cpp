/*
 * Tests the single-line JSON record that FrameTrace builds for each frame from the SceneManager
 * singleton: the exact text for an empty scene, live objects counted by ClassName, the scene's
 * flags, the first Player's fields, and the file the lines are written to. The first test checks
 * that factory-made objects answer ClassName with the name they were created under, since the
 * object counts are keyed by that name. FrameTrace::Line reads the scene at the moment it is
 * called, so the tests change the scene between calls and parse each result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/characters/Player.h"
#include "game/core/GameObject.h"
#include "game/core/ObjectFactory.h"
#include "game/core/SceneManager.h"
#include "game/process/FrameTrace.h"
#include "game/process/TitleGameProcess.h"

namespace {

class FrameTraceTest : public ::testing::Test {
protected:
    // The scene manager is shared by every test, so it is emptied before and after each one;
    // otherwise objects and flags from one test would show up in another's counts.
    void SetUp() override { SceneManager::GetInstance().LoadScene(""); }
    void TearDown() override { SceneManager::GetInstance().LoadScene(""); }
};

}  // namespace

TEST(ClassName, EveryClassAnswersWithItsOwnName)
{
    EXPECT_EQ(GameObject().ClassName(), "GameObject");
    for (const char* name : {"Player", "TitleGameProcess", "ActionGameProcess", "WalkEnemy", "SkySphere"}) {
        const std::shared_ptr<GameObject> object = ObjectFactory::CreateObject(name);
        ASSERT_TRUE(object) << name;
        EXPECT_EQ(object->ClassName(), name);
    }
}

TEST_F(FrameTraceTest, AnEmptySceneGivesTheExactLine)
{
    EXPECT_EQ(FrameTrace::Line(0),
              "{\"frame\":0,\"scene\":\"\",\"fade\":0.0,\"objects\":{},\"gameOver\":false,\"gameClear\":false,"
              "\"paused\":false,\"editor\":false,\"player\":null}");
}

TEST_F(FrameTraceTest, LiveObjectsAreCountedByClassAndTheFlagsFollowTheScene)
{
    SceneManager& scene = SceneManager::GetInstance();
    scene.AddObject(std::make_shared<GameObject>());
    scene.AddObject(std::make_shared<GameObject>());
    auto dead = std::make_shared<TitleGameProcess>();
    dead->isAlive = false;  // still listed until the next update, but no longer counted
    scene.AddObject(dead);
    scene.AddObject(std::make_shared<TitleGameProcess>());
    scene.SetGameOver();
    scene.ChangeScene("Data/Json/Scene/Nowhere.json");
    scene.Update();  // fade 0.01; the dead one goes
    // The dead object is listed again so the count below proves that only isAlive decides:
    // TitleGameProcess counts 1, not 2.
    scene.AddObject(dead);

    const nlohmann::json line = nlohmann::json::parse(FrameTrace::Line(42));
    EXPECT_EQ(line["frame"], 42);
    // The scene name is still the old one after a single update, because the change only loads
    // once the fade has finished.
    EXPECT_EQ(line["scene"], "");
    EXPECT_EQ(line["fade"].dump(), "0.01") << "the shortest text of the float";
    EXPECT_EQ(line["objects"], nlohmann::json({{"GameObject", 2}, {"TitleGameProcess", 1}}));
    EXPECT_TRUE(line["gameOver"].get<bool>());
    EXPECT_FALSE(line["gameClear"].get<bool>());
    EXPECT_FALSE(line["paused"].get<bool>());
    // The paused flag is read when Line is called, so it is switched back off before the later
    // checks use the scene.
    scene.SetPaused(true);
    EXPECT_TRUE(nlohmann::json::parse(FrameTrace::Line(43))["paused"].get<bool>());
    scene.SetPaused(false);
    EXPECT_FALSE(line["editor"].get<bool>());
    EXPECT_TRUE(line["player"].is_null());
    scene.SetDebugMode(true);
    EXPECT_TRUE(nlohmann::json::parse(FrameTrace::Line(42))["editor"].get<bool>()) << "the editor is open";
    scene.SetDebugMode(false);

    // Keys in the stated order, one line.
    const std::string text = FrameTrace::Line(42);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    size_t last = 0;
    for (const char* key : {"\"frame\"", "\"scene\"", "\"fade\"", "\"objects\"", "\"gameOver\"", "\"gameClear\"",
                            "\"paused\"", "\"editor\"", "\"player\""}) {
        const size_t at = text.find(key);
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_GE(at, last) << key;
        last = at;
    }
    // Updates run until no change is pending and the fade is back at zero; the cap of 200 frames
    // ends the loop even if the fade never clears.
    for (int frame = 0; frame < 200 && (scene.IsChangeRequested() || scene.GetFadeAlpha() > 0.0f); ++frame) {
        scene.Update();
    }
    EXPECT_EQ(nlohmann::json::parse(FrameTrace::Line(0))["scene"], "Data/Json/Scene/Nowhere.json");
}

TEST_F(FrameTraceTest, TheFirstPlayerGivesPositionHitPointsElementAndGauge)
{
    SceneManager& scene = SceneManager::GetInstance();
    scene.AddObject(std::make_shared<GameObject>());
    auto player = std::make_shared<Player>();
    // The translation becomes "pos", Dark is written as element 1, and absorbCount is written as
    // "gauge".
    player->worldMatrix = Matrix::Translation(1.5f, -2.0f, 0.3f);
    player->hp = 3;
    player->element = Element::Dark;
    player->absorbCount = 4;
    scene.AddObject(player);
    // The second player is still counted under "Player", but only the first one listed supplies
    // the "player" fields, so hp 9 never appears.
    auto second = std::make_shared<Player>();
    second->hp = 9;
    scene.AddObject(second);

    const nlohmann::json line = nlohmann::json::parse(FrameTrace::Line(7));
    ASSERT_TRUE(line["player"].is_object()) << line.dump();
    EXPECT_EQ(line["player"]["pos"].dump(), "[1.5,-2.0,0.3]");
    EXPECT_EQ(line["player"]["hp"], 3);
    EXPECT_EQ(line["player"]["element"], 1);
    EXPECT_EQ(line["player"]["gauge"], 4);
    EXPECT_EQ(line["objects"]["Player"], 2);
}

TEST(FrameTraceFile, WritesOneLinePerFrameAndReportsAnUnwritableFile)
{
    SceneManager::GetInstance().LoadScene("");
    const std::string path = testing::TempDir() + "corvane-trace-test.jsonl";
    {
        FrameTrace trace;
        std::string error;
        ASSERT_TRUE(trace.Open(path, error)) << error;
        trace.Write(0);
        trace.Write(1);
    }
    std::FILE* file = std::fopen(path.c_str(), "r");
    ASSERT_NE(file, nullptr);
    char buffer[512];
    int lines = 0;
    while (std::fgets(buffer, sizeof(buffer), file) != nullptr) {
        EXPECT_EQ(nlohmann::json::parse(buffer)["frame"], lines);
        ++lines;
    }
    std::fclose(file);
    std::remove(path.c_str());
    EXPECT_EQ(lines, 2);

    FrameTrace trace;
    std::string error;
    EXPECT_FALSE(trace.Open("/nonexistent-corvane-folder/trace.jsonl", error));
    EXPECT_NE(error.find("/nonexistent-corvane-folder/trace.jsonl"), std::string::npos) << error;
    // After a failed Open, Write must do nothing rather than crash.
    trace.Write(0);  // nothing, no crash
}
