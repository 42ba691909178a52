/*
 * Tests the sword bullet through its life: appearing with a sparkle, hovering beside its owner, a
 * straight flight, homing on a target and bursting at the end, along with single hits, piercing,
 * shields, stage geometry, lost owners and target choice. Launch sets a sword up the way a
 * launcher does and adds it to the scene. Flying starts from Launch and skips the hover by
 * clearing isFirstUpdate, placing the sword at a point facing +Z and setting prevPosition to that
 * point. Row and ExpectOrthonormal read world-matrix rows to check that every turn stays a pure
 * rotation.
 */
#include <cmath>
#include <memory>
#include <string>

#include "BulletTestSupport.h"
#include "framework/math/MathConstants.h"
#include "game/bullets/SwordBullet.h"
#include "game/core/ModelComponent.h"
#include "game/core/ResourceFactory.h"
#include "game/effects/Particle.h"
#include "game/effects/TwistEffect.h"

namespace {

class SwordBulletTest : public SceneFixture {
protected:
    // A sword as a launcher sets it up: Deserialize, owner, localMatrix, offset, element.
    std::shared_ptr<SwordBullet> Launch(const std::shared_ptr<GameObject>& owner, int life, int element = 0)
    {
        auto sword = std::make_shared<SwordBullet>();
        // Speed 0.15 is the straight-flight step and HormingSpeed 0.5 the homing step, as the
        // per-update distances in the phase test show.
        sword->Deserialize(Json::Parse(R"({"Speed": 0.15, "HormingSpeed": 0.5, "Radius": 0.5, "LifeSpan": )" +
                                       std::to_string(life) + R"(, "Element": )" + std::to_string(element) + "}"));
        sword->owner = owner;
        sword->localMatrix = Matrix::RotationX(-90.0f * kDegToRad);  // forward = the owner's up
        // The hover spot in the owner's space: the phase test reads x = 1 and y ≈ 2 beside an
        // unrotated owner at the origin.
        sword->offset = Vector3(1, 2, 0);
        sword->element = element;
        Scene().AddObject(sword);
        return sword;
    }
    // A sword already past its hover, at p heading along +Z.
    std::shared_ptr<SwordBullet> Flying(const std::shared_ptr<GameObject>& owner, const Vector3& p, int life = 100)
    {
        auto sword = Launch(owner, life);
        // Setting prevPosition to p as well makes the next update move on from p, not from where
        // Launch left the sword.
        sword->isFirstUpdate = false;
        sword->SetMatrix(FacingMatrix(p, Vector3(0, 0, 1)));
        sword->prevPosition = p;
        return sword;
    }
    static Vector3 Row(const GameObject& object, int row)
    {
        // Row 0 is the right axis and row 2 the forward axis, which the homing checks compare with
        // the target direction.
        return Vector3(object.worldMatrix(row, 0), object.worldMatrix(row, 1), object.worldMatrix(row, 2));
    }
    static void ExpectOrthonormal(const GameObject& object)
    {
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(Row(object, a).Length(), 1.0f, 1e-5f) << "row " << a;
            for (int b = a + 1; b < 3; ++b) {
                // Each pair of rows must be perpendicular, so the matrix is a rotation with no
                // shear.
                EXPECT_NEAR(Row(object, a).Dot(Row(object, b)), 0.0f, 1e-5f) << "rows " << a << " " << b;
            }
        }
    }
};

}  // namespace

TEST_F(SwordBulletTest, ReadsItsKeysAndTheDataFiles)
{
    SwordBullet sword;
    sword.Deserialize(ResourceFactory::GetInstance().GetJson("Data/Json/SwordBulletLight.json"));
    // The data file gives a life of 300 updates, which the phase test splits into hover, straight
    // flight and homing.
    EXPECT_EQ(sword.lifeSpan, 300);
    EXPECT_FLOAT_EQ(sword.hormingSpeed, 0.5f);
    // The bob phase the sword picks lies within [0, 1].
    EXPECT_GE(sword.bobPhase, 0.0f);
    EXPECT_LE(sword.bobPhase, 1.0f);
    EXPECT_TRUE(sword.modelComponent->GetModel()) << "the sword is its model";
}

