// The ordinary enemies (walking, flying, shield-carrying) in small scenes: waking for the
// player, shooting, turning and moving, being hit, a lost target, their settings, and the
// first enemy of the first stage.
//
// Index of this file:
// [SECTION] Loading and waking
// [SECTION] Shooting, turning and moving
// [SECTION] Being hit
// [SECTION] A lost target, the shield bearer, settings and the first stage
#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "EnemyTestSupport.h"
#include "framework/math/MathConstants.h"
#include "game/bullets/Bullet.h"
#include "game/characters/Player.h"
#include "game/core/ModelComponent.h"
#include "game/core/ObjectFactory.h"
#include "game/core/ResourceFactory.h"
#include "game/effects/AbsorbParticle.h"
#include "game/effects/AnimationEffect.h"
#include "game/effects/Shield.h"
#include "game/effects/TwistEffect.h"
#include "game/enemies/FlyEnemy.h"
#include "game/enemies/ShieldEnemy.h"
#include "game/enemies/WalkEnemy.h"

namespace {

using nlohmann::json;

const char* const kShootSound = "Data/Audio/SE/EnemyShoot.wav";
const char* const kExplosionSound = "Data/Audio/SE/Explosion.wav";
const char* const kReflectSound = "Data/Audio/SE/Reflect.wav";
const char* const kDamageSound = "Data/Audio/SE/EnemyDamage.wav";

// A scene entry for an enemy: tagged Character | AttackHit, with a body like the stages'.
std::string EnemyEntry(const std::string& className, json settings)
{
    // Each key in settings replaces the default of the same name through json::update, so
    // EnemyEntry("WalkEnemy", {{"HP", 2}}) gives HP 2 and keeps Tag 9, Radius 0.8 and CenterHight
    // 1.0.
    json entry = {{"ClassName", className}, {"Tag", 9}, {"HP", 3}, {"Radius", 0.8}, {"CenterHight", 1.0}};
    entry.update(settings);
    return entry.dump();
}

// Joins the entries with commas and adds none before the first, so LoadScene can put the text
// straight into the GameObjects array; an empty vector gives an empty array.
std::string Join(const std::vector<std::string>& entries)
{
    std::string text;
    for (const std::string& entry : entries) {
        text += (text.empty() ? "" : ",") + entry;
    }
    return text;
}

// Returns the first object with that name, cast to T. A missing name and an object of another type
// both give nullptr, so a failed lookup cannot tell the two apart.
template <class T>
std::shared_ptr<T> Named(const std::string& name)
{
    for (const auto& object : SceneManager::GetInstance().GetObjectList()) {
        if (object->name == name) {
            return std::dynamic_pointer_cast<T>(object);
        }
    }
    return nullptr;
}

// Plain sprite-sheet effects (not particles or sparkles) with the given division.
int SheetsOf(int columns, int rows)
{
    int count = 0;
    for (const auto& object : SceneManager::GetInstance().GetObjectList()) {
        auto effect = std::dynamic_pointer_cast<AnimationEffect>(object);
        // typeid on the dereferenced pointer gives the dynamic type, so subclasses of
        // AnimationEffect are left out of the count.
        if (effect && typeid(*effect) == typeid(AnimationEffect) && effect->quad.Columns() == columns &&
            effect->quad.Rows() == rows) {
            ++count;
        }
    }
    return count;
}

Vector3 Position(const GameObject& object)
{
    return object.worldMatrix.Translation();
}

// Reads the first three entries of one matrix row; the tests use row 2 as a bullet's forward
// direction.
Vector3 Row(const Matrix& m, int row)
{
    return Vector3(m(row, 0), m(row, 1), m(row, 2));
}

class EnemyTest : public EnemyFixture {
protected:
    // A bullet fired by shooter the way every shooter launches one, flying along +Z.
    std::shared_ptr<Bullet> Fire(const std::shared_ptr<GameObject>& shooter, int element, const Vector3& from)
    {
        // The bullet gets only a translation, so it keeps the unrotated facing of +Z. Setting
        // owner makes the hit code see the shooter; the hit is resolved on the next Step.
        auto bullet = std::make_shared<Bullet>();
        bullet->Deserialize(ResourceFactory::GetInstance().GetJson(Bullet::JsonPath(element)));
        bullet->SetMatrix(Matrix::Translation(from));
        bullet->element = element;
        bullet->owner = shooter;
        Scene().AddObject(bullet);
        return bullet;
    }
};

}  // namespace

