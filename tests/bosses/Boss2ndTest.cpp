#include <cmath>
#include <vector>

#include "BossTestSupport.h"
#include "framework/graphics/RyModel.h"
#include "framework/math/MathConstants.h"
#include "game/bosses/Boss2nd.h"
#include "game/core/ModelComponent.h"
#include "game/core/ResourceFactory.h"
#include "game/bullets/Bullet.h"
#include "game/effects/AnimationEffect.h"
#include "game/effects/GroundEffect.h"

namespace {

class Boss2ndTest : public BossTest {
protected:
    std::shared_ptr<Boss2nd> AwakeBoss(const std::string& lightModel = kBoss2ndLight,
                                       const std::string& darkModel = kBoss2ndDark)
    {
        player = AddPlayer(Vector3(0, 0, 190), Element::Light);
        nlohmann::json entry = BossEntry(lightModel, darkModel);
        entry["ShootInterval"] = 100000;
        entry["SpinSpeed"] = 3;
        entry["BurstWait"] = 9;
        entry["AoeWait"] = 40;
        auto boss = LoadBoss<Boss2nd>(entry);
        if (lightModel == kBoss2ndLight) {
            EXPECT_EQ("None", PlayingAnimation(*boss));
        }
        Step(40);
        EXPECT_TRUE(boss->isActive);
        return boss;
    }

    // Plain bullets only (not the falling area bullets), in the order they were fired.
    static std::vector<std::shared_ptr<Bullet>> ArmBullets()
    {
        std::vector<std::shared_ptr<Bullet>> found;
        for (const auto& bullet : ObjectsOf<Bullet>()) {
            if (typeid(*bullet) == typeid(Bullet)) {
                found.push_back(bullet);
            }
        }
        return found;
    }

    static size_t EffectsOfBaseClass()
    {
        size_t count = 0;
        for (const auto& effect : ObjectsOf<AnimationEffect>()) {
            count += typeid(*effect) == typeid(AnimationEffect) ? 1 : 0;
        }
        return count;
    }

