/*
 * Tests the ground marker and the area bullet it drops, by stepping a scene and checking
 * positions, the marker's cell animation, the bullet's light, particle bursts and removal from the
 * scene. The fixture writes a floor model into a scratch folder and loads it as a tagged object.
 * Place builds a marker in the order a boss uses: matrix first, then Setup with the element, then
 * the owner, then AddObject. The marker keeps a weak link to the bullet it drops, and the tests
 * use that link to see when the marker leaves.
 */
#include <memory>

#include "BulletTestSupport.h"
#include "framework/graphics/RyShaderHub.h"
#include "game/bullets/AoeBullet.h"
#include "game/effects/GroundEffect.h"
#include "game/effects/Particle.h"

namespace {

class GroundEffectTest : public SceneFixture {
protected:
    void AddFloor()
    {
        auto ground = std::make_shared<GameObject>();
        // The entry's tag is what makes this object the floor the marker snaps onto; the model is
        // a 20-wide floor whose top is at y = 0.
        ground->Deserialize(
            Json::Parse(R"({"Tag": 4, "ModelFileName": ")" + WriteFloorModel(folder, "Floor", 20.0f) + R"("})"));
        Scene().AddObject(ground);
    }
    // Placed the way a boss does it: SetMatrix, Setup, owner, AddObject.
    std::shared_ptr<GroundEffect> Place(const Vector3& p, int element, const std::shared_ptr<GameObject>& owner)
    {
        auto marker = std::make_shared<GroundEffect>();
        // Only the translation is checked afterwards; the rotation shows that it does not stop the
        // marker snapping down.
        marker->SetMatrix(Matrix::RotationY(0.5f) * Matrix::Translation(p));
        marker->Setup(element);
        marker->owner = owner;
        Scene().AddObject(marker);
        return marker;
    }

    // Holds the written floor model on disk for as long as the fixture lives.
    ScratchFolder folder;
};

}  // namespace

TEST_F(GroundEffectTest, AoeBulletStartsEightAboveAndFallsStraightDown)
{
    auto boss = AddObject(Vector3(0, 10, 0), Tag::Character);
    auto bullet = std::make_shared<AoeBullet>();
    bullet->Deserialize(Json::Parse(R"({"Speed": -0.5, "LifeSpan": 2, "Radius": 1.5, "Element": 1})"));
    ASSERT_TRUE(bullet->effect);
    // With radius 1.5, the effect quad spans 3.5 along x between vertex 0 and vertex 3.
    EXPECT_FLOAT_EQ(bullet->effect->quad.Vertices()[3].Pos.x - bullet->effect->quad.Vertices()[0].Pos.x, 3.5f);
    bullet->SetMatrix(Matrix::RotationX(0.7f) * Matrix::Translation(1, 2, 3));  // any rotation
    // SetMatrix drops the rotation and puts the bullet 8 above the given point: (1, 2, 3) becomes
    // (1, 10, 3).
    EXPECT_EQ(bullet->worldMatrix.Translation(), Vector3(1, 10, 3));
    bullet->owner = boss;
    Scene().AddObject(bullet);

    Step();
    // One update at speed -0.5 moves it from y 10 to 9.5, with x and z unchanged.
    EXPECT_EQ(bullet->worldMatrix.Translation(), Vector3(1, 9.5f, 3));
    const cbLight& lights = RyShaderHub::GetInstance().light.Get();
    // A flying bullet sets exactly one point light, with radius 5 and each colour channel at -3.
    ASSERT_EQ(lights.g_PL_Cnt[0], 1);
    EXPECT_FLOAT_EQ(lights.g_PL[0].Radius, 5.0f);
    EXPECT_EQ(lights.g_PL[0].Color, Vector3(-3, -3, -3));
    Step();
    EXPECT_TRUE(InScene(bullet.get()));
    EXPECT_TRUE(ObjectsOf<Particle>().empty());
    // The bullet is still in the scene after two updates and gone after the third, leaving a burst
    // of 20 particles.
    Step();  // life 2: three updates
    EXPECT_FALSE(InScene(bullet.get()));
    EXPECT_EQ(ObjectsOf<Particle>().size(), 20u) << "it bursts when it ends";
}