// [SECTION] Loading and waking
TEST_F(EnemyTest, FactoryKnowsTheThreeEnemies)
{
    // Lookup by class name is case-sensitive, and an unknown name gives a null object.
    EXPECT_TRUE(std::dynamic_pointer_cast<WalkEnemy>(ObjectFactory::CreateObject("WalkEnemy")));
    EXPECT_TRUE(std::dynamic_pointer_cast<FlyEnemy>(ObjectFactory::CreateObject("FlyEnemy")));
    EXPECT_TRUE(std::dynamic_pointer_cast<ShieldEnemy>(ObjectFactory::CreateObject("ShieldEnemy")));
    EXPECT_FALSE(ObjectFactory::CreateObject("walkenemy"));
}

TEST_F(EnemyTest, StaysHiddenAndFrozenUntilThePlayerIsStrictlyWithinRangeThenAppears)
{
    // HormingMin 12 is above HormingMax 10, so no distance lies inside the walking band and the
    // enemy never walks. An interval of 1000 keeps its first shot far outside the frames checked
    // here.
    const json sleeper = {{"IsActive", false}, {"HormingMax", 10}, {"HormingMin", 12}, {"ShootInterval", 1000}};
    json early = sleeper;
    early["Name"] = "Early";
    early["Pos"] = {3, 3, 0};
    json late = sleeper;
    late["Name"] = "Late";
    late["Pos"] = {0, 3, 20};
    // "Early" is loaded before the player, so it never finds a target.
    LoadScene(Join({FloorEntry(floorModel), EnemyEntry("WalkEnemy", early), PlayerEntry(Vector3(0, 3, 0)),
                    EnemyEntry("WalkEnemy", late)}));
    const auto earlyEnemy = Named<WalkEnemy>("Early");
    const auto enemy = Named<WalkEnemy>("Late");
    const auto player = PlayerStandIn();
    ASSERT_TRUE(earlyEnemy && enemy && player);
    // The target is bound when the scene loads, and only for enemies listed after the player.
    EXPECT_TRUE(earlyEnemy->target.expired());
    EXPECT_EQ(enemy->target.lock(), player);

    Step(30);
    EXPECT_FALSE(enemy->isActive);
    EXPECT_NE(enemy->tag & Tag::AttackHit, 0u) << "an inactive AttackHit object casts no shadow";
    EXPECT_FLOAT_EQ(Position(*enemy).y, 3.0f) << "no gravity while asleep";
    EXPECT_TRUE(ObjectsOf<TwistEffect>().empty());

    // The enemy is at z 20 and the player at z 10, a distance of exactly 10, which does not wake
    // it.
    player->worldMatrix = Matrix::Translation(0, 3, 10);  // exactly hormingMax away
    Step();
    EXPECT_FALSE(enemy->isActive);

    // A distance of 9.99 is below hormingMax 10, and the enemy wakes on this frame.
    player->worldMatrix = Matrix::Translation(0, 3, 10.01f);
    Step();
    EXPECT_TRUE(enemy->isActive);
    EXPECT_FALSE(earlyEnemy->isActive) << "no target, no waking, however close";
    EXPECT_EQ(ObjectsOf<TwistEffect>().size(), 5u) << "the first burst on the first active frame";
    EXPECT_LT(Position(*enemy).y, 3.0f) << "gravity works once awake";

    // The bursts come every 7 active frames. After frame 29 the next one would be due at 36, and
    // the check shows there is none.
    Step(28);  // bursts on active frames 1, 8, 15, 22 and 29
    EXPECT_EQ(ObjectsOf<TwistEffect>().size(), 25u);
    Step(7);
    EXPECT_EQ(ObjectsOf<TwistEffect>().size(), 25u) << "five bursts only";

    Step(30);
    // The 30 frames give gravity time to bring the enemy from 3 down onto the floor model at 0.
    EXPECT_NEAR(Position(*enemy).y, 0.0f, 1e-4f) << "landed on the floor";
    EXPECT_TRUE(enemy->isActive) << "an awake enemy never sleeps again";
}