TEST_F(SwordBulletTest, HoversThenFliesStraightThenHomesAndBurstsAtTheEnd)
{
    auto owner = AddObject(Vector3(0, 0, 0), Tag::Player | Tag::Character);
    auto far = AddTarget(Vector3(0, 0, 200), Tag::Character | Tag::AttackHit, Element::Dark);
    auto sword = Launch(owner, 300);

    Step();
    // The first update alone spawns five twist effects.
    EXPECT_EQ(ObjectsOf<TwistEffect>().size(), 5u) << "an appearance sparkle, once";
    // Updates 2 to 118 are spent hovering; with the 119th this makes 119 hover updates, so at
    // update 120 the life left is 300 − 120 = 180.
    for (int update = 2; update <= 118; ++update) {
        Step();
    }
    Vector3 p = sword->worldMatrix.Translation();
    EXPECT_FLOAT_EQ(p.x, 1.0f);
    EXPECT_FLOAT_EQ(p.z, 0.0f);
    // The hover height bobs by 0.2 × sin(bobPhase) around the offset's y of 2.
    EXPECT_NEAR(p.y, 2.0f + std::sin(sword->bobPhase) * 0.2f, 1e-5f) << "bobbing beside the owner";
    EXPECT_EQ(ObjectsOf<TwistEffect>().size(), 0u);

    // The owner turns: the hovering sword keeps its place in the owner's space.
    owner->worldMatrix = Matrix::RotationY(90.0f * kDegToRad) * Matrix::Translation(5, 0, 0);
    Step();  // update 119, the last of the hover
    p = sword->worldMatrix.Translation();
    // The offset (1, 2, 0) turned 90° about Y becomes (0, 2, −1), and the owner's translation (5,
    // 0, 0) moves it to x = 5, z = −1.
    EXPECT_NEAR(p.x, 5.0f, 1e-4f);
    EXPECT_NEAR(p.z, -1.0f, 1e-4f);
    EXPECT_TRUE(sword->trail.Points().empty()) << "no trail while hovering";

    Step();  // update 120: life 180, the straight flight begins
    // Straight flight climbs 0.15 per update along the owner's up and starts a trail.
    EXPECT_NEAR(sword->worldMatrix.Translation().y - p.y, 0.15f, 1e-4f);
    EXPECT_NEAR(sword->worldMatrix.Translation().x, 5.0f, 1e-4f);
    EXPECT_EQ(sword->trail.Points().size(), 1u);

    for (int update = 121; update <= 180; ++update) {
        const float y = sword->worldMatrix.Translation().y;
        Step();
        ASSERT_NEAR(sword->worldMatrix.Translation().y - y, 0.15f, 1e-4f) << "update " << update;
        // The trail gains one point per update and never holds more than 20.
        ASSERT_LE(sword->trail.Points().size(), 20u);
    }
    EXPECT_EQ(sword->trail.Points().size(), 20u);

    // Updates 181 to 299 home at 0.5 per update.
    for (int update = 181; update <= 299; ++update) {
        const Vector3 before = sword->worldMatrix.Translation();
        Step();
        ASSERT_NEAR(Vector3::Distance(before, sword->worldMatrix.Translation()), 0.5f, 1e-4f) << "update " << update;
    }
    // The target 200 away is chosen but never reached, so no damage is done.
    EXPECT_EQ(sword->target.lock(), std::static_pointer_cast<GameObject>(far));
    ExpectOrthonormal(*sword);
    EXPECT_TRUE(ObjectsOf<Particle>().empty());
    Step();  // update 300
    EXPECT_FALSE(InScene(sword.get()));
    // The end of life removes the sword and leaves three particles.
    EXPECT_EQ(ObjectsOf<Particle>().size(), 3u);
    EXPECT_EQ(far->damageCalls, 0);
}

