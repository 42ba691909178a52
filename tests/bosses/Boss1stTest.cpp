// The first boss (the golem) against a stand-in player: the spin cannons its entry summons,
// the attack draw, the wait that ends in a gather flash, the melee lunge, the homing volley
// and the ground markers.
#include <algorithm>
#include <cmath>

#include "BossTestSupport.h"
#include "framework/platform/RyRandom.h"
#include "game/bosses/Boss1st.h"
#include "game/bosses/BossSpinCannon.h"
#include "game/bullets/HormingBullet.h"
#include "game/core/ResourceFactory.h"
#include "game/effects/AnimationEffect.h"
#include "game/effects/GroundEffect.h"

namespace {

class Boss1stTest : public BossTest {
protected:
    // Awake, facing the player 14 units away, past its appearance, and in no hurry to attack.
    std::shared_ptr<Boss1st> AwakeBoss(int playerElement = Element::Dark)
    {
        player = AddPlayer(Vector3(0, 0, 190), playerElement);
        nlohmann::json entry = BossEntry(kBoss1stLight, kBoss1stDark);
        entry["ShootInterval"] = 100000;
        auto boss = LoadBoss<Boss1st>(entry);
        Step(40);
        EXPECT_TRUE(boss->isActive);
        return boss;
    }

    // Starts the attack the random draw picks, as the wait state does.
    static void Choose(Boss1st& boss, int attack)
    {
        RySrand(SeedForDraw(4, attack, 0));
        boss.ChooseAttack();
    }

    static size_t GatherFlashes()
    {
        size_t count = 0;
        for (const auto& effect : ObjectsOf<AnimationEffect>()) {
            count += typeid(*effect) == typeid(AnimationEffect) ? 1 : 0;
        }
        return count;
    }

    std::shared_ptr<PlayerStandIn> player;
};

TEST_F(Boss1stTest, LoadSummonsTheFileCannonsWhichWakeWithTheBossAndExpire)
{
    // The boss stands where stage 1 puts it, among the cannons the file places round it.
    auto player = AddPlayer(Vector3(0, 8, 450), Element::Light);  // beyond wake-up reach
    nlohmann::json entry = BossEntry(kBoss1stLight, kBoss1stDark);
    entry["ShootInterval"] = 100000;
    entry["Pos"] = {0, 8, 554};
    auto boss = LoadBoss<Boss1st>(entry);
    EXPECT_NE(nullptr, dynamic_cast<Boss1st::ActionWait*>(boss->action.get()));
    EXPECT_EQ("ShootEnd", PlayingAnimation(*boss));

    const Json file = ResourceFactory::GetInstance().GetJson(Boss1st::kSpinCannonJson);
    const std::vector<Json> entries = file["GameObjects"].ArrayItems();
    auto cannons = ObjectsOf<BossSpinCannon>();
    ASSERT_EQ(4u, entries.size());
    ASSERT_EQ(entries.size(), cannons.size());
    ASSERT_EQ(entries.size(), boss->spinCannons.size());
    for (size_t i = 0; i < cannons.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cannons[i], boss->spinCannons[i].lock());
        EXPECT_EQ(boss, cannons[i]->owner.lock());
        EXPECT_EQ(entries[i]["Name"].StringValue(), cannons[i]->name);
        EXPECT_EQ(entries[i]["Element"].IntValue(), cannons[i]->element);
        EXPECT_EQ(entries[i]["ShootWayNum"].IntValue(), cannons[i]->wayNum);
        EXPECT_EQ(entries[i]["ShootInterval"].IntValue(), cannons[i]->shootInterval);
        EXPECT_FLOAT_EQ(static_cast<float>(entries[i]["RotAngle"].NumberValue()), cannons[i]->rotAngle);
        EXPECT_EQ(player, cannons[i]->target.lock());
        EXPECT_EQ(600, cannons[i]->lifetime);
    }

    // Their life runs from the summon, while the boss still sleeps.
    Step(10);
    for (const auto& cannon : cannons) {
        EXPECT_EQ(590, cannon->lifetime);
        EXPECT_FALSE(cannon->isActive);
    }
    // The player comes: the boss wakes, and the cannons (updated before it) one frame later.
    player->MoveTo(Vector3(0, 8, 540));
    Step(1);
    EXPECT_TRUE(boss->isActive);
    EXPECT_FALSE(cannons[0]->isActive);
    Step(1);
    for (const auto& cannon : cannons) {
        EXPECT_TRUE(cannon->isActive);
    }