// [SECTION] Shooting, turning and moving
TEST_F(EnemyTest, FiresTheBulletOfItsElementWhenTheCounterRunsOut)
{
    // At 60 frames a second, 1.5 seconds makes the Attack and Shoot clips 90 frames long.
    const std::string model = WriteEnemyModel(folder, "walker", 1.5f);  // a 90-frame attack
    for (int element : {Element::Light, Element::Dark}) {
        SCOPED_TRACE(element);
        played.clear();
        LoadScene(Join({FloorEntry(floorModel), PlayerEntry(Vector3(0, 0, 30)),
                        EnemyEntry("WalkEnemy", {{"IsActive", true},
                                                 {"Element", element},
                                                 {"HormingMax", 20},
                                                 {"HormingMin", 0},
                                                 {"ShootInterval", 100},
                                                 {"ModelFileName", model}})}));
        const auto enemy = The<WalkEnemy>();
        ASSERT_TRUE(enemy);
        // At load the counter is set to a value from interval to 2 * interval - 1, here 100 to
        // 199. The fixture's fixed seed makes it the same on every run.
        const int start = enemy->shootCount;
        ASSERT_GE(start, 100);
        ASSERT_LE(start, 199);

        // Frame n sees the counter at start - (n - 1): the attack starts below 60.
        Step(start - 59);
        EXPECT_FALSE(std::dynamic_pointer_cast<WalkEnemy::ActionAttack>(enemy->action));
        Step();
        EXPECT_TRUE(std::dynamic_pointer_cast<WalkEnemy::ActionAttack>(enemy->action));
        EXPECT_EQ(SheetsOf(10, 1), 1) << "one gather flash";

        // The next 58 frames see 58 down to 1. The frame after them sees 0 and fires.
        Step(58);
        EXPECT_TRUE(ObjectsOf<Bullet>().empty());
        EXPECT_EQ(Played(kShootSound), 0);
        Step();  // the counter reached 0
        const std::vector<std::shared_ptr<Bullet>> bullets = ObjectsOf<Bullet>();
        ASSERT_EQ(bullets.size(), 1u);
        const std::shared_ptr<Bullet>& bullet = bullets.front();
        EXPECT_EQ(bullet->element, element);
        EXPECT_EQ(bullet->owner.lock(), enemy);
        EXPECT_EQ(bullet->lifeSpan, 129) << "settings from the element's bullet file, one frame flown";
        const Vector3 at = Position(*bullet);
        EXPECT_NEAR(at.x, 0.0f, 1e-5f);
        EXPECT_NEAR(at.y, 1.0f, 1e-5f) << "1 above the feet";
        EXPECT_NEAR(at.z, 1.5f, 1e-5f) << "1 ahead, then one step of 0.5 along the facing direction";
        EXPECT_EQ(Played(kShootSound), 1);
        // After the shot the counter holds a new value one below the load-time range, 99 to 198.
        EXPECT_GE(enemy->shootCount, 99);
        EXPECT_LE(enemy->shootCount, 198);

        // The shot came 59 frames after the gather, and these 31 frames make the 90 of the attack
        // clip.
        Step(31);  // the attack animation (90 frames from the gather) has ended
        EXPECT_TRUE(std::dynamic_pointer_cast<WalkEnemy::ActionWait>(enemy->action));
        EXPECT_EQ(ObjectsOf<Bullet>().size(), 1u);
    }
}

TEST_F(EnemyTest, TurnsTowardsThePlayerByAtMostTurnSpeed)
{
    struct Case {
        float facing;  // degrees
        Vector3 player;
        float turnSpeed;
        float expectedStep;  // degrees
    };
    // Puts the player 3 degrees off +Z at a distance of 10; x is taken from the sine, so positive
    // angles lean towards +X.
    const float s = std::sin(3.0f * kDegToRad);
    const float c = std::cos(3.0f * kDegToRad);
    // In the fifth case the enemy faces 170 and the player is at -170. The raw gap of -340 wraps
    // to +20 and is clamped to +10, crossing 180. The sixth case mirrors it, and the last, a gap
    // of exactly 180, turns the positive way.
    const Case cases[] = {
        {0, Vector3(10 * s, 0, 10 * c), 10, 3},  // faces the player in one frame
        {0, Vector3(10, 5, 0), 10, 10},          // only the horizontal direction counts
        {0, Vector3(-10, 0, 0), 10, -10},
        {0, Vector3(10, 0, 0), 2.5f, 2.5f},
        {170, Vector3(-10 * std::sin(170 * kDegToRad), 0, 10 * std::cos(170 * kDegToRad)), 10, 10},  // the short way
        {-170, Vector3(10 * std::sin(170 * kDegToRad), 0, 10 * std::cos(170 * kDegToRad)), 10, -10},
        {0, Vector3(0, 0, -10), 10, 10},  // exactly behind: the positive way
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.facing);
        auto enemy = std::make_shared<WalkEnemy>();
        auto player = std::make_shared<GameObject>();
        player->worldMatrix = Matrix::Translation(test.player);
        enemy->target = player;
        enemy->turnSpeed = test.turnSpeed;
        enemy->rotation.y = test.facing * kDegToRad;
        // Updates the world matrix after the facing set above, before the turn is computed.
        enemy->UpdateWorldMatrix();
        enemy->TurnToTarget();
        // The change in rotation.y, in degrees, is the step the turn took.
        EXPECT_NEAR((enemy->rotation.y - test.facing * kDegToRad) / kDegToRad, test.expectedStep, 1e-3f);
    }

    auto alone = std::make_shared<WalkEnemy>();
    alone->TurnToTarget();
    EXPECT_FLOAT_EQ(alone->rotation.y, 0.0f) << "no target, no turn";
}

