/*
 * Checks the behaviour every boss class shares: loading its keys from a JSON entry, counting hits
 * down to a dissolve, switching element between two models, waking when the player comes close,
 * and the melee reach check. The plain tests build a BaseBoss or a loaded subclass through the
 * BossTest fixture. They drive it either by direct calls or by whole scene frames through Step,
 * then read its public fields back. A typed test runs the same death sequence over the three boss
 * classes, picking each one's model files through the BossFiles traits.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "BossTestSupport.h"
#include "framework/graphics/RyModel.h"
#include "framework/math/MathConstants.h"
#include "game/bosses/BaseBoss.h"
#include "game/bosses/Boss1st.h"
#include "game/bosses/Boss2nd.h"
#include "game/bosses/Boss3rd.h"
#include "game/core/ModelComponent.h"
#include "game/core/ResourceFactory.h"
#include "game/effects/TwistEffect.h"

namespace {

using BaseBossTest = BossTest;

// Each case sets only HP and MeleeRadius on an otherwise default entry. The expected rate is 1/HP
// (10 gives 0.1, 1 gives 1.0), and a loaded boss's gauge starts full at scale 1.
TEST_F(BaseBossTest, LoadReadsTheBossKeysAndGuardsTheGaugeRate)
{
    // hp is a JSON value so it can go straight into the entry; rate and scale are the expected
    // hpGageRate and GaugeScale right after loading.
    struct Case {
        nlohmann::json hp;
        float rate;
        float scale;
    };
    // A boss without hit points would divide by zero: its bar is simply empty.
    const Case cases[] = {{10, 0.1f, 1.0f}, {1, 1.0f, 1.0f}, {0, 0.0f, 0.0f}, {-3, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        nlohmann::json entry = BossEntry(kBoss1stLight, kBoss1stDark);
        entry["HP"] = c.hp;
        entry["MeleeRadius"] = 3.5;
        // A fresh boss per case, so nothing left by an earlier case can satisfy the next one.
        BaseBoss boss;
        boss.Deserialize(Json(entry));
        EXPECT_FLOAT_EQ(c.rate, boss.hpGageRate) << "HP " << c.hp;
        EXPECT_FLOAT_EQ(c.scale, boss.GaugeScale()) << "HP " << c.hp;
        EXPECT_TRUE(std::isfinite(boss.GaugeScale()));
        EXPECT_FLOAT_EQ(3.5f, boss.meleeRadius);
        EXPECT_EQ(kBoss1stLight, boss.lightModelName);
        EXPECT_EQ(kBoss1stDark, boss.darkModelName);
        // Loading arms the element timer at its full wait, whatever the HP.
        EXPECT_EQ(BaseBoss::kElementWait, boss.elementTimer);
    }

    // Absent keys keep their defaults; an interval of 0 is raised to one frame, so the
    // random wait never divides by zero.
    BaseBoss bare;
    // Only HP and ShootInterval are given, so every other key keeps what a default-built BaseBoss
    // holds.
    bare.Deserialize(Json(nlohmann::json{{"HP", 4}, {"ShootInterval", 0}}));
    EXPECT_FLOAT_EQ(0.0f, bare.meleeRadius);
    EXPECT_TRUE(bare.lightModelName.empty());
    EXPECT_EQ(nullptr, bare.hpGageTex);
    EXPECT_EQ(1, bare.shootInterval);
}

// Each Damage call takes exactly one hit point and lights the flash for five updates. The tenth
// hit of ten starts the dissolve instead, and later hits do nothing.
TEST_F(BaseBossTest, EachHitFlashesAndTheLastStartsTheDissolve)
{
    // Collects the names of the sounds played while it lives, so each expectation can compare the
    // exact sequence.
    SoundRecorder sounds;
    BaseBoss boss;
    boss.Deserialize(Json(BossEntry(kBoss1stLight, kBoss1stDark)));
    ASSERT_EQ(10, boss.hp);
    ASSERT_TRUE(boss.outlineDraw);

    boss.Damage(3);  // one hit whatever the amount
    EXPECT_EQ(9, boss.hp);
    EXPECT_FLOAT_EQ(0.9f, boss.GaugeScale());
    EXPECT_TRUE(boss.damageFlash);
    EXPECT_EQ(std::vector<std::string>{BaseBoss::kDamageSound}, sounds.played);
    // Four updates leave the flash lit and the fifth clears it.
    for (int frame = 0; frame < 4; ++frame) {
        boss.UpdateDamageFlash();
        EXPECT_TRUE(boss.damageFlash) << "frame " << frame;
    }
    boss.UpdateDamageFlash();
    EXPECT_FALSE(boss.damageFlash);

    // Eight more hits take it from 9 to 1, one short of death.
    for (int hit = 0; hit < 8; ++hit) {
        boss.Damage(1);
    }
    EXPECT_EQ(1, boss.hp);
    EXPECT_FALSE(boss.isDissolving);
    // Cleared so the check after the killing hit sees only that hit's sounds.
    sounds.played.clear();
    // The killing hit plays the damage sound and then the dissolve sound, drops the outline, ends
    // the flash at once and leaves the gauge at 0 of 10.
    boss.Damage(1);
    EXPECT_EQ(0, boss.hp);
    EXPECT_TRUE(boss.isDissolving);
    EXPECT_TRUE(boss.isAlive);  // the end of the dissolve removes it
    EXPECT_FALSE(boss.damageFlash);
    EXPECT_FALSE(boss.outlineDraw);
    EXPECT_FLOAT_EQ(0.0f, boss.GaugeScale());
    EXPECT_EQ((std::vector<std::string>{BaseBoss::kDamageSound, BaseBoss::kDissolveSound}), sounds.played);

    // Hits on a dissolving boss change nothing and are silent.
    sounds.played.clear();
    boss.Damage(1);
    EXPECT_EQ(0, boss.hp);
    EXPECT_FALSE(boss.damageFlash);
    EXPECT_TRUE(sounds.played.empty());
}

// An element change is refused while the hit flash is on: the element stays and the timer stays at
// 0. Once the flash has run out, the change swaps to the other model, keeps the animation and its
// time, and spawns five sparkles.
TEST_F(BaseBossTest, ElementChangeWaitsForTheFlashThenSwapsModelAndAnimation)
{
    auto boss = LoadBoss<Boss1st>(BossEntry(kBoss1stLight, kBoss1stDark));
    ResourceFactory& resources = ResourceFactory::GetInstance();
    const std::shared_ptr<RyModel> light = resources.GetModel(kBoss1stLight);
    const std::shared_ptr<RyModel> dark = resources.GetModel(kBoss1stDark);
    ASSERT_NE(nullptr, light);
    ASSERT_NE(nullptr, dark);
    ASSERT_EQ(light, boss->modelComponent->GetModel());

    // Seven steps put the Attack animation at time 7, which the model swap must keep.
    boss->ChangeAnimation("Attack", true, 5);
    for (int frame = 0; frame < 7; ++frame) {
        boss->StepAnimation();
    }
    // The timer is forced to 0 and a hit starts the flash, so the flash is the only thing left
    // that can hold the change back.
    boss->elementTimer = 0;
    boss->Damage(1);
    // Counted so the refused change can be shown to spawn nothing.
    const size_t objectsBefore = Scene().GetObjectList().size();
    boss->ChangeElement();
    EXPECT_EQ(Element::Light, boss->element) << "no change while the hit flash shows";
    EXPECT_EQ(0, boss->elementTimer);
    EXPECT_EQ(objectsBefore, Scene().GetObjectList().size());

    // Running the flash for its full length clears it.
    for (int frame = 0; frame < BaseBoss::kDamageFlashFrames; ++frame) {
        boss->UpdateDamageFlash();
    }
    boss->ChangeElement();
    EXPECT_EQ(Element::Dark, boss->element);
    EXPECT_EQ(dark, boss->modelComponent->GetModel());
    EXPECT_EQ(BaseBoss::kElementWait, boss->elementTimer);
    // The animation carries on in the new model, at the same time.
    EXPECT_EQ(dark->FindAnimation("Attack"), boss->animator.Animation());
    EXPECT_FLOAT_EQ(7.0f, boss->animator.Time());

    // Five large sparkles, evenly around the boss.
    const auto twists = ObjectsOf<TwistEffect>();
    ASSERT_EQ(5u, twists.size());
    std::set<int> angles;
    for (const auto& twist : twists) {
        EXPECT_EQ(240, twist->lifetime);
        EXPECT_FLOAT_EQ(8.0f, twist->scale);
        EXPECT_FLOAT_EQ(0.1f, twist->riseSpeed);
        EXPECT_FLOAT_EQ(2.5f, twist->radius);
        EXPECT_EQ(boss, twist->owner.lock());
        // Angles are rounded to whole degrees so the set compares exactly: five sparkles at
        // 72-degree steps from 0.
        angles.insert(static_cast<int>(std::lround(twist->angle)));
    }
    EXPECT_EQ((std::set<int>{0, 72, 144, 216, 288}), angles);

    // A second change goes back to Light and the light model, so changes alternate.
    boss->ChangeElement();
    EXPECT_EQ(Element::Light, boss->element);
    EXPECT_EQ(light, boss->modelComponent->GetModel());
}

// For 30 frames at z 164 nothing counts down and no sparkle appears. One frame at z 165 sets
// isActive and ticks shootCount and elementTimer down by one.
TEST_F(BaseBossTest, SleepsUntilThePlayerComesWithinHormingMax)
{
    auto player = AddPlayer(Vector3(0, 0, 164), Element::Light);  // 40 away: not yet
    auto boss = LoadBoss<Boss2nd>(BossEntry(kBoss2ndLight, kBoss2ndDark));
    // Saved to show the count does not run while asleep and drops by exactly one on the waking
    // frame.
    const int32_t shootCount = boss->shootCount;
    Step(30);
    EXPECT_FALSE(boss->isActive);
    EXPECT_EQ(shootCount, boss->shootCount);
    EXPECT_EQ(BaseBoss::kElementWait, boss->elementTimer);
    EXPECT_TRUE(ObjectsOf<TwistEffect>().empty());

    player->MoveTo(Vector3(0, 0, 165));
    Step(1);
    EXPECT_TRUE(boss->isActive);
    EXPECT_EQ(shootCount - 1, boss->shootCount);
    EXPECT_EQ(BaseBoss::kElementWait - 1, boss->elementTimer);
    // Appearance: five bursts of five sparkles, the first at once, then every 6 frames.
    EXPECT_EQ(5u, ObjectsOf<TwistEffect>().size());
    // Thirty more frames cover the four remaining bursts at 6, 12, 18 and 24 frames. That leaves
    // 25 sparkles and no bursts still owed.
    Step(30);
    EXPECT_EQ(25u, ObjectsOf<TwistEffect>().size());
    EXPECT_EQ(0, boss->appearTwistCount);
}

// The players differ only in x and element. The boss is Light, and 4.6 is exactly at the edge of
// reach and counts, while 4.7 is past it.
TEST_F(BaseBossTest, MeleeHitsOnlyPlayersOfTheOtherElementInReach)
{
    BaseBoss boss;
    boss.Deserialize(Json(BossEntry(kBoss1stLight, kBoss1stDark)));
    ASSERT_EQ(Element::Light, boss.element);
    const Vector3 center(0, 0, 0);
    // Reach is the melee radius (4) plus the player's radius (0.6), edge included.
    auto near = AddPlayer(Vector3(4.6f, -0.9f, 0), Element::Dark);
    auto far = AddPlayer(Vector3(4.7f, -0.9f, 0), Element::Dark);
    // Well inside reach but of the boss's own element, so it must be spared.
    auto sameElement = AddPlayer(Vector3(1, -0.9f, 0), Element::Light);
    auto notPlayer = AddPlayer(Vector3(1, -0.9f, 0), Element::Dark);
    // Close enough and of the other element, but its tag is overwritten here, so only the tag can
    // keep it from being hit.
    notPlayer->tag = Tag::Character | Tag::AttackHit;

    boss.MeleeHit(center);
    EXPECT_EQ(1, near->hits);
    EXPECT_EQ(0, far->hits);
    EXPECT_EQ(0, sameElement->hits);
    EXPECT_EQ(0, notPlayer->hits);
}

// Maps each boss class to the light and dark model names its entry needs. The primary template is
// only declared, so any other type fails to compile.
template <class T>
struct BossFiles;
template <>
struct BossFiles<Boss1st> {
    static constexpr const char* light = kBoss1stLight;
    static constexpr const char* dark = kBoss1stDark;
};
template <>
struct BossFiles<Boss2nd> {
    static constexpr const char* light = kBoss2ndLight;
    static constexpr const char* dark = kBoss2ndDark;
};
template <>
struct BossFiles<Boss3rd> {
    static constexpr const char* light = kBoss3rdLight;
    static constexpr const char* dark = kBoss3rdDark;
};

// Empty typed fixture: each class in BossClasses runs the tests below with BossTest's helpers,
// reached through this-> because the base depends on the type.
template <class T>
class BossDeathTest : public BossTest {
};
using BossClasses = ::testing::Types<Boss1st, Boss2nd, Boss3rd>;
TYPED_TEST_SUITE(BossDeathTest, BossClasses);

// Dead at 0 hp, dissolving for 167 frames with sparkles every 6 frames once the dissolve
// shows, then gone and the stage cleared, whichever boss it is.
TYPED_TEST(BossDeathTest, DissolvesAtZeroHpThenClearsTheStage)
{
    // Kept to poll IsGameClear after every frame.
    SceneManager& scene = SceneManager::GetInstance();
    this->AddPlayer(Vector3(0, 0, 190), Element::Light);
    auto boss = this->template LoadBoss<TypeParam>(
        BossTest::BossEntry(BossFiles<TypeParam>::light, BossFiles<TypeParam>::dark));
    this->Step(40);  // awake, and the appearance bursts are over
    ASSERT_TRUE(boss->isActive);
    ASSERT_EQ(0, boss->appearTwistTimer);
    // Hits one at a time until hp reaches 0; the dissolve must not start before the last hit.
    while (boss->hp > 0) {
        ASSERT_FALSE(boss->isDissolving);
        boss->Damage(1);
    }
    ASSERT_TRUE(boss->isDissolving);
    // The pose at death, compared at the end.
    const Matrix pose = boss->worldMatrix;

    std::vector<int> burstFrames;
    int frames = 0;
    // The 400-frame cap stops the loop if the stage never clears, turning a hang into a failed
    // frame count.
    while (!scene.IsGameClear() && frames < 400) {
        this->Step(1);
        ++frames;
        // Before frame 167 the boss must still be in the scene and ignore further hits.
        if (frames < 167) {
            ASSERT_TRUE(this->InScene(boss.get())) << "frame " << frames;
            boss->Damage(1);  // ignored
            ASSERT_EQ(0, boss->hp);
        }
        size_t fresh = 0;
        for (const auto& twist : this->template ObjectsOf<TwistEffect>()) {
            fresh += twist->lifetime == 239 ? 1 : 0;  // made this frame and updated once
        }
        // Sparkles come in bursts of five, and each frame that made any is recorded so the spacing
        // can be checked.
        if (fresh > 0) {
            EXPECT_EQ(5u, fresh) << "frame " << frames;
            burstFrames.push_back(frames);
        }
    }
    EXPECT_EQ(167, frames);
    EXPECT_TRUE(scene.IsGameClear());
    EXPECT_FALSE(this->InScene(boss.get()));
    ExpectMatrixNear(pose, boss->worldMatrix);  // it does not move while dissolving
    ASSERT_FALSE(burstFrames.empty());
    EXPECT_EQ(34, burstFrames.front());  // 34 x 0.003 is the first value above 0.1
    // Every later burst follows the one before by exactly 6 frames.
    for (size_t i = 1; i < burstFrames.size(); ++i) {
        EXPECT_EQ(6, burstFrames[i] - burstFrames[i - 1]);
    }
}

}  // namespace
