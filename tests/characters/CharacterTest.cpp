// The character frame the player, the ordinary enemies and the bosses share: standing on
// floors, riding lifts, being pushed out of walls and apart, and picking animations and
// models.
//
// Index of this file:
// [SECTION] Standing on floors
// [SECTION] Lifts
// [SECTION] Walls and other characters
// [SECTION] Animations and models
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>

#include <nlohmann/json.hpp>

#include "CharacterTestSupport.h"
#include "game/bosses/Boss2nd.h"
#include "game/characters/Player.h"
#include "game/core/ModelComponent.h"
#include "game/core/ResourceFactory.h"
#include "game/core/SceneManager.h"
#include "game/enemies/WalkEnemy.h"
#include "game/stage/Lift.h"

namespace {

// The three ways the game runs a character frame: the player's Update, the ordinary enemies'
// and the bosses'.
enum class Kind { Player, Enemy, Boss };
const Kind kKinds[] = {Kind::Player, Kind::Enemy, Kind::Boss};

const char* KindName(Kind kind)
{
    switch (kind) {
    case Kind::Player: return "player";
    case Kind::Enemy: return "enemy";
    default: return "boss";
    }
}

class CharacterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetScene();
        // The top face of the ground is y = 0.
        groundModel = WriteBoxModel(folder, "Ground", {{Vector3(0, -0.5f, 0), Vector3(50, 0.5f, 50)}});
    }
    void TearDown() override { ResetScene(); }

    // A character of the kind loaded from a plain entry and put into the scene. The player
    // gets input the test holds still; an enemy or a boss is awake from the start, with no
    // player to turn to and a shot too far off to begin an attack, so it only stands.
    std::shared_ptr<Character> AddCharacter(Kind kind, const Vector3& position, const std::string& model = "")
    {
        nlohmann::json entry = {{"Tag", Tag::Character},
                                {"Radius", 0.5},
                                {"CenterHight", 0.5},
                                {"ModelFileName", model},
                                {"Pos", {position.x, position.y, position.z}}};
        std::shared_ptr<Character> character;
        if (kind == Kind::Player) {
            auto player = std::make_shared<Player>();
            entry["Tag"] = Tag::Character | Tag::Player;
            player->Deserialize(Json(entry));
            player->inputComponent = std::make_shared<ScriptedInput>(player.get());
            character = player;
        } else {
            entry["IsActive"] = true;
            entry["ShootInterval"] = 100000;
            if (kind == Kind::Enemy) {
                character = std::make_shared<WalkEnemy>();
            } else {
                character = std::make_shared<Boss2nd>();
            }
            character->Deserialize(Json(entry));
        }
        SceneManager::GetInstance().AddObject(character);
        return character;
    }

    ScratchFolder folder;
    std::string groundModel;
};

}  // namespace

// [SECTION] Standing on floors
TEST_F(CharacterTest, EveryKindFallsOntoTheGroundAndStandsStillAtItsHeight)
{
    for (const Kind kind : kKinds) {
        SCOPED_TRACE(KindName(kind));
        ResetScene();
        AddBlock(groundModel, Vector3(), Tag::StageObject);
        auto character = AddCharacter(kind, Vector3(3, 4, 2));
        EXPECT_EQ(character->prevPosition, Vector3(3, 4, 2));

        StepFrames(60);
        EXPECT_TRUE(character->isGround);
        EXPECT_NEAR(character->nextPosition.y, 0.0f, 1e-4f);
        EXPECT_EQ(character->prevPosition, character->nextPosition);
        EXPECT_EQ(character->velocity.y, 0.0f);
        EXPECT_NEAR(character->worldMatrix.Translation().y, 0.0f, 1e-4f);
        EXPECT_NEAR(character->collisionCenter.y, 0.5f, 1e-4f);

        // Standing still: the probe measures 0.8 and nothing moves any more.
        const Vector3 resting = character->nextPosition;
        StepFrames(30);
        EXPECT_EQ(character->nextPosition, resting);
        float distance = 0.0f;
        character->velocity.y = -0.01f;
        EXPECT_TRUE(character->CheckGround(distance));
        EXPECT_NEAR(distance, 0.8f, 1e-4f);
    }
}