TEST_F(EnemyTest, WalksOnlyWhileThePlayerIsInsideTheBand)
{
    struct Case {
        float playerZ;
        bool walks;
    };
    // The band is 5 to 20, both ends included.
    const Case cases[] = {{10, true}, {20, true}, {3, false}, {25, false}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.playerZ);
        LoadScene(
            Join({FloorEntry(floorModel), PlayerEntry(Vector3(0, 0, test.playerZ)),
                  EnemyEntry("WalkEnemy",
                             {{"IsActive", true}, {"HormingMax", 20}, {"HormingMin", 5}, {"ShootInterval", 1000}})}));
        const auto enemy = The<WalkEnemy>();
        ASSERT_TRUE(enemy);
        Step(10);
        const Vector3 at = Position(*enemy);
        // The enemy faces +Z by default and the player stands on +Z, so 10 frames of walking give
        // 0.5.
        EXPECT_NEAR(at.z, test.walks ? 0.5f : 0.0f, 1e-4f) << "0.05 per frame along the facing direction";
        EXPECT_NEAR(at.x, 0.0f, 1e-5f);
        EXPECT_NEAR(at.y, 0.0f, 1e-4f);
        if (test.walks) {
            EXPECT_TRUE(std::dynamic_pointer_cast<WalkEnemy::ActionWalk>(enemy->action));
        } else {
            EXPECT_TRUE(std::dynamic_pointer_cast<WalkEnemy::ActionWait>(enemy->action));
        }
    }
}

TEST_F(EnemyTest, FlyEnemyRisesSpinningThenHoversAndAimsAtTheFeetSilently)
{
    // There is no floor here, so the height comes only from the rise and the hover.
    const std::string model = WriteEnemyModel(folder, "flyer", 1.5f);
    LoadScene(Join({PlayerEntry(Vector3(0, 0, 20)), EnemyEntry("FlyEnemy", {{"IsActive", true},
                                                                            {"Element", Element::Dark},
                                                                            {"CenterHight", 0},
                                                                            {"HormingMax", 15},
                                                                            {"HormingMin", 0},
                                                                            {"ShootInterval", 200},
                                                                            {"MoveToY", 5},
                                                                            {"ModelFileName", model},
                                                                            {"Pos", {0, 2, 0}}})}));
    const auto enemy = The<FlyEnemy>();
    ASSERT_TRUE(enemy);
    Step(30);
    EXPECT_NEAR(Position(*enemy).y, 3.5f, 1e-3f) << "0.05 per frame, no gravity";
    // 0.17453292 radians is 10 degrees.
    EXPECT_NEAR(enemy->rotation.y, 30 * 0.17453292f, 1e-3f) << "10 degrees per frame while rising";
    EXPECT_TRUE(std::dynamic_pointer_cast<FlyEnemy::ActionAppear>(enemy->action));

    // Rising from 2 to MoveToY 5 at 0.05 a frame takes 60 frames; 65 have now passed. The last
    // step may overshoot by up to one step, hence the 5.05 bound.
    Step(35);
    EXPECT_FALSE(std::dynamic_pointer_cast<FlyEnemy::ActionAppear>(enemy->action));
    const float height = Position(*enemy).y;
    EXPECT_GE(height, 5.0f);
    EXPECT_LE(height, 5.05f + 1e-4f);

    std::shared_ptr<Bullet> bullet;
    // Waits up to 500 frames. The counter starts at most 399 with interval 200, so the timer runs
    // out well inside that.
    for (int frame = 0; frame < 500 && !bullet; ++frame) {
        Step();
        const auto bullets = ObjectsOf<Bullet>();
        bullet = bullets.empty() ? nullptr : bullets.front();
    }
    ASSERT_TRUE(bullet) << "fires on its timer";
    EXPECT_FLOAT_EQ(Position(*enemy).y, height) << "hovers at the height it reached";
    EXPECT_EQ(bullet->element, Element::Dark);
    // The expected aim goes from the enemy's centre (CenterHight 0) to the player's feet at y 0.
    const Vector3 aim = (Vector3(0, 0, 20) - Vector3(0, height, 0)).Normalized();
    const Vector3 dir = Row(bullet->worldMatrix, 2).Normalized();
    EXPECT_NEAR(dir.x, aim.x, 1e-3f);
    EXPECT_NEAR(dir.y, aim.y, 1e-3f) << "aimed down at the player's feet";
    EXPECT_NEAR(dir.z, aim.z, 1e-3f);
    const Vector3 at = Position(*bullet);
    const Vector3 expected = Vector3(0, height, 1) + aim * 0.5f;  // 1 ahead, no height offset
    EXPECT_NEAR(at.y, expected.y, 1e-3f);
    EXPECT_NEAR(at.z, expected.z, 1e-3f);
    // This enemy fires without requesting the shoot sound.
    EXPECT_EQ(Played(kShootSound), 0);
}

