// The third boss (the sword knight) against a stand-in player: the shield on its left arm
// and a fresh one with every element change, the guarded advance that ends in a slash, the
// sword fan, and the ground markers with their wind-up.
#include <algorithm>
#include <cmath>
#include <vector>

#include "BossTestSupport.h"
#include "framework/graphics/RyModel.h"
#include "framework/math/MathConstants.h"
#include "framework/platform/RyRandom.h"
#include "game/bosses/Boss3rd.h"
#include "game/bullets/SwordBullet.h"
#include "game/core/ModelComponent.h"
#include "game/core/ResourceFactory.h"
#include "game/effects/GroundEffect.h"
#include "game/effects/Shield.h"
#include "tests/support/FloorModel.h"

namespace {

// Fixture for the third boss. It loads one whose wait never draws an attack on its own, and offers
// helpers to force a chosen attack, read a model node's transform and list the shields still
// alive.
class Boss3rdTest : public BossTest {
protected:
    // Adds the player first and then loads the boss with ShootInterval 100000, so within any
    // test's span the wait never picks an attack by itself. invinciblePlayer is passed through to
    // AddPlayer.
    std::shared_ptr<Boss3rd> LoadBoss3rd(const Vector3& playerPosition, int playerElement = Element::Dark,
                                         bool invinciblePlayer = true)
    {
        player = AddPlayer(playerPosition, playerElement, invinciblePlayer);
        nlohmann::json entry = BossEntry(kBoss3rdLight, kBoss3rdDark);
        entry["ShootInterval"] = 100000;
        return LoadBoss<Boss3rd>(entry);
    }

    // Awake, facing the player 14 units away, past its appearance.
    std::shared_ptr<Boss3rd> AwakeBoss(int playerElement = Element::Dark, bool invinciblePlayer = true)
    {
        auto boss = LoadBoss3rd(Vector3(0, 0, 190), playerElement, invinciblePlayer);
        // Forty frames are enough to wake and to finish the appearance.
        Step(40);
        EXPECT_TRUE(boss->isActive);
        return boss;
    }

    // Seeds the generator so that ChooseAttack's draw among the three attacks lands on the given
    // one: 0 is the advance, 1 the sword fan and 2 the markers, as the tests below use them. It
    // then calls ChooseAttack as the wait state would.
    static void Choose(Boss3rd& boss, int attack)
    {
        RySrand(SeedForDraw(3, attack, 0));
        boss.ChooseAttack();
    }

    // Returns the named node's current transform in model space. A missing node records a failure
    // and returns a default-built Matrix, so the test carries on.
    static Matrix NodeMatrix(const Boss3rd& boss, const std::string& name)
    {
        for (const RyModelNode& node : boss.modelComponent->GetNodes()) {
            if (node.Name == name) {
                return node.Transform;
            }
        }
        ADD_FAILURE() << "no node " << name;
        return Matrix();
    }

    // Only shields with isAlive still set: one marked dead stays in the object list until the next
    // update removes it.
    static std::vector<std::shared_ptr<Shield>> LiveShields()
    {
        std::vector<std::shared_ptr<Shield>> live;
        for (const auto& shield : ObjectsOf<Shield>()) {
            if (shield->isAlive) {
                live.push_back(shield);
            }
        }
        return live;
    }