TEST_F(CharacterTest, GroundProbeToleranceAndDirection)
{
    AddBlock(groundModel, Vector3(), Tag::StageObject);
    // Untagged objects are no floor, even when nearer.
    AddBlock(WriteBoxModel(folder, "Deco", {{Vector3(0, 0.2f, 0), Vector3(5, 0.2f, 5)}}), Vector3(), 0);
    struct Case {
        float feet;
        float velocityY;
        bool grounded;
    };
    const Case cases[] = {
        {0.05f, -0.01f, true},   // within 0.1 above the floor
        {-0.3f, -0.01f, true},   // sunk into the floor
        {0.95f, -0.01f, false},  // too high
        {0.05f, 0.2f, false},    // moving up is never grounded
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feet);
        auto character = std::make_shared<WalkEnemy>();
        character->nextPosition = Vector3(0, c.feet, 0);
        character->prevPosition = character->nextPosition;
        character->velocity.y = c.velocityY;
        float distance = 0.0f;
        EXPECT_EQ(character->CheckGround(distance), c.grounded);
        EXPECT_NEAR(distance, 0.8f + c.feet, 1e-4f);
    }

    // Nothing below: the largest float and no ground.
    auto character = std::make_shared<WalkEnemy>();
    character->nextPosition = Vector3(200, 5, 0);
    character->prevPosition = character->nextPosition;
    float distance = 0.0f;
    EXPECT_FALSE(character->CheckGround(distance));
    EXPECT_EQ(distance, FLT_MAX);
}

TEST_F(CharacterTest, EveryKindStandsOnItsLoadedFloorFromTheFirstFrame)
{
    // A platform whose top is at y = 5: the first probe must start 0.8 above the loaded
    // position, not at world height 0.8 (which is below the platform).
    const std::string platform = WriteBoxModel(folder, "Platform", {{Vector3(0, 4.5f, 0), Vector3(3, 0.5f, 3)}});
    for (const Kind kind : kKinds) {
        SCOPED_TRACE(KindName(kind));
        ResetScene();
        AddBlock(platform, Vector3(), Tag::StageObject);
        auto character = AddCharacter(kind, Vector3(0, 5, 0));
        StepFrames(1);
        EXPECT_TRUE(character->isGround);
        EXPECT_NEAR(character->nextPosition.y, 5.0f, 1e-4f);
    }
}

TEST_F(CharacterTest, AFloorLoadedAwayFromTheOriginCarriesNobody)
{
    auto floor = std::make_shared<GameObject>();
    floor->Deserialize(Json::Parse("{\"Tag\": 4, \"ModelFileName\": \"" + groundModel + "\", \"Pos\": [0, 0, 10]}"));
    SceneManager::GetInstance().AddObject(floor);
    auto character = AddCharacter(Kind::Player, Vector3(1, 0, 12));
    StepFrames(30);
    EXPECT_TRUE(character->isGround);
    EXPECT_NEAR(character->nextPosition.x, 1.0f, 1e-4f);
    EXPECT_NEAR(character->nextPosition.z, 12.0f, 1e-4f);
}

