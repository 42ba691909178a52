/*
 * Tests Cannon and SpinCannon turrets by stepping the scene. The turrets are loaded from JSON like
 * scene entries. They wake while a player-tagged object is closer than sixty, count a shot timer
 * down, and add bullets that the tests count and inspect. The player is added before the cannon so
 * the loaded cannon already holds it as target. Each Step advances every object one frame, so a
 * bullet has already flown once when it is first seen. The last test builds turrets through scene
 * files and the object factory.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BulletTestSupport.h"
#include "framework/math/MathConstants.h"
#include "game/bullets/Bullet.h"
#include "game/core/ObjectFactory.h"
#include "game/stage/Cannon.h"
#include "game/stage/SpinCannon.h"

namespace {

class CannonTest : public SceneFixture {
protected:
    // Loaded like a scene entry: the player (if any) must already be in the list.
    template <class T>
    std::shared_ptr<T> Load(const std::string& json)
    {
        auto cannon = std::make_shared<T>();
        cannon->Deserialize(Json::Parse(json));
        Scene().AddObject(cannon);
        return cannon;
    }
    // A new shot shows as a rise in this count after a Step.
    static size_t BulletCount() { return ObjectsOf<Bullet>().size(); }
    static Vector3 Forward(const GameObject& object)
    {
        // Forward is row 2 of the world matrix, the row FacingMatrix fills with its direction.
        return Vector3(object.worldMatrix(2, 0), object.worldMatrix(2, 1), object.worldMatrix(2, 2));
    }
};

}  // namespace

TEST_F(CannonTest, WakesOnlyWhileThePlayerIsCloserThanSixty)
{
    auto player = AddObject(Vector3(0, 0, 0), Tag::Player | Tag::Character);
    auto cannon = Load<Cannon>(R"({"Pos": [0, 0, 0], "IsActive": false})");
    ASSERT_EQ(cannon->target.lock(), player);
    struct Case {
        float distance;
        bool active;
    };
    // The cases sit either side of the threshold: 59.9 wakes and exactly 60 sleeps, so the test is
    // strictly closer than sixty. Distance 0 puts the player on the cannon.
    for (const Case& c : {Case{59.9f, true}, Case{60.0f, false}, Case{60.1f, false}, Case{0.0f, true}}) {
        SCOPED_TRACE(c.distance);
        // Measured in 3D.
        player->worldMatrix = Matrix::Translation(Vector3(0, 3, 4).Normalized() * c.distance);
        Step();
        EXPECT_EQ(cannon->isActive, c.active);
    }
}

TEST_F(CannonTest, WithoutAPlayerTheLoadedStateStays)
{
    // IsActive is absent here, so this cannon is loaded awake. Its target stays expired because
    // the scene has no player.
    auto awake = Load<Cannon>(R"({"Element": 0})");
    auto asleep = Load<Cannon>(R"({"Element": 1, "IsActive": false})");
    EXPECT_TRUE(awake->target.expired());
    Step(3);
    EXPECT_TRUE(awake->isActive);
    EXPECT_FALSE(asleep->isActive);
    // Three bullets in three steps is one a frame, which the interval test shows is what an
    // interval of 0 gives.
    EXPECT_EQ(BulletCount(), 3u) << "an active cannon fires without any player";
}

TEST_F(CannonTest, IntervalNGivesShotsNPlusOneFramesApart)
{
    for (int interval : {0, 1, 3, 10}) {
        SCOPED_TRACE(interval);
        // Each interval starts from an empty scene so bullets from the previous pass do not add to
        // the count.
        Scene().LoadScene("");
        AddObject(Vector3(0, 0, 5), Tag::Player);
        auto cannon = Load<Cannon>(R"({"ShootInterval": )" + std::to_string(interval) + "}");
        // The timer counts down one per step from the loaded interval, and the shot comes on the
        // step after it reaches zero. With interval 3, shots land on frames 4, 8 and 12.
        EXPECT_EQ(cannon->shootTimer, interval);
        std::vector<int> shotFrames;
        size_t seen = 0;
        // Three full periods are run, and any rise in the bullet count marks that frame as a shot.
        for (int frame = 1; frame <= 3 * (interval + 1); ++frame) {
            Step();
            const size_t count = BulletCount();
            if (count > seen) {
                shotFrames.push_back(frame);
                seen = count;
            }
        }
        const std::vector<int> expected = {interval + 1, 2 * (interval + 1), 3 * (interval + 1)};
        EXPECT_EQ(shotFrames, expected);
    }
}

TEST_F(CannonTest, FiresFromTheMuzzleWithItsElementAndAsOwner)
{
    AddObject(Vector3(0, 0, 0), Tag::Player);
    // Element 1 comes out as Element::Dark, and 90 degrees about Y turns forward from +Z to +X.
    auto cannon = Load<Cannon>(R"({"Element": 1, "Pos": [10, 0, 0], "Rot": [0, 90, 0]})");
    Step();
    auto bullets = ObjectsOf<Bullet>();
    ASSERT_EQ(bullets.size(), 1u);
    const auto& bullet = bullets[0];
    EXPECT_EQ(bullet->element, Element::Dark);
    EXPECT_EQ(bullet->owner.lock(), std::static_pointer_cast<GameObject>(cannon));
    EXPECT_EQ(bullet->lifeSpan, 129) << "from Data/Json/BulletDark.json, one frame flown";
    // Muzzle: 0.8 up and 1.0 forward; facing +X, then one step of 0.5.
    const Vector3 p = bullet->worldMatrix.Translation();
    // x is 10 from the position, plus 1.0 of muzzle and 0.5 of one step, giving 11.5. y keeps the
    // 0.8 muzzle height because the bullet flies level.
    EXPECT_NEAR(p.x, 11.5f, 1e-4f);
    EXPECT_NEAR(p.y, 0.8f, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    EXPECT_NEAR(Forward(*bullet).x, 1.0f, 1e-5f);
}

TEST_F(CannonTest, AnAsleepCannonResumesItsTimerWhereItStopped)
{
    auto player = AddObject(Vector3(0, 0, 10), Tag::Player);
    Load<Cannon>(R"({"ShootInterval": 5})");
    Step(3);  // timer 5 -> 2
    // At 100 away the cannon sleeps, and its timer is held at 2 for the next twenty steps.
    player->worldMatrix = Matrix::Translation(0, 0, 100);
    Step(20);
    EXPECT_EQ(BulletCount(), 0u);
    player->worldMatrix = Matrix::Translation(0, 0, 10);
    // Once the cannon is awake again, the timer runs 2 to 0 over two shotless steps, and the step
    // after that fires.
    Step(2);
    EXPECT_EQ(BulletCount(), 0u);
    Step();
    EXPECT_EQ(BulletCount(), 1u);
}

TEST_F(CannonTest, SpinCannonFiresEvenlySpacedRingsAndTurnsBetweenThem)
{
    AddObject(Vector3(0, 0, 0), Tag::Player);
    auto spin = Load<SpinCannon>(R"({"ShootWayNum": 4, "RotAngle": 2, "ShootInterval": 2, "Pos": [0, 0, 5]})");
    // The spacing is 360 divided by the way count, so 4 ways give 90 degrees.
    EXPECT_FLOAT_EQ(spin->waySpacing, 90.0f);
    // With interval 2, the first ring leaves on the third step.
    Step(3);
    auto ring = ObjectsOf<Bullet>();
    ASSERT_EQ(ring.size(), 4u);
    // The volley leaves before this frame's turn: two turns of 2 degrees so far.
    for (size_t i = 0; i < ring.size(); ++i) {
        // Each heading is 4 degrees of turn so far plus i times 90. Bullet 1 points at 94 degrees,
        // which is about (0.998, 0, -0.070).
        const float angle = (4.0f + 90.0f * static_cast<float>(i)) * kDegToRad;
        const Vector3 expected(std::sin(angle), 0, std::cos(angle));
        SCOPED_TRACE(i);
        EXPECT_NEAR(Forward(*ring[i]).Dot(expected), 1.0f, 1e-5f) << "bullet i turned by i x 90 degrees";
        // One unit out at height 1, then one step of 0.5 outwards.
        const Vector3 offset = ring[i]->worldMatrix.Translation() - Vector3(0, 0, 5);
        EXPECT_NEAR(offset.y, 1.0f, 1e-4f);
        // The horizontal offset is 1.5 along the heading: 1 from the muzzle ring plus 0.5 from the
        // first step.
        EXPECT_NEAR(Vector3::Distance(offset, Vector3(0, 1, 0) + expected * 1.5f), 0.0f, 1e-4f);
    }
    // The turn comes after the volley, so three steps of 2 degrees put the cannon at 6 while the
    // ring shows 4.
    EXPECT_NEAR(Forward(*spin).Dot(Vector3(std::sin(6.0f * kDegToRad), 0, std::cos(6.0f * kDegToRad))), 1.0f, 1e-5f);
    EXPECT_NEAR(spin->worldMatrix.Translation().z, 5.0f, 1e-5f) << "it turns in place";

    // Three more steps fire the second ring on step six, 6 degrees round from the first ring.
    Step(3);
    auto rings = ObjectsOf<Bullet>();
    ASSERT_EQ(rings.size(), 8u);
    const float between =
        std::acos(std::fmin(1.0f, Forward(*rings[4]).Normalized().Dot(Forward(*rings[0]).Normalized())));
    EXPECT_NEAR(between * kRadToDeg, 6.0f, 1e-2f) << "the ring pattern turned 2 degrees a frame";
}

TEST_F(CannonTest, SpinCannonWithoutWaysFiresNothingButStillTurns)
{
    auto player = AddObject(Vector3(0, 0, 0), Tag::Player);
    // A missing, zero or negative way count each gives zero spacing and no bullets.
    for (const char* ways : {"", R"("ShootWayNum": 0, )", R"("ShootWayNum": -3, )"}) {
        SCOPED_TRACE(ways);
        Scene().LoadScene("");
        // The same player object is added again after each reload, so every new spin cannon finds
        // a player to wake for.
        Scene().AddObject(player);
        auto spin = Load<SpinCannon>(std::string("{") + ways + R"("RotAngle": 10})");
        EXPECT_FLOAT_EQ(spin->waySpacing, 0.0f);
        Step(5);
        EXPECT_EQ(BulletCount(), 0u);
        // Five turns of 10 degrees come to 50, so the cannon turns even though it fires nothing.
        EXPECT_NEAR(Forward(*spin).Dot(Vector3(std::sin(50.0f * kDegToRad), 0, std::cos(50.0f * kDegToRad))), 1.0f,
                    1e-5f);
    }

    Scene().LoadScene("");
    Scene().AddObject(player);
    // At z 80 the cannon is more than sixty from the player, so it stays asleep.
    auto asleep = Load<SpinCannon>(R"({"ShootWayNum": 4, "RotAngle": 10, "Pos": [0, 0, 80]})");
    Step(5);
    EXPECT_EQ(BulletCount(), 0u);
    EXPECT_EQ(asleep->worldMatrix, Matrix::Translation(0, 0, 80)) << "asleep: no turning either";
}

TEST_F(CannonTest, ASceneFileBuildsCannonsThatFireWhileThePlayerIsNear)
{
    ScratchFolder folder;
    const std::string scene = folder.Write("Cannons.json", R"({"GameObjects": [
        {"ClassName": "GameObject", "Name": "PlayerStandIn", "Tag": 3, "Pos": [0, 0, 0]},
        {"ClassName": "Cannon", "Prefab": "Data/Json/Prefab/CannonLight.json", "Pos": [0, 0, 20], "Rot": [0, 180, 0]},
        {"ClassName": "SpinCannon", "Prefab": "Data/Json/Prefab/SpinCannonDark.json", "Pos": [0, 0, -20]},
        {"ClassName": "Cannon", "Prefab": "Data/Json/Prefab/CannonDark.json", "Pos": [0, 0, 90]}
    ]})");
    Scene().LoadScene(scene);
    ASSERT_EQ(ObjectsOf<Cannon>().size(), 3u);
    ASSERT_EQ(ObjectsOf<SpinCannon>().size(), 1u);
    // ObjectsOf<Cannon> also returns the SpinCannon, which is why it finds three. Index 2 is the
    // cannon at z 90 only because the list keeps load order.
    auto far = ObjectsOf<Cannon>()[2];

    Step(91);  // both prefabs' intervals (90 and 80) have run out
    size_t light = 0;
    size_t dark = 0;
    for (const auto& bullet : ObjectsOf<Bullet>()) {
        EXPECT_NE(bullet->owner.lock(), std::static_pointer_cast<GameObject>(far)) << "90 away: asleep";
        (bullet->element == Element::Light ? light : dark) += 1;
    }
    EXPECT_EQ(light, 1u);
    EXPECT_EQ(dark, 6u) << "one ring of six";

    // The stages place their turrets through the factory.
    struct Stage {
        const char* path;
        bool cannon;
        bool spinCannon;
    };
    for (const Stage& stage :
         {Stage{"Data/Json/Scene/Stage1.json", true, false}, Stage{"Data/Json/Scene/Stage2.json", false, true},
          Stage{"Data/Json/Scene/Stage3.json", true, true}}) {
        SCOPED_TRACE(stage.path);
        Scene().LoadScene(stage.path);
        size_t plain = 0;
        for (const auto& cannon : ObjectsOf<Cannon>()) {
            // A SpinCannon is also a Cannon, so the cast filters it out and only plain cannons are
            // counted.
            plain += std::dynamic_pointer_cast<SpinCannon>(cannon) ? 0 : 1;
        }
        // Only presence: a boss may bring turrets of its own.
        if (stage.cannon) {
            EXPECT_GT(plain, 0u);
        }
        if (stage.spinCannon) {
            EXPECT_FALSE(ObjectsOf<SpinCannon>().empty());
        }
    }
    EXPECT_TRUE(std::dynamic_pointer_cast<SpinCannon>(ObjectFactory::CreateObject("SpinCannon")));
    // Class names are matched with case, so the lowercase name yields no object.
    EXPECT_FALSE(ObjectFactory::CreateObject("spincannon"));
}