// [SECTION] Being hit
TEST_F(EnemyTest, SameElementReflectsOtherElementHurtsAndTheLastHitExplodesOnce)
{
    struct Case {
        int element;
        int columns;
        int rows;
    };
    // The explosion grid depends on the element: 4 by 8 for Light and 6 by 5 for Dark.
    for (const Case& test : {Case{Element::Light, 4, 8}, Case{Element::Dark, 6, 5}}) {
        SCOPED_TRACE(test.element);
        played.clear();
        // The player, at distance 15, is outside the band 0 to 5, so the enemy stays at z 5 while
        // the bullets fly towards it.
        LoadScene(Join({FloorEntry(floorModel), PlayerEntry(Vector3(0, 0, -10)),
                        EnemyEntry("WalkEnemy", {{"IsActive", true},
                                                 {"Element", test.element},
                                                 {"HP", 2},
                                                 {"HormingMax", 5},
                                                 {"HormingMin", 0},
                                                 {"ShootInterval", 1000},
                                                 {"Pos", {0, 0, 5}}})}));
        const auto enemy = The<WalkEnemy>();
        const auto player = PlayerStandIn();
        ASSERT_TRUE(enemy && player);
        Step();
        // Flips the low bit of the element to get the other one of the pair.
        const int other = test.element ^ 1;

        Fire(player, test.element, Vector3(0, 1, 3.5f));
        Step();
        EXPECT_EQ(enemy->hp, 2);
        // A bullet of the enemy's own element leaves HP unchanged, plays the reflect sound, spawns
        // five absorb particles and is removed.
        EXPECT_EQ(Played(kReflectSound), 1);
        EXPECT_EQ(ObjectsOf<AbsorbParticle>().size(), 5u);
        EXPECT_TRUE(ObjectsOf<Bullet>().empty());

        Fire(player, other, Vector3(0, 1, 3.5f));
        Step();
        EXPECT_EQ(enemy->hp, 1);
        EXPECT_TRUE(InScene(enemy.get()));
        EXPECT_EQ(Played(kExplosionSound), 0);
        EXPECT_EQ(SheetsOf(test.columns, test.rows), 0);

        // Two bullets in the same frame: the second finds the enemy already dead.
        Fire(player, other, Vector3(0, 1, 3.5f));
        // The second bullet starts 0.2 higher, at a place of its own.
        Fire(player, other, Vector3(0, 1.2f, 3.5f));
        Step();
        EXPECT_FALSE(enemy->isAlive);
        EXPECT_FALSE(InScene(enemy.get())) << "removed at the end of the update";
        EXPECT_EQ(SheetsOf(test.columns, test.rows), 1) << "one explosion of the enemy's element";
        EXPECT_EQ(Played(kExplosionSound), 1);

        // A direct hit after death must not run the death path again.
        enemy->Damage(1);
        EXPECT_EQ(SheetsOf(test.columns, test.rows), 1) << "a dead enemy does not explode again";
        EXPECT_EQ(Played(kExplosionSound), 1);
    }
}

