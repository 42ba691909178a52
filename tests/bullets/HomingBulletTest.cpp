/*
 * Tests how the homing bullet turns and moves. SetUp resets the scene and puts a shooter at (0, 0,
 * -10). Launch builds a bullet at the origin facing +Z, aims it at a given target and adds it to
 * the scene. Each check reads the heading from the third row of the world matrix and measures its
 * angle from +Z. Bullets with speed 0 keep their position, so the angle to the target only changes
 * by turning.
 */
#include <cmath>
#include <memory>

#include "BulletTestSupport.h"
#include "framework/math/MathConstants.h"
#include "game/bullets/HormingBullet.h"

namespace {

class HomingBulletTest : public SceneFixture {
protected:
    std::shared_ptr<HormingBullet> Launch(float speed, const std::shared_ptr<GameObject>& target)
    {
        auto bullet = std::make_shared<HormingBullet>();
        bullet->Deserialize(Json::Parse(R"({"Speed": )" + std::to_string(speed) +
                                        R"(, "LifeSpan": 100, "Radius": 0.3, "Element": 0})"));
        bullet->SetMatrix(FacingMatrix(Vector3(0, 0, 0), Vector3(0, 0, 1)));
        bullet->owner = shooter;
        bullet->target = target;
        Scene().AddObject(bullet);
        return bullet;
    }
    static Vector3 Forward(const GameObject& object)
    {
        // The third row of the world matrix is the object's forward axis.
        return Vector3(object.worldMatrix(2, 0), object.worldMatrix(2, 1), object.worldMatrix(2, 2));
    }
    // Degrees between the bullet's heading and +Z.
    static float TurnedDegrees(const GameObject& object)
    {
        // fmin caps the dot product at 1, so rounding never hands acos a value above 1, which
        // would give NaN.
        return std::acos(std::fmin(1.0f, Forward(object).Normalized().Dot(Vector3(0, 0, 1)))) * kRadToDeg;
    }

    void SetUp() override
    {
        SceneFixture::SetUp();
        // Added after the base SetUp so it lands in the freshly reset scene.
        shooter = AddObject(Vector3(0, 0, -10), Tag::Character);
    }

    std::shared_ptr<GameObject> shooter;
};

}  // namespace

TEST_F(HomingBulletTest, TurnsAtMostOneDegreePerFrame)
{
    // A bullet that does not move keeps the angle to its target exact.
    auto target = AddObject(Vector3(10, 0, 0), Tag::Player);
    // The target is 90° off the heading, so 30 updates at one degree each never finish the turn,
    // and the angle after update n is n degrees.
    auto bullet = Launch(0.0f, target);
    for (int frame = 1; frame <= 30; ++frame) {
        Step();
        ASSERT_NEAR(TurnedDegrees(*bullet), static_cast<float>(frame), 1e-2f) << "frame " << frame;
    }
    EXPECT_GT(Forward(*bullet).x, 0.0f) << "towards the target, not away";
    // The turn is a rotation: the axes stay unit length and square to each other.
    const Vector3 right(bullet->worldMatrix(0, 0), bullet->worldMatrix(0, 1), bullet->worldMatrix(0, 2));
    EXPECT_NEAR(right.Length(), 1.0f, 1e-5f);
    EXPECT_NEAR(right.Dot(Forward(*bullet)), 0.0f, 1e-5f);
    // With speed 0 the bullet only turns and never leaves the origin.
    EXPECT_EQ(bullet->worldMatrix.Translation(), Vector3(0, 0, 0));
}

TEST_F(HomingBulletTest, TurnsTheRemainderWhenCloseInAngleAndNotAtAllWhenNear)
{
    // The target sits half a degree off +Z at distance 10, so a one-degree limit turns only 0.5°
    // and then stops.
    const float half = 0.5f * kDegToRad;
    auto slightly = AddObject(Vector3(0, 0, 0), Tag::Player);
    slightly->collisionCenter = Vector3(std::sin(half), 0, std::cos(half)) * 10.0f;
    auto aimed = Launch(0.0f, slightly);

    auto near = AddObject(Vector3(0, 0, 0), Tag::Player);
    near->collisionCenter = Vector3(1.4f, 0, 0);  // homing uses the collision centre
    // The collision centre is 1.4 away, inside 1.5, so this bullet keeps facing +Z.
    auto close = Launch(0.0f, near);

    auto straight = Launch(0.5f, nullptr);

    Step();
    EXPECT_NEAR(TurnedDegrees(*aimed), 0.5f, 1e-2f);
    Step();
    EXPECT_NEAR(TurnedDegrees(*aimed), 0.5f, 1e-2f) << "facing the target: no further turn";
    EXPECT_FLOAT_EQ(TurnedDegrees(*close), 0.0f) << "within 1.5 it no longer turns";
    // Two updates at 0.5 along +Z give z = 1.
    EXPECT_EQ(straight->worldMatrix.Translation(), Vector3(0, 0, 1.0f)) << "without a target it flies straight";
}

TEST_F(HomingBulletTest, MovesAlongItsNewHeadingAndDiesWithItsLife)
{
    auto target = AddObject(Vector3(0, 0, 0), Tag::Player);
    // The target is 90° to the left, along -X. The expected position shows that each update turns
    // first and then moves along the new heading: x = -0.5·sin 1° and z = 0.5·cos 1°.
    target->collisionCenter = Vector3(-20, 0, 0);
    auto bullet = Launch(0.5f, target);
    // With lifeSpan 3, the bullet is still in the scene after two updates and is removed in the
    // third.
    bullet->lifeSpan = 3;
    Step();
    const float turn = 1.0f * kDegToRad;
    EXPECT_NEAR(bullet->worldMatrix.Translation().x, -0.5f * std::sin(turn), 1e-5f);
    EXPECT_NEAR(bullet->worldMatrix.Translation().z, 0.5f * std::cos(turn), 1e-5f);
    Step();
    EXPECT_TRUE(InScene(bullet.get()));
    Step();
    EXPECT_FALSE(InScene(bullet.get()));
}