// [SECTION] Lifts
TEST_F(CharacterTest, RidesAMovingLiftKeepingItsPlaceOnIt)
{
    AddBlock(groundModel, Vector3(), Tag::StageObject);
    // The character comes first in the list, so in each frame it sees the lift's movement of
    // the frame before; the lift is loaded away from the origin.
    auto character = AddCharacter(Kind::Player, Vector3(10.5f, 3.0f, 20.25f));
    auto lift = std::make_shared<Lift>();
    lift->Deserialize(Json::Parse("{\"Tag\": 20, \"IsActive\": false, \"Speed\": 0.01, \"Pos\": [10, 1, 20], "
                                  "\"MoveTo\": [16, 1, 20], \"ModelFileName\": \"" +
                                  WriteBoxModel(folder, "LiftBox", {{Vector3(0, 0.5f, 0), Vector3(2, 0.5f, 2)}}) +
                                  "\"}"));
    SceneManager::GetInstance().AddObject(lift);

    // Loaded in place, the lift does not throw its rider by its own translation.
    StepFrames(1);
    EXPECT_NEAR(character->nextPosition.x, 10.5f, 1e-5f);
    EXPECT_NEAR(character->nextPosition.z, 20.25f, 1e-5f);

    // Landing on it starts it.
    EXPECT_FALSE(lift->isActive);
    for (int frame = 0; frame < 60 && !character->isGround; ++frame) {
        StepFrames(1);
    }
    ASSERT_TRUE(character->isGround);
    StepFrames(1);
    EXPECT_TRUE(lift->isActive);
    EXPECT_TRUE(lift->outlineDraw);

    const float offsetX = character->nextPosition.x - lift->worldMatrix.Translation().x;
    for (int frame = 0; frame < 80; ++frame) {
        StepFrames(1);
        const float liftX = lift->worldMatrix.Translation().x;
        const float liftStep = liftX - lift->prevWorldMatrix.Translation().x;
        // Carried every frame, one frame of lift movement behind at most.
        EXPECT_NEAR(character->nextPosition.x - liftX, offsetX, std::fabs(liftStep) + 1e-4f) << "frame " << frame;
        EXPECT_NEAR(character->nextPosition.y, 2.0f, 1e-4f);
        EXPECT_NEAR(character->nextPosition.z, 20.25f, 1e-5f);
    }
    EXPECT_GT(lift->worldMatrix.Translation().x, 14.0f);
}

TEST_F(CharacterTest, HoveringAboveALiftDoesNotStartIt)
{
    auto lift = std::make_shared<Lift>();
    lift->Deserialize(Json::Parse("{\"Tag\": 20, \"IsActive\": false, \"Speed\": 0.01, \"MoveTo\": [0, 5, 0], "
                                  "\"ModelFileName\": \"" +
                                  WriteBoxModel(folder, "LiftPad", {{Vector3(0, -0.5f, 0), Vector3(2, 0.5f, 2)}}) +
                                  "\"}"));
    SceneManager::GetInstance().AddObject(lift);
    auto character = std::make_shared<WalkEnemy>();
    character->nextPosition = Vector3(0, 2, 0);
    character->prevPosition = character->nextPosition;
    float distance = 0.0f;
    EXPECT_FALSE(character->CheckGround(distance));
    EXPECT_FALSE(lift->isActive);
    character->nextPosition.y = 0.05f;
    character->prevPosition = character->nextPosition;
    EXPECT_TRUE(character->CheckGround(distance));
    EXPECT_TRUE(lift->isActive);
}

// [SECTION] Walls and other characters
TEST_F(CharacterTest, BumpsOutOfAnInsideCornerByBothWalls)
{
    // Two walls meeting at the corner x = 5, z = 5; the sphere (radius 1) sinks 0.6 into each.
    AddBlock(WriteBoxModel(folder, "WallX", {{Vector3(5.5f, 0, 0), Vector3(0.5f, 5, 10)}}), Vector3(),
             Tag::StageObject);
    AddBlock(WriteBoxModel(folder, "WallZ", {{Vector3(0, 0, 5.5f), Vector3(10, 5, 0.5f)}}), Vector3(),
             Tag::StageObject);
    // Untagged scenery never pushes.
    AddBlock(WriteBoxModel(folder, "Pillar", {{Vector3(4.4f, 0, 4.4f), Vector3(0.2f, 5, 0.2f)}}), Vector3(), 0);

    auto character = std::make_shared<WalkEnemy>();
    character->radius = 1.0f;
    character->nextPosition = Vector3(4.4f, 0, 4.4f);
    character->BumpCheck();
    EXPECT_NEAR(character->nextPosition.x, 4.0f, 1e-4f);
    EXPECT_NEAR(character->nextPosition.z, 4.0f, 1e-4f);
    EXPECT_NEAR(character->nextPosition.y, 0.0f, 1e-4f);

    // Clear of both walls: nothing moves.
    character->BumpCheck();
    EXPECT_NEAR(character->nextPosition.x, 4.0f, 1e-4f);
    EXPECT_NEAR(character->nextPosition.z, 4.0f, 1e-4f);
}