TEST_F(EnemyTest, AHitItSurvivesFlashesItRedForFiveFramesWithTheDamageSound)
{
    // All three enemy classes share this hit feedback.
    for (const char* className : {"WalkEnemy", "FlyEnemy", "ShieldEnemy"}) {
        SCOPED_TRACE(className);
        played.clear();
        LoadScene(Join({FloorEntry(floorModel), PlayerEntry(Vector3(0, 0, -10)),
                        EnemyEntry(className, {{"Name", "Enemy"},
                                               {"IsActive", true},
                                               {"HP", 2},
                                               {"HormingMax", 5},
                                               {"ShootInterval", 1000},
                                               {"Pos", {0, 0, 5}}})}));
        const auto enemy = Named<GameObject>("Enemy");
        ASSERT_TRUE(enemy);
        Step();

        enemy->Damage(1);
        EXPECT_EQ(Played(kDamageSound), 1);
        // Draw runs before each read, so each read sees the flash state after drawing. The flash
        // shows on the five draws after the hit and is gone on the sixth.
        for (int frame = 0; frame < 5; ++frame) {
            enemy->Draw();
            EXPECT_TRUE(enemy->modelComponent->GetRedFlash()) << "frame " << frame;
            Step();
        }
        enemy->Draw();
        EXPECT_FALSE(enemy->modelComponent->GetRedFlash());

        // The last hit explodes without the damage sound.
        enemy->Damage(1);
        EXPECT_FALSE(enemy->isAlive);
        EXPECT_EQ(Played(kDamageSound), 1);
        EXPECT_EQ(Played(kExplosionSound), 1);
    }
}

// [SECTION] A lost target, the shield bearer, settings and the first stage
TEST_F(EnemyTest, AnExpiredTargetLeavesEnemiesStandingAndShootingOnTheirTimer)
{
    // An interval of 60 keeps the counter at most 119. Over 300 frames, Walker and Shielder each
    // fire at least twice, which gives the four shoot sounds below; the flyer fires silently.
    const std::string model = WriteEnemyModel(folder, "any", 1.5f);
    const json common = {
        {"IsActive", true}, {"HormingMax", 20}, {"HormingMin", 0}, {"ShootInterval", 60}, {"ModelFileName", model}};
    json walker = common;
    walker["Name"] = "Walker";
    walker["Pos"] = {0, 0, 0};
    json flyer = common;
    flyer["Name"] = "Flyer";
    flyer["MoveToY"] = 2;
    flyer["CenterHight"] = 0;
    flyer["Pos"] = {8, 2, 0};
    json shielder = common;
    shielder["Name"] = "Shielder";
    shielder["Pos"] = {-8, 0, 0};
    json sleeper = common;
    sleeper["Name"] = "Sleeper";
    sleeper["IsActive"] = false;
    // At 60 from the player, beyond HormingMax 20, the sleeper never wakes.
    sleeper["Pos"] = {0, 0, 60};
    LoadScene(
        Join({FloorEntry(floorModel), PlayerEntry(Vector3(0, 0, 10)), EnemyEntry("WalkEnemy", walker),
              EnemyEntry("FlyEnemy", flyer), EnemyEntry("ShieldEnemy", shielder), EnemyEntry("WalkEnemy", sleeper)}));
    Step(5);
    // Clearing isAlive makes the scene drop the player at the end of the next update, which leaves
    // every bound target expired.
    PlayerStandIn()->isAlive = false;
    Step();
    ASSERT_FALSE(PlayerStandIn());

    const std::vector<std::string> awake = {"Walker", "Flyer", "Shielder"};
    std::vector<Vector3> before;
    for (const std::string& name : awake) {
        before.push_back(Position(*Named<BaseEnemy>(name)));
    }
    played.clear();
    Step(300);
    for (size_t i = 0; i < awake.size(); ++i) {
        SCOPED_TRACE(awake[i]);
        const auto enemy = Named<BaseEnemy>(awake[i]);
        ASSERT_TRUE(enemy);
        EXPECT_TRUE(enemy->target.expired());
        // y is left out because the flyer keeps its own height.
        EXPECT_NEAR(Position(*enemy).x, before[i].x, 1e-4f) << "no walking without a target";
        EXPECT_NEAR(Position(*enemy).z, before[i].z, 1e-4f);
    }
    EXPECT_GE(Played(kShootSound), 4) << "the walking enemies keep firing on their timers";
    bool flyerFired = false;
    for (const auto& bullet : ObjectsOf<Bullet>()) {
        // Ownership is the only way to tell the flyer's bullets apart, since its shots make no
        // sound.
        flyerFired = flyerFired || bullet->owner.lock() == Named<BaseEnemy>("Flyer");
    }
    EXPECT_TRUE(flyerFired) << "the flying enemy fires along its facing direction";
    EXPECT_FALSE(Named<BaseEnemy>("Sleeper")->isActive);
}