    // Set by LoadBoss3rd; tests reset it to drop the player from the scene.
    std::shared_ptr<PlayerStandIn> player;
};

// The shield is spawned at load from kLightShieldJson for a Light boss and takes its tag and HP
// from that file. It sleeps and wakes with the boss and follows the LeftArm node, scaled by 3,
// every frame without pushing the boss.
TEST_F(Boss3rdTest, CarriesItsShieldOnTheLeftArmAndIsNotPushedByIt)
{
    auto boss = LoadBoss3rd(Vector3(0, 0, 150));  // too far to wake it
    EXPECT_EQ("None", PlayingAnimation(*boss));
    auto shields = LiveShields();
    ASSERT_EQ(1u, shields.size());
    const auto shield = shields[0];
    // Read from the same file the boss uses, so the checks follow the data and not fixed numbers.
    const Json file = ResourceFactory::GetInstance().GetJson(Boss3rd::kLightShieldJson);
    EXPECT_EQ(shield, boss->shield.lock());
    EXPECT_EQ(boss, shield->owner.lock());
    EXPECT_EQ(static_cast<uint32_t>(file["Tag"].IntValue()), shield->tag);
    EXPECT_EQ(file["HP"].IntValue(), shield->hp);
    EXPECT_EQ(Element::Light, shield->element);
    EXPECT_NE(nullptr, shield->modelComponent->GetModel());
    EXPECT_FALSE(shield->isActive);
    // At load the shield sits on the arm's pose without the scale by 3 that its later updates
    // apply.
    ExpectMatrixNear(NodeMatrix(*boss, "LeftArm") * boss->worldMatrix, shield->worldMatrix);

    Step(5);
    EXPECT_FALSE(shield->isActive) << "it sleeps with its boss";
    // Stepping into reach wakes boss and shield within the same frame.
    player->MoveTo(Vector3(0, 0, 190));
    Step(1);
    EXPECT_TRUE(boss->isActive);
    EXPECT_TRUE(shield->isActive);

    // Three times the model's size on the arm's pose, every frame; the boss, overlapping it,
    // stays where it stands.
    const Vector3 feet = boss->worldMatrix.Translation();
    bool overlapped = false;
    for (int frame = 0; frame < 30; ++frame) {
        Step(1);
        ExpectMatrixNear(Matrix::Scale(3.0f) * NodeMatrix(*boss, "LeftArm") * boss->worldMatrix, shield->worldMatrix,
                         1e-3f);
        // The boss's collision sphere is tested against the shield mesh each frame. At least one
        // overlap is required, or the final position check would prove nothing.
        SphereInfo body;
        body.center = boss->collisionCenter;
        body.radius = boss->radius;
        BumpResult bump;
        overlapped = overlapped || shield->HitCheckBySphereToMesh(body, bump);
    }
    EXPECT_TRUE(overlapped) << "the test needs the shield inside the boss's sphere";
    // The feet stay put within 1e-3, so the shield's mesh does not push its own owner.
    ExpectVectorNear(feet, boss->worldMatrix.Translation(), 1e-3f);
}

// ChangeElement kills the old shield and spawns one from the new element's file, even when the
// flash holds the element back. A shield broken by hits is not replaced until the next call.
TEST_F(Boss3rdTest, EveryElementChangeCallBringsAFreshShield)
{
    auto boss = AwakeBoss();
    auto first = boss->shield.lock();
    ASSERT_NE(nullptr, first);
    // Damaged first, so the new shield's full HP shows it is a fresh object and not the old one
    // carried over.
    first->Damage(1);

    boss->ChangeElement();
    EXPECT_EQ(Element::Dark, boss->element);
    EXPECT_FALSE(first->isAlive);
    // The cast both checks the type and gives access to Shield's own fields.
    auto second = std::dynamic_pointer_cast<Shield>(boss->shield.lock());
    ASSERT_NE(nullptr, second);
    EXPECT_NE(first, second);
    const Json darkFile = ResourceFactory::GetInstance().GetJson(Boss3rd::kDarkShieldJson);
    EXPECT_EQ(Element::Dark, second->element);
    EXPECT_EQ(darkFile["HP"].IntValue(), second->hp);
    EXPECT_EQ(boss, second->owner.lock());
    // The dead shield leaves the scene on the next update, and the new one wakes at once because
    // its boss is already awake.
    Step(1);
    EXPECT_FALSE(InScene(first.get()));
    EXPECT_TRUE(second->isActive) << "woken with the boss in the next frame";

    // During the hit flash the element stays, but the shield is renewed all the same.
    second->Damage(1);
    // The boss's own hit starts the flash, during which ChangeElement keeps the element as it is.
    boss->Damage(1);
    boss->ChangeElement();
    EXPECT_EQ(Element::Dark, boss->element);
    auto third = std::dynamic_pointer_cast<Shield>(boss->shield.lock());
    ASSERT_NE(nullptr, third);
    EXPECT_NE(second, third);
    EXPECT_FALSE(second->isAlive);
    EXPECT_EQ(darkFile["HP"].IntValue(), third->hp);
    EXPECT_EQ(Element::Dark, third->element);

    // A broken shield dissolves and is not replaced until the next change.
    for (int hit = 0; hit < 10; ++hit) {
        third->Damage(1);
    }
    ASSERT_TRUE(third->broken);
    // The local reference is dropped so the boss's weak pointer can expire once the scene lets the
    // shield go.
    third.reset();
    // 200 frames let the broken shield dissolve and leave, and nothing replaces it meanwhile.
    Step(200);
    EXPECT_EQ(nullptr, boss->shield.lock());
    EXPECT_TRUE(LiveShields().empty());
    // The next change, now to Light, spawns exactly one new shield of that element.
    boss->ChangeElement();
    ASSERT_EQ(1u, LiveShields().size());
    EXPECT_EQ(Element::Light, LiveShields()[0]->element);
}

// The advance starts once the guard is up and moves 0.15 per frame until the player is within
// HormingMin. GuardEnd and the melee action's AttackReady then lead into a slash that stands still
// and strikes with the hilt.
TEST_F(Boss3rdTest, GuardedAdvanceEndsInASlashWithATrail)
{
    auto boss = LoadBoss3rd(Vector3(0, 0, 184));  // 20 in front of it
    Step(40);
    ASSERT_TRUE(boss->isActive);
    // Clip lengths in frames, read from the loaded model, so the expected counts follow the model
    // data.
    const int guard = AnimationFrames(*boss, "Guard");
    const int guardEnd = AnimationFrames(*boss, "GuardEnd");
    const int ready = AnimationFrames(*boss, "AttackReady");
    const int slash = AnimationFrames(*boss, "Attack");
    const int end = AnimationFrames(*boss, "AttackEnd");

    Choose(*boss, 0);
    ASSERT_NE(nullptr, dynamic_cast<Boss3rd::ActionMove*>(boss->action.get()));
    EXPECT_EQ("Guard", PlayingAnimation(*boss));
    EXPECT_EQ(Boss3rd::kPhaseReady, boss->attackPhase);
    const Vector3 start = boss->worldMatrix.Translation();
    // The guard clip plays in full plus one frame, because the attack was chosen between frames.
    EXPECT_EQ(guard + 1, StepUntil([&] { return boss->attackPhase == Boss3rd::kPhaseAttack; }, 1000));
    ExpectVectorNear(start, boss->worldMatrix.Translation(), 0.16f);  // at most the first step

    // It advances at "Speed" until it is within HormingMin (6) of the player.
    const int advance = StepUntil([&] { return boss->attackPhase == Boss3rd::kPhaseEnd; }, 1000);
    EXPECT_NEAR(94, advance, 1);  // (20 - 6) / 0.15 steps, rounded up
    // The last step may overshoot HormingMin by at most one 0.15 step, hence the bounds 6 and
    // 5.84.
    const float distance = Vector3::Distance(boss->worldMatrix.Translation(), player->worldMatrix.Translation());
    EXPECT_LE(distance, 6.0f);
    EXPECT_GT(distance, 6.0f - 0.16f);
    EXPECT_EQ("GuardEnd", PlayingAnimation(*boss));

    // GuardEnd plays out before the melee action takes over with AttackReady.
    EXPECT_EQ(
        guardEnd,
        StepUntil([&] { return dynamic_cast<Boss3rd::ActionMeleeAttack*>(boss->action.get()) != nullptr; }, 1000));
    EXPECT_EQ("AttackReady", PlayingAnimation(*boss));
    EXPECT_EQ(ready, StepUntil([&] { return boss->attackPhase == Boss3rd::kPhaseAttack; }, 1000));
    EXPECT_EQ("Attack", PlayingAnimation(*boss));

    // The slash: standing still, the trail from hilt to tip growing, the hilt striking (the
    // player steps in, 3 in front of the boss).
    const Vector3 feet = boss->worldMatrix.Translation();
    const Vector3 forward(boss->worldMatrix(2, 0), 0.0f, boss->worldMatrix(2, 2));
    player->MoveTo(feet + forward.Normalized() * 3.0f);
    int frames = 0;
    while (boss->attackPhase == Boss3rd::kPhaseAttack && frames < 1000) {
        Step(1);
        ++frames;
        if (boss->attackPhase == Boss3rd::kPhaseAttack) {
            ASSERT_FALSE(boss->swordTrail.Points().empty());
            EXPECT_LE(boss->swordTrail.Points().size(), Boss3rd::kTrailPoints);
            const auto& points = boss->swordTrail.Points();
            // The first trail entry's position lies 5 units along the second entry's local z axis.
            ExpectVectorNear(Vector3::Transform(Vector3(0, 0, 5), points[1]), points[0].Translation(), 1e-3f);
        }
    }
    // The slash lasts exactly its clip; the trail is emptied when it ends.
    EXPECT_EQ(slash, frames);
    ExpectVectorNear(feet, boss->worldMatrix.Translation(), 1e-3f);
    EXPECT_GT(player->hits, 0);
    EXPECT_EQ("AttackEnd", PlayingAnimation(*boss));
    EXPECT_TRUE(boss->swordTrail.Points().empty());

    EXPECT_EQ(end, StepUntil([&] { return boss->attackPhase == Boss3rd::kPhaseNone; }, 1000));
    EXPECT_NE(nullptr, dynamic_cast<Boss3rd::ActionWait*>(boss->action.get()));
    // No clip plays in the wait until the next attack is chosen.
    EXPECT_EQ("", PlayingAnimation(*boss));
}

// A 20-unit floor model, turned 90 degrees about X and placed at z 200, stands between boss and
// player. The advance never gets within HormingMin, so it stops after kAdvanceFrames.
TEST_F(Boss3rdTest, AnAdvanceBlockedByAWallEndsAfterItsTimeLimit)
{
    // A wall across the way, 4 in front of the boss: the player is out of reach behind it.
    support::ScratchFolder folder;
    auto wall = std::make_shared<GameObject>();
    wall->tag = Tag::StageObject;
    wall->modelComponent->SetModel(
        ResourceFactory::GetInstance().GetModel(support::WriteFloorModel(folder, "wall", 20.0f)));
    wall->worldMatrix = Matrix::RotationX(90.0f * kDegToRad) * Matrix::Translation(0, 0, 200);
    Scene().AddObject(wall);
    auto boss = LoadBoss3rd(Vector3(0, 0, 184));
    Step(40);
    ASSERT_TRUE(boss->isActive);

    Choose(*boss, 0);
    ASSERT_GT(StepUntil([&] { return boss->attackPhase == Boss3rd::kPhaseAttack; }, 1000), 0);
    EXPECT_EQ(Boss3rd::kAdvanceFrames, StepUntil([&] { return boss->attackPhase == Boss3rd::kPhaseEnd; }, 1000));
    EXPECT_GT(boss->worldMatrix.Translation().z, 200.0f) << "held by the wall";
    EXPECT_EQ("GuardEnd", PlayingAnimation(*boss));
    // Even a blocked advance goes on to the melee action after GuardEnd.
    EXPECT_GT(StepUntil([&] { return dynamic_cast<Boss3rd::ActionMeleeAttack*>(boss->action.get()) != nullptr; }, 1000),
              0);
}

// With no target the advance ends on its first frame after the guard. guard + 2 is the frame
// between the choice and the first pose, the guard clip, and that one frame; the boss never moves.
TEST_F(Boss3rdTest, WithoutATargetTheAdvanceEndsAsSoonAsTheGuardIsUp)
{
    auto boss = AwakeBoss();
    // Marking it dead and dropping the pointer lets the next step remove it, so the boss's target
    // expires.
    player->isAlive = false;
    player.reset();
    Step(1);
    const int guard = AnimationFrames(*boss, "Guard");
    Choose(*boss, 0);
    const Vector3 start = boss->worldMatrix.Translation();
    EXPECT_EQ(guard + 2, StepUntil([&] { return boss->attackPhase == Boss3rd::kPhaseEnd; }, 1000));
    ExpectVectorNear(start, boss->worldMatrix.Translation(), 1e-3f);
}

// Attack 1 spawns four swords after AttackReady, in slots 0, 1, 3 and 4 of five, each offset and
// turned by its slot index. Over 320 frames they hit the player but never the boss or its shield.
TEST_F(Boss3rdTest, SwordFanHoversBesideTheBossAndNeverHitsItsOwnShield)
{
    // The player can be hit here, so that the swords have a target.
    auto boss = AwakeBoss(Element::Dark, false);
    const int ready = AnimationFrames(*boss, "AttackReady");
    Choose(*boss, 1);
    EXPECT_EQ(Boss3rd::kPhaseAttack, boss->attackPhase);
    EXPECT_EQ("AttackReady", PlayingAnimation(*boss));
    EXPECT_EQ(ready + 1, StepUntil([&] { return !ObjectsOf<SwordBullet>().empty(); }, 1000));
    EXPECT_EQ("ShootEnd", PlayingAnimation(*boss));
    EXPECT_NE(nullptr, dynamic_cast<Boss3rd::ActionWait*>(boss->action.get()));

    const auto swords = ObjectsOf<SwordBullet>();
    ASSERT_EQ(4u, swords.size());
    // Slot i sits at x = 2i - 4 (-4, -2, 2, 4) and is turned 60 - 30i degrees about Z (60, 30,
    // -30, -60). The centre slot 2 has no sword.
    const int slots[] = {0, 1, 3, 4};
    for (size_t k = 0; k < swords.size(); ++k) {
        const int i = slots[k];
        SCOPED_TRACE(i);
        EXPECT_EQ(boss, swords[k]->owner.lock());
        // The swords carry the boss's element, Light here.
        EXPECT_EQ(Element::Light, swords[k]->element);
        ExpectVectorNear(Vector3(static_cast<float>(2 * i - 4), 1.0f, -2.0f), swords[k]->offset);
        ExpectMatrixNear(Matrix::RotationX(-90.0f * kDegToRad) *
                             Matrix::RotationZ(static_cast<float>(60 - 30 * i) * kDegToRad),
                         swords[k]->localMatrix);
        // Placed by its first update beside the boss, bobbing by at most 0.2.
        const Vector3 slot = Vector3::Transform(swords[k]->offset, boss->worldMatrix);
        const Vector3 at = swords[k]->worldMatrix.Translation();
        EXPECT_NEAR(slot.x, at.x, 1e-3f);
        EXPECT_NEAR(slot.z, at.z, 1e-3f);
        // Only the height may differ, by the bob of at most 0.2.
        EXPECT_NEAR(slot.y, at.y, 0.2f + 1e-3f);
    }

    // The whole flight: the swords go for the player and leave the boss and its shield alone.
    const auto shield = std::dynamic_pointer_cast<Shield>(boss->shield.lock());
    ASSERT_NE(nullptr, shield);
    // Both HPs are saved to show the whole flight leaves them unchanged.
    const int shieldHp = shield->hp;
    const int bossHp = boss->hp;
    // 320 frames are enough for every sword to end its flight.
    Step(320);
    EXPECT_TRUE(ObjectsOf<SwordBullet>().empty());
    EXPECT_EQ(shieldHp, shield->hp);
    EXPECT_FALSE(shield->broken);
    EXPECT_EQ(bossHp, boss->hp);
    EXPECT_GT(player->hits, 0);
}

// Attack 2 repeats AttackReady and a marker three times, each marker at the player's feet. The
// first comes one frame after its clip because the attack starts between frames; the next two each
// follow ShootEnd plus AttackReady.
TEST_F(Boss3rdTest, AoeAttackWindsUpBeforeEachOfItsThreeMarkers)
{
    auto boss = AwakeBoss();
    const int windUp = AnimationFrames(*boss, "AttackReady");
    const int recovery = AnimationFrames(*boss, "ShootEnd");
    Choose(*boss, 2);
    ASSERT_NE(nullptr, dynamic_cast<Boss3rd::ActionAoeAttack*>(boss->action.get()));

    // Markers can leave the scene before the attack ends, so each one seen is kept and counted
    // once.
    std::vector<std::shared_ptr<GroundEffect>> placed;
    auto markers = [&] {
        for (const auto& marker : ObjectsOf<GroundEffect>()) {
            if (std::find(placed.begin(), placed.end(), marker) == placed.end()) {
                placed.push_back(marker);
            }
        }
        return placed.size();
    };
    EXPECT_EQ(windUp + 1, StepUntil([&] { return markers() == 1; }, 1000));
    EXPECT_EQ(recovery + windUp, StepUntil([&] { return markers() == 2; }, 1000));
    EXPECT_EQ("ShootEnd", PlayingAnimation(*boss));
    EXPECT_EQ(recovery + windUp, StepUntil([&] { return markers() == 3; }, 1000));
    EXPECT_EQ(recovery,
              StepUntil([&] { return dynamic_cast<Boss3rd::ActionWait*>(boss->action.get()) != nullptr; }, 1000));
    // The player never moved from z 190, so all three markers sit there.
    for (const auto& marker : placed) {
        EXPECT_EQ(boss, marker->owner.lock());
        ExpectVectorNear(Vector3(0, 0, 190), marker->worldMatrix.Translation());
    }
}

}  // namespace
