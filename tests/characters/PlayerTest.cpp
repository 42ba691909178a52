// The player loaded from its prefab and driven by scripted input: elements and the wheel,
// absorbing and the sword fan, hits and falls, the camera, walking and jumping, shooting
// and aiming, and a model without a thruster.
//
// Index of this file:
// [SECTION] Loading and elements
// [SECTION] Absorbing and the sword fan
// [SECTION] Hits and falls
// [SECTION] Camera, walking and jumping
// [SECTION] Shooting and aiming
// [SECTION] Thruster sparks
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "CharacterTestSupport.h"
#include "framework/graphics/RyShaderHub.h"
#include "game/bullets/Bullet.h"
#include "game/bullets/SwordBullet.h"
#include "game/characters/Player.h"
#include "game/core/CameraComponent.h"
#include "game/core/ModelComponent.h"
#include "game/core/ObjectFactory.h"
#include "game/core/ResourceFactory.h"
#include "tests/support/KeyEvents.h"
#include "game/core/SceneManager.h"
#include "game/effects/ShieldEffect.h"
#include "game/stage/ElementFloor.h"

namespace {

SceneManager& Scene()
{
    return SceneManager::GetInstance();
}

template <class T>
int CountInScene()
{
    int count = 0;
    for (const auto& object : Scene().GetObjectList()) {
        if (std::dynamic_pointer_cast<T>(object)) {
            ++count;
        }
    }
    return count;
}

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetScene();
        ground = AddBlock(WriteBoxModel(folder, "Ground", {{Vector3(0, -0.5f, 0), Vector3(100, 0.5f, 100)}}), Vector3(),
                          Tag::StageObject);
    }
    void TearDown() override { ResetScene(); }

    // The game's player prefab, loaded as the scene loader does, with input the test sets.
    std::shared_ptr<Player> AddPlayer(const std::string& extra = "")
    {
        auto created = ObjectFactory::CreateObject("Player");
        auto made = std::dynamic_pointer_cast<Player>(created);
        EXPECT_TRUE(made);
        Json entry = Json::Parse("{\"Prefab\": \"Data/Json/Prefab/Player.json\"" + extra + "}");
        ResourceFactory::GetInstance().MergePrefab(entry);
        made->Deserialize(entry);
        Scene().AddObject(made);
        return made;
    }

    // Replaces the player's keyboard and mouse by input the test drives.
    std::shared_ptr<ScriptedInput> Script(Player& player)
    {
        auto input = std::make_shared<ScriptedInput>(&player);
        player.inputComponent = input;
        return input;
    }

    ScratchFolder folder;
    std::shared_ptr<GameObject> ground;
};

}  // namespace

// [SECTION] Loading and elements
TEST_F(PlayerTest, LoadsItsSettingsCameraAndShields)
{
    auto player = AddPlayer(", \"Pos\": [1, 0, 2]");
    EXPECT_EQ(player->maxSpeed, 0.2f);
    EXPECT_EQ(player->slowDown, 0.85f);
    EXPECT_EQ(player->invincibleTime, 90);
    EXPECT_EQ(player->shootInterval, 8);
    EXPECT_EQ(player->speed, 0.02f);
    EXPECT_EQ(player->hp, 4);
    EXPECT_EQ(player->nextPosition, Vector3(1, 0, 2));
    EXPECT_EQ(player->cameraPitch, 10.0f);
    EXPECT_EQ(player->cameraComponent->GetOffsetMatrix(), Matrix::Translation(0, 3, -7));
    EXPECT_EQ(Scene().GetTargetCamera(), player->cameraComponent);
    EXPECT_TRUE(std::dynamic_pointer_cast<Player::ActionWait>(player->action));
    ASSERT_TRUE(player->animator.Animation());
    EXPECT_EQ(player->animator.Animation()->Name, "WalkEnd");

    ASSERT_EQ(player->shieldEffects.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        auto shield = player->shieldEffects[i].lock();
        ASSERT_TRUE(shield);
        EXPECT_EQ(shield->angle, 90.0f * static_cast<float>(i));
        EXPECT_EQ(shield->orbitRadius, 1.2f);
        EXPECT_EQ(shield->owner.lock(), player);
    }
    EXPECT_EQ(CountInScene<ShieldEffect>(), 4);

    // Settings that are absent keep their defaults: no walking, no textures.
    auto bare = std::make_shared<Player>();
    bare->Deserialize(Json::Parse(R"({"HP": 0})"));
    EXPECT_EQ(bare->maxSpeed, 0.0f);
    EXPECT_FALSE(bare->reticleTex);
    EXPECT_TRUE(bare->shieldEffects.empty());
}