TEST_F(EnemyTest, ShieldEnemyCarriesItsShieldOnTheArmAndWakesItWithItself)
{
    const std::string model = WriteEnemyModel(folder, "shielder", 1.5f);
    // ShieldElemnt is the key the loader reads for the shield's element, here Dark against the
    // bearer's Light.
    LoadScene(Join({FloorEntry(floorModel), PlayerEntry(Vector3(0, 0, 30)),
                    EnemyEntry("ShieldEnemy", {{"IsActive", false},
                                               {"Element", Element::Light},
                                               {"ShieldElemnt", Element::Dark},
                                               {"HormingMax", 20},
                                               {"HormingMin", 0},
                                               {"ShootInterval", 1000},
                                               {"ModelFileName", model}})}));
    const auto enemy = The<ShieldEnemy>();
    const auto shield = The<Shield>();
    ASSERT_TRUE(enemy && shield);
    EXPECT_EQ(enemy->shield.lock(), shield);
    EXPECT_EQ(shield->owner.lock(), enemy);
    EXPECT_EQ(shield->element, Element::Dark) << "the shield's element is its own";
    EXPECT_NE(shield->tag & Tag::Shield, 0u) << "settings from the shield file";
    EXPECT_NEAR(Position(*shield).x, kArmX, 1e-5f) << "placed on the arm at load";
    EXPECT_NEAR(Position(*shield).z, kArmStartZ, 1e-5f);

    // Stays asleep while the player is 30 away, beyond HormingMax 20.
    Step(5);
    EXPECT_FALSE(enemy->isActive);
    EXPECT_FALSE(shield->isActive);

    // At 15 the player is inside HormingMax 20, so the enemy wakes on the next step.
    PlayerStandIn()->worldMatrix = Matrix::Translation(0, 0, 15);
    Step(30);
    EXPECT_TRUE(enemy->isActive);
    EXPECT_TRUE(shield->isActive) << "the shield shows up with its bearer";
    // 30 frames of walking at 0.05; the animator poses before it advances, so 30 steps of the
    // one-second "Walk" show the arm at frame 29.
    const float walked = 30 * 0.05f;
    // The one-second Walk clip lasts 60 frames and the arm moves linearly from kArmStartZ to
    // kArmEndZ. At frame 29 it has covered 29/60 of the way.
    const float arm = kArmStartZ + (kArmEndZ - kArmStartZ) * 29.0f / 60.0f;
    EXPECT_NEAR(Position(*enemy).z, walked, 1e-3f);
    EXPECT_NEAR(Position(*enemy).x, 0.0f, 1e-5f) << "its own shield, overlapping its body, does not push it";
    const Vector3 held = Position(*shield);
    EXPECT_NEAR(held.x, kArmX, 1e-3f);
    EXPECT_NEAR(held.y, kArmY, 1e-3f);
    EXPECT_NEAR(held.z, walked + arm, 1e-3f) << "the shield follows the arm's animated pose";

    // Any other character would be pushed out of that shield.
    const Vector3 start = enemy->nextPosition;
    // The qualified call skips virtual dispatch and runs the base Character check. The base check
    // moves the enemy out of its own shield, so ShieldEnemy's override is what lets it overlap its
    // own shield.
    enemy->Character::BumpCheck();
    EXPECT_GT((enemy->nextPosition - start).Length(), 1e-3f);
}