TEST_F(SwordBulletTest, ASwordOneStepFromAStillTargetLandsOnItAndHits)
{
    auto owner = AddObject(Vector3(0, 0, -10), Tag::Player | Tag::Character);
    // The target is 0.3 ahead with radius 0.1, and the sword steps 0.5, more than the distance to
    // it.
    auto target = AddTarget(Vector3(0, 0, 0.3f), Tag::Character | Tag::AttackHit, Element::Dark);
    target->radius = 0.1f;
    auto sword = Flying(owner, Vector3(0, 0, 0));
    sword->speed = 0.5f;
    Step();
    EXPECT_EQ(target->damageCalls, 1);
    // After its hit the sword can hit nothing more.
    EXPECT_FALSE(sword->canHit);
}

TEST_F(SwordBulletTest, HomingKeepsTheModelUnsheared)
{
    auto owner = AddObject(Vector3(0, 0, -10), Tag::Player | Tag::Character);
    // The targets include points straight above and straight below the sword.
    for (const Vector3& where : {Vector3(10, 5, 10), Vector3(0, 50, 0), Vector3(0, -50, 0)}) {
        SCOPED_TRACE(std::to_string(where.x) + " " + std::to_string(where.y) + " " + std::to_string(where.z));
        Scene().LoadScene("");
        auto target = AddTarget(where, Tag::Character | Tag::AttackHit, Element::Dark);
        auto sword = Flying(owner, Vector3(0, 0, 0));
        Step();
        ExpectOrthonormal(*sword);
        const Vector3 heading = where.Normalized();
        // A single update turns the sword fully onto the target direction and moves it 0.5 along
        // it.
        EXPECT_NEAR(Row(*sword, 2).Dot(heading), 1.0f, 1e-5f);
        EXPECT_NEAR(Vector3::Distance(sword->worldMatrix.Translation(), heading * 0.5f), 0.0f, 1e-4f);
    }
}

TEST_F(SwordBulletTest, HitsOnceThenPiercesAndStopsInAShield)
{
    auto owner = AddObject(Vector3(0, 0, -10), Tag::Player | Tag::Character);
    auto first = AddTarget(Vector3(0, 0, 1.0f), Tag::Character | Tag::AttackHit, Element::Dark);
    auto second = AddTarget(Vector3(0, 0, 3.0f), Tag::Character | Tag::AttackHit, Element::Dark);
    first->radius = 0.2f;
    second->radius = 0.2f;
    auto sword = Flying(owner, Vector3(0, 0, 0), 150);  // the straight phase
    sword->speed = 0.5f;
    // Eight updates at 0.5 carry the sword to z = 4, past both targets.
    Step(8);
    EXPECT_EQ(first->damageCalls, 1);
    EXPECT_EQ(second->damageCalls, 0) << "one hit per sword";
    EXPECT_GT(sword->worldMatrix.Translation().z, 3.5f) << "it flew on through both";

    Scene().LoadScene("");
    // The shield shares the sword's element. The sword stops and goes inactive, but stays in the
    // scene until its next update.
    auto shield = AddTarget(Vector3(0, 0, 0.5f), Tag::Shield | Tag::AttackHit, Element::Light);
    auto stuck = Flying(owner, Vector3(0, 0, 0), 150);
    stuck->speed = 0.5f;
    Step();
    EXPECT_EQ(shield->sameElementCalls, 1);
    EXPECT_FALSE(stuck->isActive);
    EXPECT_TRUE(InScene(stuck.get()));
    Step();
    EXPECT_FALSE(InScene(stuck.get())) << "it dies in its next update";
    EXPECT_EQ(ObjectsOf<Particle>().size(), 3u);
}