TEST_F(PlayerTest, WheelSwitchesElementOncePerNotchWithTheModel)
{
    auto player = AddPlayer();
    ResourceFactory& resources = ResourceFactory::GetInstance();
    StepFrames(20);  // settle on the ground
    player->ChangeAnimation("Attack", false, 0);
    StepFrames(3);
    const float animationTime = player->animator.Time();

    struct Step {
        int wheel;
        int32_t element;
    };
    const Step steps[] = {
        {-120, Element::Dark},  // backward: Dark
        {0, Element::Dark},     // still
        {-120, Element::Dark},  // already Dark
        {120, Element::Light},  // forward: Light
        {240, Element::Light},  // already Light
        {-240, Element::Dark},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.wheel);
        support::PushInput(step.wheel);
        StepFrames(1);
        EXPECT_EQ(player->element, step.element);
        EXPECT_EQ(player->modelComponent->GetModel(),
                  resources.GetModel(step.element == Element::Dark ? Player::kDarkModel : Player::kLightModel));
    }
    // The animation carried over to the new model kept running.
    ASSERT_TRUE(player->animator.Animation());
    EXPECT_EQ(player->animator.Animation(), resources.GetModel(Player::kDarkModel)->FindAnimation("Attack"));
    EXPECT_GT(player->animator.Time(), animationTime);

    // The orbiting shields follow in the frame after.
    support::PushInput(0);
    StepFrames(1);
    for (const auto& weak : player->shieldEffects) {
        auto shield = weak.lock();
        ASSERT_TRUE(shield);
        EXPECT_EQ(shield->element, Element::Dark);
        EXPECT_EQ(shield->modelComponent->GetModel(), resources.GetModel(ShieldEffect::kDarkModel));
    }
    support::ClearInput();
}

TEST_F(PlayerTest, ElementAreaForcesItsElementAndLocksTheWheel)
{
    auto floor = std::make_shared<ElementFloor>();
    floor->Deserialize(Json::Parse(R"({"Tag": 64, "Element": 1, "SizeW": 6, "SizeH": 6, "Pos": [0, 0.03, 10]})"));
    Scene().AddObject(floor);
    auto player = AddPlayer(", \"Pos\": [0, 0, 10]");
    auto input = Script(*player);
    StepFrames(3);
    EXPECT_TRUE(player->isOnElementArea);
    EXPECT_EQ(player->element, Element::Dark);
    EXPECT_EQ(player->modelComponent->GetModel(), ResourceFactory::GetInstance().GetModel(Player::kDarkModel));

    input->SetWheel(1.2f);
    StepFrames(1);
    EXPECT_EQ(player->element, Element::Dark);

    // A jump lifts the player off the area: the wheel works again in the air.
    input->SetWheel(0.0f);
    input->SetButton(0, InputComponent::Press | InputComponent::Hold);
    StepFrames(1);
    input->SetButton(0, 0);
    StepFrames(1);
    EXPECT_FALSE(player->isGround);
    EXPECT_FALSE(player->isOnElementArea);
    input->SetWheel(1.2f);
    StepFrames(1);
    EXPECT_EQ(player->element, Element::Light);
    input->SetWheel(0.0f);

    // Landing on the area again turns it Dark.
    for (int frame = 0; frame < 120 && !player->isGround; ++frame) {
        StepFrames(1);
    }
    StepFrames(1);
    EXPECT_EQ(player->element, Element::Dark);
}

// [SECTION] Absorbing and the sword fan
TEST_F(PlayerTest, AbsorbFillsAFifthPerBulletAndTheSwordFanSpendsAFullGauge)
{
    auto player = AddPlayer();
    auto input = Script(*player);
    StepFrames(5);

    for (int hit = 1; hit <= 6; ++hit) {
        player->SameElementHit();
        EXPECT_EQ(player->absorbCount, std::min(hit, 5));
    }

    // With four the right button does nothing.
    player->absorbCount = 4;
    input->SetButton(5, InputComponent::Press | InputComponent::Hold);
    StepFrames(1);
    EXPECT_EQ(CountInScene<SwordBullet>(), 0);
    EXPECT_EQ(player->absorbCount, 4);

    // With five: four swords around the player, and the gauge is empty again.
    player->absorbCount = 5;
    StepFrames(1);
    ASSERT_EQ(CountInScene<SwordBullet>(), 4);
    EXPECT_EQ(player->absorbCount, 0);
    std::vector<float> offsets;
    for (const auto& object : Scene().GetObjectList()) {
        if (auto sword = std::dynamic_pointer_cast<SwordBullet>(object)) {
            EXPECT_EQ(sword->owner.lock(), player);
            EXPECT_EQ(sword->element, player->element);
            EXPECT_EQ(sword->offset.y, 1.0f);
            EXPECT_EQ(sword->offset.z, -1.0f);
            offsets.push_back(sword->offset.x);
        }
    }
    EXPECT_EQ(offsets, (std::vector<float>{-2, -1, 1, 2}));

    // Holding the button is not a new press.
    player->absorbCount = 5;
    input->SetButton(5, InputComponent::Hold);
    StepFrames(1);
    EXPECT_EQ(player->absorbCount, 5);
}