TEST_F(EnemyTest, ReadsItsKeysAndNeverDividesByAZeroInterval)
{
    struct Case {
        const char* settings;
        int interval;
    };
    // An interval of zero, a negative number, a non-number or no key at all gives 1.
    const Case cases[] = {
        {R"({"ShootInterval": 120})", 120},
        {R"({"ShootInterval": 0})", 1},
        {R"({"ShootInterval": -5})", 1},
        {R"({"ShootInterval": "often"})", 1},
        {R"({})", 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.settings);
        auto enemy = std::make_shared<WalkEnemy>();
        enemy->Deserialize(Json::Parse(test.settings));
        EXPECT_EQ(enemy->shootInterval, test.interval);
        // The load-time counter lies in the range interval to 2 * interval - 1; with an interval
        // of 1 that is exactly 1.
        EXPECT_GE(enemy->shootCount, test.interval);
        EXPECT_LT(enemy->shootCount, 2 * test.interval);
    }

    // A one-frame interval fires every other frame, without a target.
    auto hose = std::make_shared<WalkEnemy>();
    // Tag 9 gives this object the same tag the scene entries use, and it fires with no target and
    // no scene file.
    hose->Deserialize(Json::Parse(R"({"Tag": 9, "ShootInterval": 0})"));
    Scene().AddObject(hose);
    Step(10);
    // Firing every other frame gives at least four bullets in ten frames.
    EXPECT_GE(ObjectsOf<Bullet>().size(), 4u);

    auto flyer = std::make_shared<FlyEnemy>();
    flyer->Deserialize(Json::Parse(R"({"HormingMax": 30.5, "HormingMin": 10, "ShootInterval": 140, "MoveToY": 7.25})"));
    EXPECT_FLOAT_EQ(flyer->hormingMax, 30.5f);
    EXPECT_FLOAT_EQ(flyer->hormingMin, 10.0f);
    EXPECT_FLOAT_EQ(flyer->moveToY, 7.25f);
    auto copy = std::make_shared<FlyEnemy>();
    // Round trip through Serialize: each value read back must equal what was written.
    copy->Deserialize(Json(flyer->Serialize()));
    EXPECT_FLOAT_EQ(copy->hormingMax, 30.5f) << "the editor's copy reads back the same";
    EXPECT_FLOAT_EQ(copy->hormingMin, 10.0f);
    EXPECT_EQ(copy->shootInterval, 140);
    EXPECT_FLOAT_EQ(copy->moveToY, 7.25f);
}

TEST_F(EnemyTest, TheFirstStagesFirstEnemyWakesForThePlayerFiresAndDies)
{
    // Loads the real first stage; the enemy with the lowest z is taken as the first one the player
    // meets.
    Scene().LoadScene("Data/Json/Scene/Stage1.json");
    const auto player = The<Player>();
    const std::vector<std::shared_ptr<WalkEnemy>> walkers = ObjectsOf<WalkEnemy>();
    ASSERT_TRUE(player);
    ASSERT_FALSE(walkers.empty());
    std::shared_ptr<WalkEnemy> first;
    for (const auto& walker : walkers) {
        EXPECT_EQ(walker->target.lock(), player) << walker->name;
        if (!first || Position(*walker).z < Position(*first).z) {
            first = walker;
        }
    }
    Step(10);
    for (const auto& walker : walkers) {
        EXPECT_FALSE(walker->isActive) << "the player starts far from every enemy";
    }

    // Just inside the first enemy's wake-up distance, and nobody else's.
    const Vector3 near = Position(*first) - Vector3(0, 0, first->hormingMax - 1.0f);
    // All three position fields are set, so none of them still holds the old spot when the player
    // updates.
    player->nextPosition = near;
    player->prevPosition = near;
    player->worldMatrix.SetTranslation(near);
    Step();
    for (const auto& walker : walkers) {
        EXPECT_EQ(walker->isActive, walker == first) << walker->name;
    }

    bool fired = false;
    // The counter never holds more than 2 * interval - 1 after waking, so a shot is due within 2 *
    // interval + 1 frames.
    for (int frame = 0; frame < 2 * first->shootInterval + 1 && !fired; ++frame) {
        Step();
        for (const auto& bullet : ObjectsOf<Bullet>()) {
            fired = fired || bullet->owner.lock() == first;
        }
    }
    EXPECT_TRUE(fired);
    EXPECT_GE(Played(kShootSound), 1);

    // The player's bullets of the other element, each starting just in front of the body.
    const int other = first->element ^ 1;
    // Fires one bullet per frame, at most 10, and stops as soon as the enemy dies. Bullets of the
    // other element hurt, as the hit test above shows.
    for (int shot = 0; shot < 10 && first->isAlive; ++shot) {
        Fire(player, other, first->collisionCenter - Vector3(0, 0, 1));
        Step();
    }
    EXPECT_FALSE(InScene(first.get()));
    EXPECT_EQ(Played(kExplosionSound), 1);
    // Expects the element's explosion grid, as in the hit test.
    EXPECT_EQ(SheetsOf(first->element == Element::Dark ? 6 : 4, first->element == Element::Dark ? 5 : 8), 1);
}