    std::shared_ptr<PlayerStandIn> player;
};

TEST_F(Boss2ndTest, SpinAttackTurnsOnceFiringVolleysAndDroppingMarkers)
{
    auto boss = AwakeBoss();
    const int windUp = AnimationFrames(*boss, "SpinReady");
    const size_t flashes = EffectsOfBaseClass();
    boss->shootCount = 0;
    Step(1);
    ASSERT_NE(nullptr, dynamic_cast<Boss2nd::ActionSpinShoot*>(boss->action.get()));
    EXPECT_EQ(Boss2nd::kStateReady, boss->attackState);
    EXPECT_EQ("SpinReady", PlayingAnimation(*boss));
    EXPECT_EQ(flashes, EffectsOfBaseClass());  // no gather flash before this attack
    EXPECT_TRUE(ArmBullets().empty());

    EXPECT_EQ(windUp, StepUntil([&] { return boss->attackState == Boss2nd::kStateSpin; }, 1000));
    EXPECT_TRUE(ArmBullets().empty());
    boss->elementTimer = 0;  // an element change must wait for the end of the attack
    const float startAngle = boss->rotation.y;

    // 120 frames at 3 degrees; a volley at once and then every 10 frames; a marker at once
    // and then every 41 frames.
    std::vector<int> volleyFrames;
    std::vector<int> markerFrames;
    int frames = 0;
    while (boss->attackState != Boss2nd::kStateNone && frames < 1000) {
        const size_t bullets = ArmBullets().size();
        const size_t markers = ObjectsOf<GroundEffect>().size();
        Step(1);
        ++frames;
        if (ArmBullets().size() != bullets) {
            EXPECT_EQ(bullets + 4, ArmBullets().size());
            volleyFrames.push_back(frames);
        }
        if (ObjectsOf<GroundEffect>().size() != markers) {
            markerFrames.push_back(frames);
        }
    }
    EXPECT_EQ(120, frames);
    EXPECT_NEAR(2.0f * kPi, boss->rotation.y - startAngle, 1e-3f);
    EXPECT_EQ((std::vector<int>{1, 11, 21, 31, 41, 51, 61, 71, 81, 91, 101, 111}), volleyFrames);
    EXPECT_EQ((std::vector<int>{1, 42, 83}), markerFrames);
    const auto bullets = ArmBullets();
    ASSERT_EQ(48u, bullets.size());
    for (size_t i = 0; i < bullets.size(); ++i) {
        EXPECT_EQ(i % 2 == 0 ? Element::Light : Element::Dark, bullets[i]->element) << "bullet " << i;
        EXPECT_EQ(boss, bullets[i]->owner.lock());
    }
    for (const auto& marker : ObjectsOf<GroundEffect>()) {
        EXPECT_EQ(boss, marker->owner.lock());
        ExpectVectorNear(Vector3(0, 0, 190), marker->worldMatrix.Translation());
    }

    EXPECT_EQ("SpinEnd", PlayingAnimation(*boss));
    EXPECT_NE(nullptr, dynamic_cast<Boss2nd::ActionWait*>(boss->action.get()));
    EXPECT_EQ(Element::Light, boss->element);
    Step(1);  // back in the wait, the element may change
    EXPECT_EQ(Element::Dark, boss->element);

    // The timers run on across spins: the next spin fires its first volley at once.
    boss->shootCount = 0;
    Step(1);
    StepUntil([&] { return boss->attackState == Boss2nd::kStateSpin; }, 1000);
    Step(1);
    size_t fresh = 0;  // fired this frame: one update into the life their file gives
    for (const auto& bullet : ArmBullets()) {
        const Json file = ResourceFactory::GetInstance().GetJson(Bullet::JsonPath(bullet->element));
        fresh += bullet->lifeSpan == file["LifeSpan"].IntValue() - 1 ? 1 : 0;
    }
    EXPECT_EQ(4u, fresh);
}

TEST_F(Boss2ndTest, VolleysLeaveThreeUnitsDownEachArmAndFlyOutwards)
{
    auto boss = AwakeBoss();
    boss->shootCount = 0;
    StepUntil([&] { return boss->attackState == Boss2nd::kStateSpin; }, 1000);
    // The volley uses the pose and the matrix the boss has when its next frame starts.
    const Matrix world = boss->worldMatrix;
    std::vector<Matrix> arms;
    for (const char* name : Boss2nd::kArmNodes) {
        bool found = false;
        for (const RyModelNode& node : boss->modelComponent->GetNodes()) {
            if (node.Name == name) {
                arms.push_back(node.Transform * world);
                found = true;
            }
        }
        ASSERT_TRUE(found) << name;
    }
    Step(1);
    const auto bullets = ArmBullets();
    ASSERT_EQ(4u, bullets.size());
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(Boss2nd::kArmNodes[i]);
        ExpectVectorNear(Vector3::Transform(Vector3(0, -3, 0), arms[i]), bullets[i]->prevPosition, 1e-3f);
        const Vector3 flight = Vector3::TransformNormal(Vector3(0, -1, 0), arms[i]).Normalized();
        const Vector3 row2 =
            Vector3(bullets[i]->worldMatrix(2, 0), bullets[i]->worldMatrix(2, 1), bullets[i]->worldMatrix(2, 2));
        ExpectVectorNear(flight, row2.Normalized(), 1e-3f);
        // The arms point level and away from the body.
        EXPECT_NEAR(0.0f, flight.y, 0.05f);
        const Vector3 out = bullets[i]->prevPosition - world.Translation();
        EXPECT_GT(flight.x * out.x + flight.z * out.z, 0.0f);
    }
}

TEST_F(Boss2ndTest, ArmsMissingFromTheModelFireFromTheOrigin)
{
    // The first boss's model has none of the four arms (nor the spin animations).
    auto boss = AwakeBoss(kBoss1stLight, kBoss1stDark);
    ground->tag = 0;  // a bullet at the origin would end at once in the floor
    boss->shootCount = 0;
    Step(3);  // wait, wind-up over at once, first spinning frame
    const auto bullets = ArmBullets();
    ASSERT_EQ(4u, bullets.size());
    for (const auto& bullet : bullets) {
        ExpectVectorNear(Vector3(0, 0, 0), bullet->prevPosition);
        ExpectVectorNear(Vector3(0, 0, bullet->speed), bullet->worldMatrix.Translation());
    }
}

TEST_F(Boss2ndTest, WithoutATargetTheMarkerTimerWaitsAtZero)
{
    auto boss = AwakeBoss();
    player->isAlive = false;
    player.reset();
    Step(1);
    ASSERT_EQ(nullptr, boss->target.lock());
    boss->shootCount = 0;
    StepUntil([&] { return boss->attackState == Boss2nd::kStateSpin; }, 1000);
    Step(60);
    EXPECT_EQ(Boss2nd::kStateSpin, boss->attackState);
    EXPECT_TRUE(ObjectsOf<GroundEffect>().empty());
    EXPECT_EQ(0, boss->aoeTimer);
    EXPECT_FALSE(ArmBullets().empty());  // the arms fire all the same
}

}  // namespace