TEST_F(PlayerTest, EverySwordOfAFullFanReachesAWalkerOnTheSameFloor)
{
    // A walker of the other element standing on the player's floor, straight ahead: awake at
    // every distance of the table, never walking or shooting, with hit points to spare.
    struct Case {
        float distance;
        int hits;
    };
    const Case cases[] = {{5.0f, 4}, {10.0f, 4}, {20.0f, 4}, {30.0f, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        auto player = AddPlayer();
        auto input = Script(*player);
        Json entry = Json::Parse(R"({"Prefab": "Data/Json/Prefab/WalkEnemyDark.json", "HP": 20, "HormingMax": 40,
                                     "HormingMin": 39.9, "ShootInterval": 100000, "Pos": [0, 0, )" +
                                 std::to_string(c.distance) + "]}");
        ResourceFactory::GetInstance().MergePrefab(entry);
        auto walker = ObjectFactory::CreateObject("WalkEnemy");
        walker->Deserialize(entry);
        Scene().AddObject(walker);
        StepFrames(3);
        ASSERT_TRUE(walker->isActive);

        player->absorbCount = Player::kGaugeFull;
        input->SetButton(5, InputComponent::Press | InputComponent::Hold);
        StepFrames(1);
        input->SetButton(5, 0);
        ASSERT_EQ(CountInScene<SwordBullet>(), 4);
        StepFrames(320);  // the swords' whole life
        EXPECT_EQ(CountInScene<SwordBullet>(), 0);
        EXPECT_EQ(20 - walker->hp, c.hits);
        EXPECT_NEAR(walker->worldMatrix.Translation().z, c.distance, 1e-4f) << "the walker stood still";

        player->isAlive = false;
        walker->isAlive = false;
        StepFrames(1);
    }
}

// [SECTION] Hits and falls
TEST_F(PlayerTest, HitsCostShieldsWithInvincibilityAndTheLastOneKills)
{
    auto player = AddPlayer();
    Script(*player);
    StepFrames(2);

    player->Damage(1);
    EXPECT_EQ(player->hp, 3);
    EXPECT_EQ(player->invincibleCount, 90);
    EXPECT_EQ(player->damageFlashCount, 5);
    EXPECT_TRUE(player->shieldEffects[3].lock()->vanish);
    EXPECT_FALSE(player->shieldEffects[2].lock()->vanish);

    // A hit during the invincibility does nothing.
    StepFrames(1);
    player->Damage(1);
    EXPECT_EQ(player->hp, 3);
    StepFrames(88);
    EXPECT_EQ(player->invincibleCount, 1);
    EXPECT_EQ(player->damageFlashCount, 0);
    player->Damage(1);
    EXPECT_EQ(player->hp, 3);
    StepFrames(1);
    player->Damage(1);
    EXPECT_EQ(player->hp, 2);
    EXPECT_TRUE(player->shieldEffects[2].lock()->vanish);

    // A vanished shield dissolves away in about 167 frames.
    StepFrames(170);
    EXPECT_FALSE(player->shieldEffects[3].lock());

    for (int hp = 1; hp >= 0; --hp) {
        player->invincibleCount = 0;
        player->Damage(1);
        EXPECT_EQ(player->hp, hp);
    }
    EXPECT_FALSE(player->isDissolving);
    player->invincibleCount = 0;
    player->Damage(1);
    EXPECT_EQ(player->hp, -1);
    EXPECT_TRUE(player->isDissolving);
    EXPECT_FALSE(player->outlineDraw);
    EXPECT_TRUE(std::dynamic_pointer_cast<Player::ActionWait>(player->action));
    player->invincibleCount = 0;
    player->Damage(1);
    EXPECT_EQ(player->hp, -1);

    // The dissolve ends the game and removes the player.
    int frames = 0;
    while (player->isAlive && frames < 400) {
        EXPECT_FALSE(Scene().IsGameOver());
        StepFrames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 167);
    EXPECT_TRUE(Scene().IsGameOver());
    EXPECT_EQ(CountInScene<Player>(), 0);
}

TEST_F(PlayerTest, FallingBelowMinusThirtyEndsTheGame)
{
    auto player = AddPlayer(", \"Pos\": [500, 0, 0]");  // beyond the ground
    Script(*player);
    int frames = 0;
    while (player->isAlive && frames < 1000) {
        EXPECT_FALSE(Scene().IsGameOver());
        StepFrames(1);
        ++frames;
    }
    EXPECT_TRUE(Scene().IsGameOver());
    EXPECT_LE(player->nextPosition.y, -30.0f);
    EXPECT_EQ(CountInScene<Player>(), 0);
    // The shields go with the player in the next update.
    player.reset();
    StepFrames(1);
    EXPECT_EQ(CountInScene<ShieldEffect>(), 0);
}

// [SECTION] Camera, walking and jumping
TEST_F(PlayerTest, CameraPitchStaysWithinItsLimits)
{
    auto player = AddPlayer();
    auto input = Script(*player);
    struct Case {
        float pitch;
        float mouseY;  // pixels; 0.25 degrees each
        float expected;
    };
    const Case cases[] = {
        {58.0f, 20.0f, 60.0f}, {-18.0f, -20.0f, -20.0f}, {10.0f, 20.0f, 15.0f},
        {60.0f, -8.0f, 58.0f}, {60.0f, 400.0f, 60.0f},   {-20.0f, -400.0f, -20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        player->cameraPitch = c.pitch;
        player->cameraMatrix = Matrix::RotationX(c.pitch * 0.017453292f);
        input->SetMouse(0.0f, c.mouseY);
        player->UpdateCamera();
        EXPECT_FLOAT_EQ(player->cameraPitch, c.expected);
        // The camera matrix itself is tilted by the same amount (forward row's height).
        EXPECT_NEAR(player->cameraMatrix.m[2][1], -std::sin(c.expected * 0.017453292f), 1e-4f);
    }

    // Yaw turns the camera and the body together; the camera follows the player.
    player->cameraMatrix = Matrix::Identity();
    player->cameraPitch = 0.0f;
    player->rotation.y = 0.0f;
    player->nextPosition = Vector3(3, 0, 4);
    input->SetMouse(360.0f, 0.0f);  // 90 degrees
    player->UpdateCamera();
    EXPECT_NEAR(player->rotation.y, 1.5707963f, 1e-5f);
    EXPECT_NEAR(player->cameraMatrix.m[2][0], 1.0f, 1e-5f);
    EXPECT_EQ(player->cameraMatrix.Translation(), Vector3(3, 0, 4));
    EXPECT_EQ(player->cameraComponent->GetCameraMatrix(), Matrix::Translation(0, 3, -7) * player->cameraMatrix);
}

TEST_F(PlayerTest, WalkingAcceleratesToTheCapAndSlowsDown)
{
    auto player = AddPlayer();
    auto input = Script(*player);
    StepFrames(10);
    ASSERT_TRUE(player->isGround);

    // The first frame with input only enters the walk state; walking starts the frame after.
    input->SetMove(0.0f, 1.0f);
    StepFrames(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<Player::ActionWalk>(player->action));
    EXPECT_EQ(player->moveVelocity.Length(), 0.0f);
    float previous = 0.0f;
    for (int frame = 1; frame <= 15; ++frame) {
        StepFrames(1);
        const float expected = std::min(0.02f * static_cast<float>(frame), 0.2f);
        EXPECT_NEAR(player->moveVelocity.Length(), expected, 1e-5f) << "frame " << frame;
        EXPECT_NEAR(player->moveVelocity.x, 0.0f, 1e-6f);
        EXPECT_GE(player->moveVelocity.z, previous);
        previous = player->moveVelocity.z;
    }
    EXPECT_TRUE(std::dynamic_pointer_cast<Player::ActionWalk>(player->action));
    EXPECT_NEAR(player->velocity.z, 0.2f, 1e-5f);
    ASSERT_TRUE(player->animator.Animation());
    EXPECT_EQ(player->animator.Animation()->Name, "Walk");

    // Released: back to waiting at once, the speed decays by 0.85 and then snaps to zero.
    const float z = player->nextPosition.z;
    EXPECT_GT(z, 1.0f);
    input->SetMove(0.0f, 0.0f);
    StepFrames(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<Player::ActionWait>(player->action));
    float speed = player->moveVelocity.z;
    EXPECT_NEAR(speed, 0.2f * 0.85f, 1e-5f);
    while (speed > 0.0f) {
        StepFrames(1);
        const float next = player->moveVelocity.z;
        if (next != 0.0f) {
            EXPECT_NEAR(next, speed * 0.85f, 1e-6f);
        } else {
            EXPECT_LT(speed * 0.85f, 0.02f);
        }
        speed = next;
    }
    EXPECT_EQ(player->velocity.z, 0.0f);
}

TEST_F(PlayerTest, JumpRisesAboutFourUnitsAndLands)
{
    auto player = AddPlayer();
    auto input = Script(*player);
    StepFrames(5);
    input->SetButton(0, InputComponent::Press | InputComponent::Hold);
    StepFrames(1);
    input->SetButton(0, InputComponent::Hold);
    EXPECT_TRUE(std::dynamic_pointer_cast<Player::ActionJumnp>(player->action));
    EXPECT_NEAR(player->velocity.y, 0.29f, 1e-6f);
    float top = 0.0f;
    int frames = 0;
    while (!std::dynamic_pointer_cast<Player::ActionWait>(player->action) && frames < 200) {
        StepFrames(1);
        top = std::max(top, player->nextPosition.y);
        ++frames;
    }
    EXPECT_NEAR(top, 4.35f, 1e-3f);
    EXPECT_NEAR(player->nextPosition.y, 0.0f, 1e-4f);

    // Space in the air does nothing.
    input->SetButton(0, 0);
    player->velocity.y = 0.1f;
    player->isGround = false;
    player->action = std::make_shared<Player::ActionWalk>();
    input->SetMove(0, 1);
    input->SetButton(0, InputComponent::Press | InputComponent::Hold);
    player->action->Update(*player);
    EXPECT_TRUE(std::dynamic_pointer_cast<Player::ActionWalk>(player->action));
}

// [SECTION] Shooting and aiming
TEST_F(PlayerTest, ShootsFromTheMuzzleTowardsTheScreenCentreEveryIntervalPlusOneFrames)
{
    auto player = AddPlayer(", \"ShootInterval\": 10");
    auto input = Script(*player);
    StepFrames(3);

    // A wall ahead (its face at z = 12) takes the aim; a hidden enemy in front of it does not.
    AddBlock(WriteBoxModel(folder, "Wall", {{Vector3(0, 10, 13), Vector3(20, 10, 1)}}), Vector3(), Tag::StageObject);
    auto hidden = AddBlock(WriteBoxModel(folder, "Hidden", {{Vector3(0, 0, 0), Vector3(1, 1, 1)}}), Vector3(0, 1.5f, 8),
                           Tag::AttackHit | Tag::Character);
    hidden->isActive = false;
    // Something between the camera and the player is ignored as well.
    AddBlock(WriteBoxModel(folder, "Behind", {{Vector3(0, 0, 0), Vector3(3, 3, 0.2f)}}), Vector3(0, 2.5f, -4),
             Tag::StageObject);

    input->SetButton(1, InputComponent::Press | InputComponent::Hold);
    std::vector<int> shotFrames;
    for (int frame = 0; frame < 30; ++frame) {
        const int32_t countBefore = player->shootCount;
        StepFrames(1);
        input->SetButton(1, InputComponent::Hold);
        if (player->shootCount == 10 && countBefore == 0) {
            shotFrames.push_back(frame);
        }
        if (frame == 0) {
            std::shared_ptr<Bullet> bullet;
            for (const auto& object : Scene().GetObjectList()) {
                if (auto b = std::dynamic_pointer_cast<Bullet>(object)) {
                    bullet = b;
                }
            }
            ASSERT_TRUE(bullet);
            EXPECT_EQ(bullet->owner.lock(), player);
            EXPECT_EQ(bullet->element, player->element);
            // Launched at the muzzle (1 up, 1 ahead), aimed at the wall point under the reticle.
            const Vector3 muzzle = Vector3::Transform(Vector3(0, 1, 1), player->worldMatrix);
            const RayInfo aim = player->AimRay();
            const float t = (12.0f - aim.pos.z) / aim.dir.z;
            const Vector3 wallPoint = aim.pos + aim.dir * t;
            const Vector3 expected = (wallPoint - muzzle).Normalized();
            const Vector4 row2 = bullet->worldMatrix.Row(2);
            EXPECT_NEAR(row2.x, expected.x, 1e-3f);
            EXPECT_NEAR(row2.y, expected.y, 1e-3f);
            EXPECT_NEAR(row2.z, expected.z, 1e-3f);
        }
    }
    EXPECT_EQ(shotFrames, (std::vector<int>{0, 11, 22}));

    // Released: no more shots, and the next press fires at once.
    input->SetButton(1, 0);
    StepFrames(15);
    const int before = CountInScene<Bullet>();
    input->SetButton(1, InputComponent::Press | InputComponent::Hold);
    StepFrames(1);
    EXPECT_EQ(CountInScene<Bullet>(), before + 1);
}

TEST_F(PlayerTest, OnlySleepingEnemiesAndTheirShieldsLetTheAimThrough)
{
    // A wall's face at z = 12 and, in front of it, a block whose face is at z = 7.
    AddBlock(WriteBoxModel(folder, "Wall", {{Vector3(0, 10, 13), Vector3(20, 10, 1)}}), Vector3(), Tag::StageObject);
    const std::string blockModel = WriteBoxModel(folder, "Block", {{Vector3(0, 0, 0), Vector3(1, 1, 1)}});
    struct Case {
        const char* what;
        uint32_t tag;
        bool active;
        float aimedZ;
    };
    const Case cases[] = {
        {"a sleeping enemy", Tag::Character | Tag::AttackHit, false, 12.0f},
        {"a sleeping enemy's shield", Tag::Shield | Tag::AttackHit, false, 12.0f},
        {"an awake enemy", Tag::Character | Tag::AttackHit, true, 7.0f},
        {"a resting lift", Tag::StageObject | Tag::Lift, false, 7.0f},
        {"a moving lift", Tag::StageObject | Tag::Lift, true, 7.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto player = AddPlayer();
        auto input = Script(*player);
        StepFrames(3);
        auto block = AddBlock(blockModel, Vector3(0, 1.5f, 8), c.tag);
        block->isActive = c.active;
        block->collisionCenter = Vector3(0, 1.5f, 8);

        input->SetButton(1, InputComponent::Press | InputComponent::Hold);
        StepFrames(1);
        std::shared_ptr<Bullet> bullet;
        for (const auto& object : Scene().GetObjectList()) {
            if (auto b = std::dynamic_pointer_cast<Bullet>(object)) {
                bullet = b;
            }
        }
        ASSERT_TRUE(bullet);
        const Vector3 muzzle = Vector3::Transform(Vector3(0, 1, 1), player->worldMatrix);
        const RayInfo aim = player->AimRay();
        const Vector3 aimed = aim.pos + aim.dir * ((c.aimedZ - aim.pos.z) / aim.dir.z);
        const Vector3 expected = (aimed - muzzle).Normalized();
        const Vector4 row2 = bullet->worldMatrix.Row(2);
        EXPECT_NEAR(row2.x, expected.x, 1e-3f);
        EXPECT_NEAR(row2.y, expected.y, 1e-3f);
        EXPECT_NEAR(row2.z, expected.z, 1e-3f);

        player->isAlive = false;
        block->isAlive = false;
        bullet->isAlive = false;
        StepFrames(1);
    }
}

// [SECTION] Thruster sparks
TEST_F(PlayerTest, AModelWithoutThrusterWalksWithoutSparks)
{
    const std::string model = WriteBoxModel(folder, "Plain", {{Vector3(0, 1, 0), Vector3(0.4f, 1, 0.4f), "Body"}});
    auto player = AddPlayer(", \"ModelFileName\": \"" + model + "\"");
    auto input = Script(*player);
    StepFrames(3);
    const size_t objects = Scene().GetObjectList().size();
    input->SetMove(1, 0);
    StepFrames(5);
    EXPECT_TRUE(std::dynamic_pointer_cast<Player::ActionWalk>(player->action));
    EXPECT_EQ(Scene().GetObjectList().size(), objects);
    EXPECT_GT(player->nextPosition.x, 0.1f);

    // With the real model the sparks come out while walking.
    auto real = AddPlayer(", \"Pos\": [10, 0, 0]");
    auto realInput = Script(*real);
    StepFrames(3);
    realInput->SetMove(1, 0);
    const size_t withReal = Scene().GetObjectList().size();
    StepFrames(2);
    EXPECT_GT(Scene().GetObjectList().size(), withReal);
}
