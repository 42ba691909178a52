/*
 * Checks the two shield kinds, each test starting from and ending on a reset scene. Shield loses
 * HP to hits, breaks at zero or below, then ignores further hits and dissolves until it dies; it
 * also breaks when its carrier goes away. ShieldEffect circles its owner at a set radius and takes
 * the owner's element and the matching model. It dissolves when told to vanish and dies at once
 * without an owner. FramesUntilDead is the shared update loop that the lifetime checks count with.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "CharacterTestSupport.h"
#include "framework/math/MathConstants.h"
#include "game/core/ModelComponent.h"
#include "game/core/ResourceFactory.h"
#include "game/core/SceneManager.h"
#include "game/effects/Shield.h"
#include "game/effects/ShieldEffect.h"

namespace {

// Each test starts and ends with ResetScene, so objects one test makes do not carry over into the
// next.
class ShieldTest : public ::testing::Test {
protected:
    void SetUp() override { ResetScene(); }
    void TearDown() override { ResetScene(); }
};

// Updates until the object dies; the number of updates it took.
int FramesUntilDead(GameObject& object, int limit = 1000)
{
    // Stops at limit, so an object that never dies fails the test with a count of limit instead of
    // hanging it.
    int frames = 0;
    while (object.isAlive && frames < limit) {
        object.Update();
        ++frames;
    }
    return frames;
}

}  // namespace

TEST_F(ShieldTest, BreaksWhenItsHitPointsRunOutAndThenDissolves)
{
    struct Case {
        int hp;
        int hitsToBreak;
    };
    // A shield breaks once hp reaches zero or below; with hp 0 the loop below never runs, a single
    // hit breaks it, and hp ends at 0 - 1 = -1.
    const Case cases[] = {{3, 3}, {1, 1}, {0, 1}};
    auto carrier = std::make_shared<GameObject>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        auto shield = std::make_shared<Shield>();
        shield->Deserialize(Json::Parse("{\"HP\": " + std::to_string(c.hp) + "}"));
        shield->owner = carrier;
        // Every hit before the last must leave the shield whole.
        for (int hit = 1; hit < c.hitsToBreak; ++hit) {
            shield->Damage(1);
            EXPECT_FALSE(shield->broken);
        }
        shield->Damage(1);
        EXPECT_TRUE(shield->broken);
        // Broken is not dead: the shield stays alive while it dissolves.
        EXPECT_TRUE(shield->isAlive);
        const int hpWhenBroken = shield->hp;
        EXPECT_EQ(hpWhenBroken, c.hp - c.hitsToBreak);
        // Further hits and same-element hits change nothing.
        shield->Damage(1);
        shield->SameElementHit();
        EXPECT_EQ(shield->hp, hpWhenBroken);
        // Counted from the break, death comes after 167 updates and leaves the dissolve value
        // above one half.
        EXPECT_EQ(FramesUntilDead(*shield), 167);
        EXPECT_GT(shield->dissolve, 0.5f);
    }
}

TEST_F(ShieldTest, LosingItsCarrierBreaksItAndItFollowsTheCarriersMatrix)
{
    auto carrier = std::make_shared<GameObject>();
    auto shield = std::make_shared<Shield>();
    // Starting inactive lets the Draw checks below tell the hidden case from the shown one.
    shield->Deserialize(Json::Parse(R"({"HP": 3, "IsActive": false})"));
    shield->owner = carrier;
    shield->SetMatrix(Matrix::Translation(4, 5, 6));
    // One update, with the carrier still present, copies the set matrix's translation into the
    // collision center.
    shield->Update();
    EXPECT_FALSE(shield->broken);
    EXPECT_EQ(shield->collisionCenter, Vector3(4, 5, 6));

    // Hidden, it leaves its dissolve setting alone when asked to draw.
    shield->modelComponent->SetDissolveThreshold(-1.0f);
    shield->dissolve = 0.25f;
    shield->Draw();
    EXPECT_EQ(shield->modelComponent->GetDissolveThreshold(), -1.0f);
    shield->isActive = true;
    shield->Draw();
    EXPECT_EQ(shield->modelComponent->GetDissolveThreshold(), 0.25f);
    shield->dissolve = 0.0f;

    // Releasing the test's handle to the carrier must break the shield on the next update without
    // costing it any HP.
    carrier.reset();
    shield->Update();
    EXPECT_TRUE(shield->broken);
    EXPECT_EQ(shield->hp, 3);
}

TEST_F(ShieldTest, ShieldEffectsOrbitTheirOwnerEvenlySpaced)
{
    auto owner = std::make_shared<GameObject>();
    owner->worldMatrix = Matrix::Translation(10, 2, -3);
    const Json json = ResourceFactory::GetInstance().GetJson("Data/Json/ShieldEffect.json");
    std::shared_ptr<ShieldEffect> shields[3];
    for (int i = 0; i < 3; ++i) {
        shields[i] = std::make_shared<ShieldEffect>();
        shields[i]->Deserialize(json);
        // Starting 120 degrees apart, the three effects must keep that spacing on every frame.
        shields[i]->angle = static_cast<float>(i) * 120.0f;
        shields[i]->orbitRadius = 1.2f;
        shields[i]->owner = owner;
    }
    for (int frame = 0; frame < 200; ++frame) {
        for (int i = 0; i < 3; ++i) {
            // The angle is read before Update because the position Update produces is checked
            // against it: x = 10 + 1.2·sin(angle) and z = -3 + 1.2·cos(angle).
            const float angle = shields[i]->angle;
            shields[i]->Update();
            const Vector3 p = shields[i]->worldMatrix.Translation();
            EXPECT_NEAR(p.x, 10.0f + 1.2f * std::sin(angle * kDegToRad), 1e-4f);
            EXPECT_NEAR(p.y, 3.2f, 1e-5f);
            EXPECT_NEAR(p.z, -3.0f + 1.2f * std::cos(angle * kDegToRad), 1e-4f);
            // Half size, facing outwards.
            EXPECT_NEAR(Vector3(shields[i]->worldMatrix.m[2][0], 0, shields[i]->worldMatrix.m[2][2]).Length(), 0.5f,
                        1e-5f);
            // The stored angle wraps so that it stays in [0, 360).
            EXPECT_GE(shields[i]->angle, 0.0f);
            EXPECT_LT(shields[i]->angle, 360.0f);
        }
        // Adding 360 before fmod keeps the gap right across the wrap: angles 350 and 110 give (110
        // - 350 + 360) mod 360 = 120.
        const float gap = std::fmod(shields[1]->angle - shields[0]->angle + 360.0f, 360.0f);
        EXPECT_NEAR(gap, 120.0f, 1e-3f);
    }

    // Told to vanish, it dissolves away; without an owner it goes at once.
    shields[0]->vanish = true;
    // A vanishing effect that still has an owner takes the same 167 updates to die.
    EXPECT_EQ(FramesUntilDead(*shields[0]), 167);
    owner.reset();
    shields[1]->Update();
    EXPECT_FALSE(shields[1]->isAlive);
}

TEST_F(ShieldTest, ShieldEffectTakesTheOwnersElementAndModel)
{
    auto owner = std::make_shared<GameObject>();
    auto shield = std::make_shared<ShieldEffect>();
    shield->Deserialize(ResourceFactory::GetInstance().GetJson("Data/Json/ShieldEffect.json"));
    shield->owner = owner;
    ResourceFactory& resources = ResourceFactory::GetInstance();
    // Stops this test when the generated models are absent, since every model comparison below
    // would then be meaningless.
    ASSERT_TRUE(resources.GetModel(ShieldEffect::kDarkModel)) << "run the assetgen_data target first";
    EXPECT_EQ(shield->modelComponent->GetModel(), resources.GetModel(ShieldEffect::kLightModel));

    owner->element = Element::Dark;
    shield->Update();
    EXPECT_EQ(shield->element, Element::Dark);
    EXPECT_EQ(shield->modelComponent->GetModel(), resources.GetModel(ShieldEffect::kDarkModel));
    shield->Update();
    EXPECT_EQ(shield->element, Element::Dark);

    owner->element = Element::Light;
    shield->Update();
    EXPECT_EQ(shield->element, Element::Light);
    EXPECT_EQ(shield->modelComponent->GetModel(), resources.GetModel(ShieldEffect::kLightModel));
}