TEST_F(CharacterTest, TwoOverlappingCharactersArePushedApart)
{
    AddBlock(groundModel, Vector3(), Tag::StageObject);
    const std::string body = WriteBoxModel(folder, "Body", {{Vector3(0, 0.5f, 0), Vector3(0.4f, 0.5f, 0.4f)}});
    auto left = AddCharacter(Kind::Enemy, Vector3(-0.3f, 0, 0), body);
    auto right = AddCharacter(Kind::Enemy, Vector3(0.3f, 0, 0), body);

    StepFrames(30);
    const float gap = right->nextPosition.x - left->nextPosition.x;
    // Each sphere (radius 0.5) ends clear of the other's box (half width 0.4).
    EXPECT_GE(gap, 0.9f - 1e-3f);
    EXPECT_LT(left->nextPosition.x, -0.3f);
    EXPECT_GE(right->nextPosition.x, 0.3f - 1e-4f);
    // Pushes leave the box edges one triangle at a time, so a little sideways drift remains.
    EXPECT_NEAR(left->nextPosition.z, 0.0f, 0.05f);
    EXPECT_NEAR(right->nextPosition.z, 0.0f, 0.05f);
}

// [SECTION] Animations and models
TEST_F(CharacterTest, AnimationSelectionAndModelSwap)
{
    const char* light = "Data/Player/PlayerLight/player.gltf";
    const char* dark = "Data/Player/PlayerDark/player.gltf";
    ASSERT_TRUE(ResourceFactory::GetInstance().GetModel(light)) << "run the assetgen_data target first";

    // No model: nothing plays and nothing breaks.
    Player empty;
    empty.ChangeAnimation("Walk", true, 0);
    EXPECT_FALSE(empty.animator.Animation());
    EXPECT_TRUE(empty.animator.IsFinished());
    empty.StepAnimation();
    empty.modelComponent.reset();
    empty.ChangeAnimation("Walk", true, 0);
    empty.StepAnimation();

    Player character;
    character.modelComponent->SetModel(ResourceFactory::GetInstance().GetModel(light));
    character.ChangeAnimation("Walk", true, 0);
    ASSERT_TRUE(character.animator.Animation());
    EXPECT_EQ(character.animator.Animation()->Name, "Walk");
    for (int i = 0; i < 7; ++i) {
        character.StepAnimation();
    }
    EXPECT_EQ(character.animator.Time(), 7.0f);
    // The same name again restarts it.
    character.ChangeAnimation("Walk", true, 0);
    EXPECT_EQ(character.animator.Time(), 0.0f);
    // An unknown name leaves the animator empty.
    character.ChangeAnimation("Dance", false, 0);
    EXPECT_FALSE(character.animator.Animation());

    // After a model swap the animation is the new model's own, at the same time.
    character.ChangeAnimation("Jump", false, 0);
    for (int i = 0; i < 5; ++i) {
        character.StepAnimation();
    }
    character.modelComponent->SetModel(ResourceFactory::GetInstance().GetModel(dark));
    character.RebindAnimation();
    ASSERT_TRUE(character.animator.Animation());
    EXPECT_EQ(character.animator.Animation(), ResourceFactory::GetInstance().GetModel(dark)->FindAnimation("Jump"));
    EXPECT_EQ(character.animator.Time(), 5.0f);

    // A model without the animation (or none at all) stops it rather than posing wrong nodes.
    character.modelComponent->SetModel(ResourceFactory::GetInstance().GetModel(groundModel));
    character.RebindAnimation();
    EXPECT_FALSE(character.animator.Animation());
    character.StepAnimation();
}