TEST_F(SwordBulletTest, ABossSwordIgnoresTheBossSideAndHiddenEnemiesAreNeverChosen)
{
    // This owner has no Player tag, so its sword chooses the player 30 away over the nearer shield
    // and the lift-tagged enemy.
    auto boss = AddObject(Vector3(0, 0, -10), Tag::Character | Tag::AttackHit);
    auto shield = AddTarget(Vector3(0, 0, 1), Tag::Shield | Tag::AttackHit, Element::Dark);
    auto enemy = AddTarget(Vector3(0, 0, 2), Tag::Character | Tag::AttackHit | Tag::Lift, Element::Dark);
    auto player = AddTarget(Vector3(0, 0, 30), Tag::Player | Tag::Character | Tag::AttackHit, Element::Dark);
    auto sword = Flying(boss, Vector3(0, 0, 0));
    sword->AcquireTarget();
    EXPECT_EQ(sword->target.lock(), std::static_pointer_cast<GameObject>(player));

    sword->SetMatrix(Matrix::Translation(0, 0, 1));  // inside the shield, then the enemy
    sword->HitCheck();
    sword->SetMatrix(Matrix::Translation(0, 0, 2));
    sword->HitCheck();
    // A boss sword passing through the boss side's shield and enemy damages neither, and stays
    // active and able to hit.
    EXPECT_EQ(shield->damageCalls, 0);
    EXPECT_EQ(enemy->damageCalls, 0);
    EXPECT_TRUE(sword->isActive);
    EXPECT_TRUE(sword->canHit);

    Scene().LoadScene("");
    auto owner = AddObject(Vector3(0, 0, -10), Tag::Player | Tag::Character);
    auto hidden = AddTarget(Vector3(0, 0, 1), Tag::Character | Tag::AttackHit, Element::Dark);
    // The inactive target at 1 and the dead one at 2 are nearer, yet the target at 20 is chosen.
    hidden->isActive = false;
    auto gone = AddTarget(Vector3(0, 0, 2), Tag::Character | Tag::AttackHit, Element::Dark);
    gone->isAlive = false;
    auto awake = AddTarget(Vector3(0, 0, 20), Tag::Character | Tag::AttackHit, Element::Dark);
    auto playerSword = Flying(owner, Vector3(0, 0, 0));
    playerSword->AcquireTarget();
    EXPECT_EQ(playerSword->target.lock(), std::static_pointer_cast<GameObject>(awake));

    playerSword->SetMatrix(Matrix::Translation(0, 0, 2));  // on the dead one
    playerSword->HitCheck();
    EXPECT_EQ(gone->damageCalls, 0) << "a target already dead is not hit again";
    // No hit happened, so the sword can still hit.
    EXPECT_TRUE(playerSword->canHit);
}

TEST_F(SwordBulletTest, StageGeometryHoldsTheSwordAndALostOwnerEndsIt)
{
    ScratchFolder folder;
    auto ground = std::make_shared<GameObject>();
    ground->Deserialize(
        Json::Parse(R"({"Tag": 4, "ModelFileName": ")" + WriteFloorModel(folder, "Floor", 5.0f) + R"("})"));
    Scene().AddObject(ground);
    auto owner = AddObject(Vector3(0, 5, -10), Tag::Player | Tag::Character);
    auto sword = Flying(owner, Vector3(0, 0.6f, 0), 150);
    // Turned 90° about X, the sword points straight down from 0.6 above the floor.
    sword->SetMatrix(Matrix::RotationX(90.0f * kDegToRad) * Matrix::Translation(0, 0.6f, 0));  // heading down
    Step();
    EXPECT_FALSE(sword->isActive) << "stuck in the ground";
    const Vector3 held = sword->worldMatrix.Translation();
    // Unlike the shield case, a sword stuck in the ground stays in the scene and does not move.
    Step(5);
    EXPECT_EQ(sword->worldMatrix.Translation(), held);
    EXPECT_TRUE(InScene(sword.get()));

    auto orphan = Launch(owner, 300);
    Step();
    // Marking the owner dead and dropping the test's reference lets the scene remove it, so the
    // sword's owner link expires.
    owner->isAlive = false;
    owner.reset();
    Step();  // the owner leaves the list at the end of this one
    const Vector3 hovering = orphan->worldMatrix.Translation();
    Step();
    EXPECT_EQ(orphan->worldMatrix.Translation(), hovering) << "without owner it stands still";
    EXPECT_TRUE(InScene(orphan.get())) << "no movement, no hit test";

    // A sword that is already in flight with an empty owner is removed in its first update.
    auto flying = Flying(std::shared_ptr<GameObject>(), Vector3(0, 3, 0), 150);
    Step();
    EXPECT_FALSE(InScene(flying.get())) << "the hit test ends a sword without owner";
}