TEST_F(GroundEffectTest, MarkerLiesOnTheGroundDropsItsBulletInUpdate101AndLeavesAfterIt)
{
    AddFloor();
    auto boss = AddObject(Vector3(0, 10, 0), Tag::Character | Tag::AttackHit);
    auto player = AddTarget(Vector3(30, 0, 30), Tag::Player | Tag::Character | Tag::AttackHit, Element::Dark);
    auto marker = Place(Vector3(2, 5, 3), Element::Light, boss);
    // Placed at y 5, the marker drops to the floor top at y 0.
    EXPECT_EQ(marker->worldMatrix.Translation(), Vector3(2, 0, 3)) << "snapped onto the floor below";
    // The 6 × 5 sheet gives 30 cells.
    EXPECT_EQ(marker->quad.Columns(), 6);
    EXPECT_EQ(marker->quad.Rows(), 5);

    Step(59);
    // At 30 cells per 60 updates the frame advances 0.5 per update, so 59 updates give 29.5 and
    // the 60th wraps to 0.
    EXPECT_FLOAT_EQ(marker->quad.Frame(), 29.5f);
    Step();
    EXPECT_FLOAT_EQ(marker->quad.Frame(), 0.0f) << "30 cells in 60 frames, then again";

    // That makes 100 updates so far, and still no bullet.
    Step(40);
    EXPECT_TRUE(ObjectsOf<AoeBullet>().empty());
    Step();                           // update 101
    std::weak_ptr<AoeBullet> bullet;  // the marker must see it go
    {
        auto bullets = ObjectsOf<AoeBullet>();
        ASSERT_EQ(bullets.size(), 1u);
        bullet = bullets[0];
        EXPECT_EQ(bullets[0]->owner.lock(), boss);
        EXPECT_EQ(bullets[0]->element, Element::Light);
        // Dropped from 8 above and already one step down (Data/Json/AoeBulletLight.json: -0.25).
        EXPECT_NEAR(bullets[0]->worldMatrix.Translation().y, 7.75f, 1e-5f);
        // The marker's weak link points at the bullet it dropped.
        EXPECT_EQ(marker->bullet.lock(), std::static_pointer_cast<GameObject>(bullets[0]));
    }

    int frames = 0;
    // The cap of 100 keeps the loop finite. Falling from 7.75 at 0.25 per update reaches the floor
    // in about 31 updates.
    while (!bullet.expired() && frames < 100) {
        Step();
        ++frames;
        EXPECT_TRUE(InScene(marker.get()));
    }
    EXPECT_LT(frames, 40) << "it hit the floor, it did not run out of life";
    EXPECT_EQ(ObjectsOf<Particle>().size(), 20u);
    // The player stands at (30, 0, 30), far from the marker at (2, 0, 3).
    EXPECT_EQ(player->damageCalls, 0) << "out of reach";
    Step();
    EXPECT_FALSE(InScene(marker.get())) << "gone in the first update after its bullet";
}

TEST_F(GroundEffectTest, WithoutGroundOrOwnerTheMarkerStillDropsAHarmlessBullet)
{
    // The player stands right on the marker with radius 3, and its element differs from the
    // bullet's, so only the missing owner keeps it from being hit.
    auto player = AddTarget(Vector3(2, 5, 3), Tag::Player | Tag::Character | Tag::AttackHit, Element::Light);
    player->radius = 3.0f;
    auto marker = Place(Vector3(2, 5, 3), Element::Dark, nullptr);
    // With no floor added, nothing below the marker stops it, so it keeps y 5.
    EXPECT_EQ(marker->worldMatrix.Translation(), Vector3(2, 5, 3)) << "no stage object below: it stays";
    Step(101);
    {
        auto bullets = ObjectsOf<AoeBullet>();
        ASSERT_EQ(bullets.size(), 1u);
        EXPECT_TRUE(bullets[0]->owner.expired());
        EXPECT_EQ(bullets[0]->element, Element::Dark);
    }
    // With no floor to hit, the bullet can end only by running out of life, which it does within
    // these 70 updates.
    Step(70);
    EXPECT_TRUE(ObjectsOf<AoeBullet>().empty()) << "it ended with its life";
    EXPECT_EQ(player->damageCalls, 0) << "a bullet without owner hits nothing";
    EXPECT_FALSE(InScene(marker.get()));
}