    // No new summon while any of them is left.
    boss->SpawnSpinCannons();
    EXPECT_EQ(4u, ObjectsOf<BossSpinCannon>().size());
    cannons.clear();
    Step(600 - 12);
    EXPECT_EQ(4u, ObjectsOf<BossSpinCannon>().size());
    Step(1);  // the 601st update ends them
    EXPECT_TRUE(ObjectsOf<BossSpinCannon>().empty());
    Step(1);
    EXPECT_TRUE(boss->spinCannons.empty());
    boss->SpawnSpinCannons();
    EXPECT_EQ(4u, ObjectsOf<BossSpinCannon>().size());
    for (const auto& cannon : ObjectsOf<BossSpinCannon>()) {
        EXPECT_EQ(600, cannon->lifetime);
    }

    // They go with their boss.
    boss->isAlive = false;
    boss.reset();
    Step(2);
    EXPECT_TRUE(ObjectsOf<BossSpinCannon>().empty());
}

TEST_F(Boss1stTest, ChooseAttackStartsTheMoveTheDrawPicks)
{
    auto boss = AwakeBoss();
    struct Case {
        int draw;
        int32_t phase;
        const char* animation;
        bool (*isState)(const Boss1st::BaseAction*);
    };
    const Case cases[] = {
        {0, Boss1st::kPhaseReady, "AttackReady",
         [](const Boss1st::BaseAction* a) { return dynamic_cast<const Boss1st::ActionMeleeAttack*>(a) != nullptr; }},
        {1, Boss1st::kPhaseAttack, "Shoot",
         [](const Boss1st::BaseAction* a) { return dynamic_cast<const Boss1st::ActionShootAttack*>(a) != nullptr; }},
        {2, Boss1st::kPhaseAttack, "Shoot",
         [](const Boss1st::BaseAction* a) { return dynamic_cast<const Boss1st::ActionAoeAttack*>(a) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        boss->ChangeToWait();
        boss->attackPhase = Boss1st::kPhaseNone;
        Choose(*boss, c.draw);
        EXPECT_TRUE(c.isState(boss->action.get()));
        EXPECT_EQ(c.phase, boss->attackPhase);
        EXPECT_EQ(c.animation, PlayingAnimation(*boss));
    }

    // The fourth move is a summon, and only when the last set is gone; the boss keeps waiting.
    boss->ChangeToWait();
    boss->attackPhase = Boss1st::kPhaseNone;
    Choose(*boss, 3);
    EXPECT_NE(nullptr, dynamic_cast<Boss1st::ActionWait*>(boss->action.get()));
    EXPECT_EQ(4u, ObjectsOf<BossSpinCannon>().size());
    for (const auto& cannon : ObjectsOf<BossSpinCannon>()) {
        cannon->isAlive = false;
    }
    Step(2);
    Choose(*boss, 3);
    EXPECT_NE(nullptr, dynamic_cast<Boss1st::ActionWait*>(boss->action.get()));
    EXPECT_EQ(4u, ObjectsOf<BossSpinCannon>().size());
}

TEST_F(Boss1stTest, TheWaitEndsWithAnAttackAndAGatherFlash)
{
    auto boss = AwakeBoss();
    boss->shootInterval = 120;
    boss->shootCount = 3;
    const size_t flashes = GatherFlashes();
    Step(3);  // counted down to 0
    EXPECT_EQ(0, boss->shootCount);
    EXPECT_NE(nullptr, dynamic_cast<Boss1st::ActionWait*>(boss->action.get()));

    RySrand(SeedForDraw(4, 1, 1));  // the first draw restarts the wait, the second picks
    Step(1);
    EXPECT_NE(nullptr, dynamic_cast<Boss1st::ActionShootAttack*>(boss->action.get()));
    EXPECT_GE(boss->shootCount, 120);
    EXPECT_LT(boss->shootCount, 240);
    EXPECT_EQ(flashes + 1, GatherFlashes());
}

TEST_F(Boss1stTest, MeleeLungesThroughItsPhasesWithTrailsAndHits)
{
    auto boss = AwakeBoss(Element::Dark);
    const int ready = AnimationFrames(*boss, "AttackReady");
    const int swing = AnimationFrames(*boss, "Attack");
    const int end = AnimationFrames(*boss, "AttackEnd");
    Choose(*boss, 0);
    ASSERT_EQ(Boss1st::kPhaseReady, boss->attackPhase);

    // Started between frames, the wind-up shows its first pose in the next frame.
    EXPECT_EQ(ready + 1, StepUntil([&] { return boss->attackPhase == Boss1st::kPhaseAttack; }, 1000));
    EXPECT_EQ("Attack", PlayingAnimation(*boss));
    EXPECT_EQ(0, player->hits);
    const Vector3 start = boss->worldMatrix.Translation();

    // The swing plays six times while the boss lunges at "Speed".
    int frames = 0;
    while (boss->attackPhase == Boss1st::kPhaseAttack && frames < 1000) {
        Step(1);
        ++frames;
        if (boss->attackPhase == Boss1st::kPhaseAttack) {
            EXPECT_NEAR(0.15f, std::hypot(boss->velocity.x, boss->velocity.z), 1e-4f);
            EXPECT_FALSE(boss->rightTrail.Points().empty());
            EXPECT_LE(boss->rightTrail.Points().size(), Boss1st::kTrailPoints);
            EXPECT_EQ(boss->rightTrail.Points().size(), boss->leftTrail.Points().size());
        }
    }
    EXPECT_EQ(6 * swing, frames);
    EXPECT_NEAR(0.15f * (6 * swing), Vector3::Distance(start, boss->worldMatrix.Translation()), 0.05f);
    EXPECT_GT(player->hits, 0);  // it lunged through the player, striking every frame
    EXPECT_EQ("AttackEnd", PlayingAnimation(*boss));
    EXPECT_TRUE(boss->rightTrail.Points().empty());
    EXPECT_TRUE(boss->leftTrail.Points().empty());

    const int hits = player->hits;
    EXPECT_EQ(end, StepUntil([&] { return boss->attackPhase == Boss1st::kPhaseNone; }, 1000));
    EXPECT_NE(nullptr, dynamic_cast<Boss1st::ActionWait*>(boss->action.get()));
    EXPECT_EQ("", PlayingAnimation(*boss));  // no animation until the next attack
    EXPECT_EQ(hits, player->hits);
}

TEST_F(Boss1stTest, ShootAttackFiresEightHomingBulletsAfterTheWindUp)
{
    auto boss = AwakeBoss(Element::Light);
    boss->shootInterval = 120;
    const int windUp = AnimationFrames(*boss, "Shoot");
    Choose(*boss, 1);
    const Matrix world = boss->worldMatrix;

    EXPECT_EQ(windUp + 1, StepUntil([&] { return !ObjectsOf<HormingBullet>().empty(); }, 1000));
    const auto bullets = ObjectsOf<HormingBullet>();
    ASSERT_EQ(8u, bullets.size());
    const float reach = std::hypot(3.5f, 1.5f);
    const Vector3 muzzle = Vector3::Transform(Vector3(0, 3.5f, 1.5f), world);
    float spread = 0.0f;
    for (const auto& bullet : bullets) {
        EXPECT_EQ(Element::Light, bullet->element);
        EXPECT_EQ(boss, bullet->owner.lock());
        EXPECT_EQ(player, bullet->target.lock());
        // Each starts on the sphere through the muzzle point, turned by at most 30 degrees
        // about X and Y.
        EXPECT_NEAR(reach, Vector3::Distance(world.Translation(), bullet->prevPosition), 1e-3f);
        EXPECT_LT(Vector3::Distance(muzzle, bullet->prevPosition), 2.0f * reach * std::sin(0.37f * 1.4142f));
        spread = std::max(spread, Vector3::Distance(muzzle, bullet->prevPosition));
    }
    EXPECT_GT(spread, 0.1f);
    EXPECT_EQ("ShootEnd", PlayingAnimation(*boss));
    EXPECT_NE(nullptr, dynamic_cast<Boss1st::ActionWait*>(boss->action.get()));
    EXPECT_EQ(Boss1st::kPhaseNone, boss->attackPhase);
    EXPECT_GE(boss->shootCount, 120);
    EXPECT_LT(boss->shootCount, 240);
}

TEST_F(Boss1stTest, AoeAttackDropsThreeMarkersUnderThePlayer)
{
    auto boss = AwakeBoss();
    const int windUp = AnimationFrames(*boss, "Shoot");
    const int recovery = AnimationFrames(*boss, "ShootEnd");
    player->MoveTo(Vector3(3, 0, 190));
    Choose(*boss, 2);

    // Markers drop their bullets after 100 frames and go: count every one ever placed.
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
    EXPECT_EQ("ShootEnd", PlayingAnimation(*boss));
    EXPECT_EQ(recovery + windUp, StepUntil([&] { return markers() == 2; }, 1000));
    EXPECT_EQ(recovery + windUp, StepUntil([&] { return markers() == 3; }, 1000));
    EXPECT_EQ(recovery,
              StepUntil([&] { return dynamic_cast<Boss1st::ActionWait*>(boss->action.get()) != nullptr; }, 1000));
    EXPECT_EQ(3u, markers());
    for (const auto& marker : placed) {
        EXPECT_EQ(boss, marker->owner.lock());
        ExpectVectorNear(Vector3(3, 0, 190), marker->worldMatrix.Translation());
        EXPECT_TRUE(marker->element == Element::Light || marker->element == Element::Dark);
    }
}

}  // namespace
