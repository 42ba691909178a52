/*
 * Checks each of the three stage scenes against its boss, driven by the kStages table. The first
 * test reads only the scene JSON and the boss models. It checks for one boss of the expected
 * class, one ActionGameProcess leading to the next scene, the player listed before the boss, sane
 * numeric settings, gauge textures on disk, and both element models carrying the required
 * animations and nodes. The second test loads the real scene and wakes the boss by moving the
 * player in front of it. It then runs ten seconds of fight, kills the boss by direct damage, and
 * counts the frames until the stage is cleared.
 */
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "BossTestSupport.h"
#include "framework/graphics/RyModel.h"
#include "framework/platform/RyKeyState.h"
#include "game/bosses/Boss1st.h"
#include "game/bosses/Boss2nd.h"
#include "game/bosses/Boss3rd.h"
#include "game/characters/Player.h"
#include "game/core/ResourceFactory.h"
#include "tests/support/KeyEvents.h"

namespace {

// One row per stage. The boss class names both the scene entry's ClassName and the live object's
// name. The animation and node lists must be present in both the light and the dark model.
struct StageCase {
    const char* scene;
    const char* nextScene;  // where the clear picture leads
    const char* bossClass;
    std::vector<std::string> animations;
    std::vector<std::string> nodes;
};

const StageCase kStages[] = {
    {"Data/Json/Scene/Stage1.json",
     "Data/Json/Scene/Stage2.json",
     "Boss1st",
     {"ShootEnd", "AttackReady", "Attack", "AttackEnd", "Shoot"},
     {"RightArm", "LeftArm"}},
    {"Data/Json/Scene/Stage2.json",
     "Data/Json/Scene/Stage3.json",
     "Boss2nd",
     {"None", "SpinReady", "SpinEnd"},
     {"FrontRightArm", "FrontLeftArm", "BackLeftArm", "BackRightArm"}},
    {"Data/Json/Scene/Stage3.json",
     "Data/Json/Scene/Title.json",
     "Boss3rd",
     {"None", "Guard", "GuardEnd", "AttackReady", "Attack", "AttackEnd", "ShootEnd"},
     {"LeftArm", "Sword"}},
};

bool IsBossClass(const std::string& name)
{
    // Only these three class names count as a boss entry in the scene JSON.
    return name == "Boss1st" || name == "Boss2nd" || name == "Boss3rd";
}

// Scans the live scene for objects derived from BaseBoss. A second one raises a non-fatal failure
// and replaces the first, and the result is null when none is left, as after the boss has died.
std::shared_ptr<BaseBoss> TheBoss()
{
    std::shared_ptr<BaseBoss> found;
    for (const auto& object : SceneManager::GetInstance().GetObjectList()) {
        if (auto boss = std::dynamic_pointer_cast<BaseBoss>(object)) {
            EXPECT_EQ(nullptr, found) << "more than one boss";
            found = boss;
        }
    }
    return found;
}

bool HasNode(const RyModel& model, const std::string& name)
{
    // The search is linear and matches names exactly.
    for (const RyModelNode& node : model.Nodes()) {
        if (node.Name == name) {
            return true;
        }
    }
    return false;
}

using StageBossTest = BossTest;

// Each stage ends with its own boss, and its clear leads on to the next stage (the last one
// back to the title). The boss is set up so that the fight works: both forms' models with
// every animation and node the boss plays or reads, a gauge, a positive interval, hit points.
TEST_F(StageBossTest, EachStageHasItsBossWithCompleteSettingsAndModels)
{
    ResourceFactory& resources = ResourceFactory::GetInstance();
    for (const StageCase& stage : kStages) {
        SCOPED_TRACE(stage.scene);
        const Json scene = resources.GetJson(stage.scene);
        ASSERT_FALSE(scene.IsNull());
        int playerIndex = -1;
        int bossIndex = -1;
        int processes = 0;
        Json boss;
        // In one pass over the entries, the loop notes the last Player's index, counts
        // ActionGameProcess entries and checks where each leads, and keeps the boss entry.
        const std::vector<Json> entries = scene["GameObjects"].ArrayItems();
        for (size_t i = 0; i < entries.size(); ++i) {
            const std::string className = entries[i]["ClassName"].StringValue();
            if (className == "Player") {
                playerIndex = static_cast<int>(i);
            }
            if (className == "ActionGameProcess") {
                ++processes;
                EXPECT_EQ(stage.nextScene, entries[i]["nextScene"].StringValue());
            }
            if (IsBossClass(className)) {
                EXPECT_EQ(-1, bossIndex) << "a second boss";
                EXPECT_EQ(stage.bossClass, className);
                bossIndex = static_cast<int>(i);
                boss = entries[i];
            }
        }
        ASSERT_GE(bossIndex, 0);
        EXPECT_EQ(1, processes);
        EXPECT_LT(playerIndex, bossIndex) << "the boss finds the player only among earlier entries";

        EXPECT_GE(boss["HP"].IntValue(), 1);
        EXPECT_GE(boss["ShootInterval"].IntValue(), 1);
        EXPECT_GT(boss["HormingMax"].NumberValue(), boss["HormingMin"].NumberValue());
        EXPECT_FALSE(boss["IsActive"].BoolValue());
        EXPECT_EQ(9, boss["Tag"].IntValue());
        // Boss2nd is set up with a SpinSpeed instead of a MeleeRadius, so it gets that check in
        // place of the melee one.
        if (std::string(stage.bossClass) != "Boss2nd") {
            EXPECT_GT(boss["MeleeRadius"].NumberValue(), 0.0);
        } else {
            EXPECT_GT(boss["SpinSpeed"].NumberValue(), 0.0);
        }
        for (const char* key : {"HPGageBackTexName", "HPGageTexName"}) {
            // The texture paths are checked on disk relative to the working directory, so the
            // tests must run from the folder that holds Data.
            EXPECT_TRUE(std::filesystem::exists(boss[key].StringValue())) << key;
        }
        const std::string light = boss["LigntModelName"].StringValue();
        const std::string dark = boss["DarkModelName"].StringValue();
        // The model loaded first must match the starting element: a Dark boss starts with its dark
        // model, any other element with the light one.
        EXPECT_EQ(boss["Element"].IntValue() == Element::Dark ? dark : light, boss["ModelFileName"].StringValue());
        // Both forms are loaded and checked, whichever one the boss starts in.
        for (const std::string& path : {light, dark}) {
            SCOPED_TRACE(path);
            const std::shared_ptr<RyModel> model = resources.GetModel(path);
            ASSERT_NE(nullptr, model);
            for (const std::string& animation : stage.animations) {
                EXPECT_NE(nullptr, model->FindAnimation(animation)) << animation;
            }
            for (const std::string& node : stage.nodes) {
                EXPECT_TRUE(HasNode(*model, node)) << node;
            }
        }
    }
}

// The real stage with the real player: the boss wakes when the player walks up, and its
// death clears the stage.
TEST_F(StageBossTest, BeatingTheStageBossClearsTheStage)
{
    for (const StageCase& stage : kStages) {
        SCOPED_TRACE(stage.scene);
        // Key state and queued input are cleared before each stage so that nothing left from the
        // previous stage moves the player.
        RyKeyState::GetInstance().Reset();
        support::ClearInput();
        Scene().LoadScene(stage.scene);
        const std::shared_ptr<BaseBoss> boss = TheBoss();
        ASSERT_NE(nullptr, boss);
        EXPECT_EQ(stage.bossClass, boss->name);
        std::shared_ptr<Player> player;
        for (const auto& object : Scene().GetObjectList()) {
            if (auto found = std::dynamic_pointer_cast<Player>(object)) {
                player = found;
            }
        }
        ASSERT_NE(nullptr, player);
        // Loading the scene has already linked the boss to this player as its target.
        EXPECT_EQ(player, boss->target.lock());
        // Two frames with the player far away must leave the boss asleep.
        Step(2);
        EXPECT_FALSE(boss->isActive);
        // The loaded height is remembered so that after the fight it can be checked the boss has
        // neither sunk nor risen more than 1 unit.
        const float loadedHeight = boss->worldMatrix.Translation().y;

        // Walk up to the boss (set down 15 in front of it, on its ground).
        const Vector3 at = boss->worldMatrix.Translation() - Vector3(0, 0, 15);
        // The world matrix, nextPosition and prevPosition all get the same point, 15 units along
        // -Z from the boss.
        player->worldMatrix = Matrix::Translation(at);
        player->nextPosition = at;
        player->prevPosition = at;
        // A single frame with the player close must be enough to wake the boss.
        Step(1);
        EXPECT_TRUE(boss->isActive);
        EXPECT_FALSE(Scene().IsGameClear());

        // Ten seconds of the fight: attacks, summons, markers, element changes.
        Step(600);
        // After 600 frames of fighting, the position must still be finite and near the loaded
        // height, and the same boss must still be the only one.
        const Vector3 position = boss->worldMatrix.Translation();
        EXPECT_TRUE(std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z));
        EXPECT_NEAR(loadedHeight, position.y, 1.0f) << "it stands on its arena floor";
        EXPECT_FALSE(Scene().IsGameClear());
        EXPECT_EQ(boss, TheBoss());

        // hp is read once beforehand because each Damage call lowers it; the loop then deals
        // exactly that many one-point hits.
        const int hp = boss->hp;
        for (int hit = 0; hit < hp; ++hit) {
            boss->Damage(1);
        }
        // Frames are stepped until the game-clear flag is set, giving up after 400. The death
        // sequence must take exactly 167 frames, and the boss must be gone from the scene by then.
        const int frames = StepUntil([] { return SceneManager::GetInstance().IsGameClear(); }, 400);
        EXPECT_EQ(167, frames);
        EXPECT_EQ(nullptr, TheBoss());
    }
}

}  // namespace
