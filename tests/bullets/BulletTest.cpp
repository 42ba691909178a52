/*
 * Tests Bullet end to end in a scene. Settings come from per-element JSON files. Flight moves
 * speed units per frame along the normalised forward axis, and each lit bullet adds a point light
 * every frame. Lifespan counts frames. Hits follow an element rule that depends on the shooter's
 * and the target's tags. Shields can be broken, one bullet can hit several targets in a frame,
 * stage geometry stops a bullet, and the shooter can go away while the bullet is in flight.
 * Targets from the fixture count their Damage, same-element and death calls, so each case is
 * checked by those counters, the hit points, the AbsorbParticle objects and whether the bullet is
 * still in the scene.
 */
#include <memory>
#include <string>
#include <vector>

#include "BulletTestSupport.h"
#include "framework/graphics/RyShaderHub.h"
#include "game/bullets/Bullet.h"
#include "game/core/ResourceFactory.h"
#include "game/effects/AbsorbParticle.h"
#include "game/effects/AnimationEffect.h"
#include "game/effects/Shield.h"
#include "tests/support/SoundRecorder.h"

namespace {

class BulletTest : public SceneFixture {
protected:
    // A bullet launched the way shooters do, at the origin, flying along +Z.
    std::shared_ptr<Bullet> Launch(const std::shared_ptr<GameObject>& shooter, int element, float speed = 0.5f,
                                   int life = 100, const Vector3& dir = Vector3(0, 0, 1))
    {
        auto bullet = std::make_shared<Bullet>();
        // std::to_string writes six decimals, so speed 0.5 becomes "Speed": 0.500000, which is
        // still valid JSON.
        bullet->Deserialize(Json::Parse(R"({"Speed": )" + std::to_string(speed) + R"(, "LifeSpan": )" +
                                        std::to_string(life) + R"(, "Radius": 0.3, "Element": )" +
                                        std::to_string(element) + "}"));
        // The bullet is placed at the origin facing dir. The default dir (0,0,1) puts the bullet
        // at z 0.5 after one step at speed 0.5.
        bullet->SetMatrix(FacingMatrix(Vector3(0, 0, 0), dir));
        bullet->element = element;
        // The owner's tags decide which targets the bullet may hit, as the element-rule table
        // below shows.
        bullet->owner = shooter;
        Scene().AddObject(bullet);
        return bullet;
    }
};

}  // namespace

TEST_F(BulletTest, LaunchTakesTheElementFileAndANullFileGivesALifelessBullet)
{
    Bullet bullet;
    // The Light settings file gives speed 0.5, life 130, radius 0.3, and an additive single-column
    // sprite 1 unit wide.
    bullet.Deserialize(ResourceFactory::GetInstance().GetJson(Bullet::JsonPath(Element::Light)));
    EXPECT_FLOAT_EQ(bullet.speed, 0.5f);
    EXPECT_EQ(bullet.lifeSpan, 130);
    EXPECT_FLOAT_EQ(bullet.radius, 0.3f);
    EXPECT_EQ(bullet.element, Element::Light);
    ASSERT_TRUE(bullet.effect);
    EXPECT_TRUE(bullet.effect->additive);
    EXPECT_EQ(bullet.effect->quad.Columns(), 1);
    // Vertex 0 and vertex 3 lie on opposite sides of the quad, so their x difference is the
    // sprite's width.
    EXPECT_FLOAT_EQ(bullet.effect->quad.Vertices()[3].Pos.x - bullet.effect->quad.Vertices()[0].Pos.x, 1.0f)
        << "the sprite is 1 unit wide";

    Bullet dark;
    dark.Deserialize(ResourceFactory::GetInstance().GetJson(Bullet::JsonPath(Element::Dark)));
    EXPECT_EQ(dark.element, Element::Dark);

    auto missing = std::make_shared<Bullet>();
    // A missing file gives default settings: life 0 and no effect.
    missing->Deserialize(ResourceFactory::GetInstance().GetJson("Data/Json/NoSuchBullet.json"));
    EXPECT_EQ(missing->lifeSpan, 0);
    EXPECT_FALSE(missing->effect);
    Scene().AddObject(missing);
    Step();
    EXPECT_FALSE(InScene(missing.get())) << "a bullet without settings dies in its first update";
}

TEST_F(BulletTest, FliesSpeedPerFrameAlongItsForwardAxisAndLightsItsSurroundings)
{
    auto shooter = AddObject(Vector3(0, 0, -5), Tag::Player);
    auto light = Launch(shooter, Element::Light);
    Matrix longForward = FacingMatrix(Vector3(10, 0, 0), Vector3(1, 0, 0));
    // The forward row is replaced with length 2. After two steps at speed 0.5 the bullet is still
    // only 1 unit on, at (11,0,0), which shows the axis is normalised.
    longForward.SetRow(2, Vector4(2, 0, 0, 0));  // any length: it is normalised
    auto dark = Launch(shooter, Element::Dark);
    dark->SetMatrix(longForward);

    Step(2);
    // Two steps of 0.5 put the bullet at z 1.0. prevPosition holds the position before the last
    // step, z 0.5.
    EXPECT_EQ(light->worldMatrix.Translation(), Vector3(0, 0, 1.0f));
    EXPECT_EQ(dark->worldMatrix.Translation(), Vector3(11.0f, 0, 0));
    EXPECT_EQ(light->prevPosition, Vector3(0, 0, 0.5f));

    const cbLight& lights = RyShaderHub::GetInstance().light.Get();
    // Each lit bullet adds one point light per frame, with radius 3 and colour +3 for Light or -3
    // for Dark.
    ASSERT_EQ(lights.g_PL_Cnt[0], 2);
    EXPECT_EQ(lights.g_PL[0].Pos, Vector3(0, 0, 1.0f));
    EXPECT_FLOAT_EQ(lights.g_PL[0].Radius, 3.0f);
    EXPECT_EQ(lights.g_PL[0].Color, Vector3(3, 3, 3));
    EXPECT_EQ(lights.g_PL[1].Color, Vector3(-3, -3, -3)) << "a Dark bullet darkens";

    // On the very next frame the count drops to 1, so the lights are rebuilt every frame rather
    // than kept.
    light->element = 2;  // neither element: no light
    Step();
    EXPECT_EQ(RyShaderHub::GetInstance().light.Get().g_PL_Cnt[0], 1);
}

TEST_F(BulletTest, LifeSpanCountsFramesAndAStillBulletNeverHits)
{
    auto shooter = AddObject(Vector3(0, 0, -5), Tag::Player | Tag::Character);
    auto reached = AddTarget(Vector3(0, 0, 1.5f), Tag::Character | Tag::AttackHit, Element::Dark);
    auto once = Launch(shooter, Element::Light, 0.5f, 1);
    Step();
    EXPECT_EQ(reached->damageCalls, 1) << "a bullet with life 1 moves and tests once";
    EXPECT_FALSE(InScene(once.get()));

    // This bullet flies along -Z, away from the target, so only its life ends it. It is still
    // present after 2 frames and gone after the third.
    auto three = Launch(shooter, Element::Light, 0.5f, 3, Vector3(0, 0, -1));
    Step(2);
    EXPECT_TRUE(InScene(three.get()));
    Step();
    EXPECT_FALSE(InScene(three.get()));

    auto overlapped = AddTarget(Vector3(0, 0, 0), Tag::Character | Tag::AttackHit, Element::Dark);
    // A speed of 0 keeps it on top of the target at the origin for its whole 5-frame life.
    auto still = Launch(shooter, Element::Light, 0.0f, 5);
    Step(4);
    EXPECT_TRUE(InScene(still.get()));
    Step();
    EXPECT_FALSE(InScene(still.get()));
    EXPECT_EQ(overlapped->damageCalls, 0) << "a bullet that does not move tests nothing";
}

TEST_F(BulletTest, ElementRuleAgainstCharactersAndShields)
{
    const uint32_t player = Tag::Player | Tag::Character;
    const uint32_t enemy = Tag::Character;
    // damage is the expected number of Damage calls and also the loss from 3 hp. same counts
    // same-element calls, absorbParticles counts AbsorbParticle objects created, and bulletDies
    // says whether the bullet is removed.
    struct Case {
        const char* name;
        uint32_t shooterTag;
        int bulletElement;
        uint32_t targetTag;
        int targetElement;
        bool targetActive;
        bool targetAlive;
        int damage;
        int same;
        size_t absorbParticles;
        bool bulletDies;
    };
    // A player's bullet hits enemies and shields, while an enemy's bullet hits only the player.
    // Opposite elements deal damage. On a same-element enemy or shield, a player's bullet reflects
    // and spawns 5 particles, while an enemy's bullet on a same-element player is absorbed with no
    // particles. An invincible target still stops the bullet, but takes no damage.
    const Case cases[] = {
        {"player's Light bullet, Dark enemy", player, 0, enemy | Tag::AttackHit, 1, true, true, 1, 0, 0, true},
        {"player's Light bullet, Light enemy reflects", player, 0, enemy | Tag::AttackHit, 0, true, true, 0, 1, 5,
         true},
        {"enemy's Dark bullet, Dark player absorbs", enemy, 1, player | Tag::AttackHit, 1, true, true, 0, 1, 0, true},
        {"enemy's Light bullet, Dark player", enemy, 0, player | Tag::AttackHit, 1, true, true, 1, 0, 0, true},
        {"invincible target", player, 0, enemy | Tag::AttackHit | Tag::Invincible, 1, true, true, 0, 0, 0, true},
        {"player's Light bullet, Dark shield", player, 0, Tag::Shield | Tag::AttackHit, 1, true, true, 1, 0, 0, true},
        {"player's Light bullet, Light shield", player, 0, Tag::Shield | Tag::AttackHit, 0, true, true, 0, 1, 5, true},
        {"enemy's bullet passes a shield", enemy, 0, Tag::Shield | Tag::AttackHit, 1, true, true, 0, 0, 0, false},
        {"enemy's bullet passes an enemy", enemy, 0, enemy | Tag::AttackHit, 1, true, true, 0, 0, 0, false},
        {"inactive enemy is not hit", player, 0, enemy | Tag::AttackHit, 1, false, true, 0, 0, 0, false},
        {"enemy already dead this frame", player, 0, enemy | Tag::AttackHit, 1, true, false, 0, 0, 0, false},
        {"not AttackHit", player, 0, enemy, 1, true, true, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene().LoadScene("");
        auto shooter = AddObject(Vector3(0, 0, -5), c.shooterTag);
        // The target sits at z 1.2 with 3 hp, while after one step the bullet is at z 0.5, which
        // is where the particles must start.
        auto target = AddTarget(Vector3(0, 0, 1.2f), c.targetTag, c.targetElement, 3);
        target->isActive = c.targetActive;
        target->isAlive = c.targetAlive;
        auto bullet = Launch(shooter, c.bulletElement);
        Step();
        EXPECT_EQ(target->damageCalls, c.damage);
        EXPECT_EQ(target->hp, 3 - c.damage);
        EXPECT_EQ(target->sameElementCalls, c.same);
        const auto particles = ObjectsOf<AbsorbParticle>();
        EXPECT_EQ(particles.size(), c.absorbParticles);
        for (const auto& particle : particles) {
            EXPECT_EQ(particle->target.lock(), std::static_pointer_cast<GameObject>(target));
            // Added during the walk, they already flew one frame.
            EXPECT_NEAR(Vector3::Distance(particle->position - particle->velocity, Vector3(0, 0, 0.5f)), 0.0f, 1e-6f)
                << "they start at the bullet";
            // Each particle moves at 0.03 per frame toward the target and has a lifetime under
            // 150.
            EXPECT_NEAR(particle->velocity.Length(), 0.03f, 1e-6f);
            EXPECT_LT(particle->lifetime, 150);
        }
        EXPECT_EQ(InScene(bullet.get()), !c.bulletDies) << "a bullet that hit is removed in the same frame";
    }
}

TEST_F(BulletTest, ABrokenShieldLetsBulletsThroughWhileItDissolves)
{
    support::SoundRecorder sounds;
    auto player = AddObject(Vector3(0, 0, -5), Tag::Player | Tag::Character);
    auto carrier = AddObject(Vector3(0, 0, 3), Tag::Character);
    auto shield = std::make_shared<Shield>();
    // The shield is Dark with 1 hp, belongs to the carrier, and sits at z 1.2, in the path of
    // bullets fired along +Z.
    shield->Deserialize(Json::Parse(R"({"Tag": 136, "Element": 1, "HP": 1, "Radius": 1.0})"));
    shield->owner = carrier;
    shield->SetMatrix(Matrix::Translation(0, 0, 1.2f));
    Scene().AddObject(shield);
    // This step puts the shield into the scene before any bullet is fired at it.
    Step();

    // A Light bullet against the Dark shield takes its only hit point. The shield breaks, the
    // bullet is removed, and exactly one enemy-damage sound plays.
    auto breaking = Launch(player, Element::Light);
    Step();
    EXPECT_TRUE(shield->broken);
    EXPECT_FALSE(InScene(breaking.get()));
    EXPECT_EQ(sounds.played, std::vector<std::string>{"Data/Audio/SE/EnemyDamage.wav"});

    // Dissolving, it is still there to see, but neither bullet of either element stops.
    sounds.played.clear();
    auto other = Launch(player, Element::Light);
    auto same = Launch(player, Element::Dark);
    // After three more frames both bullets are past z 1.2, having set off no sound and no
    // particles.
    Step(3);
    EXPECT_TRUE(InScene(shield.get()));
    EXPECT_TRUE(InScene(other.get()));
    EXPECT_TRUE(InScene(same.get()));
    EXPECT_GT(other->worldMatrix.Translation().z, 1.2f) << "flown through the shield";
    EXPECT_TRUE(sounds.played.empty());
    EXPECT_TRUE(ObjectsOf<AbsorbParticle>().empty());
}

TEST_F(BulletTest, OneBulletAffectsEverythingItOverlapsAndAKillRunsOnDeadOnce)
{
    auto shooter = AddObject(Vector3(0, 0, -5), Tag::Player | Tag::Character);
    // The two targets are 1 unit apart with 1 hp each, and both lie within the first bullet's
    // reach after one step.
    auto first = AddTarget(Vector3(0.5f, 0, 1), Tag::Character | Tag::AttackHit, Element::Dark, 1);
    auto second = AddTarget(Vector3(-0.5f, 0, 1), Tag::Character | Tag::AttackHit, Element::Dark, 1);
    auto killer = Launch(shooter, Element::Light);
    // Both bullets take the same path. The second one updates after the targets are already marked
    // dead in this frame.
    auto late = Launch(shooter, Element::Light);  // in the same frame it finds them dead
    Step();
    EXPECT_EQ(first->damageCalls, 1);
    EXPECT_EQ(second->damageCalls, 1);
    EXPECT_EQ(first->deathCalls, 1);
    EXPECT_EQ(second->deathCalls, 1);
    EXPECT_FALSE(InScene(killer.get()));
    EXPECT_TRUE(InScene(late.get())) << "dead targets are not hit again";
    EXPECT_FALSE(InScene(first.get()));
    EXPECT_FALSE(InScene(second.get()));
}

TEST_F(BulletTest, StageGeometryStopsABullet)
{
    ScratchFolder folder;
    auto ground = std::make_shared<GameObject>();
    ground->Deserialize(
        Json::Parse(R"({"Tag": 4, "ModelFileName": ")" + WriteFloorModel(folder, "Floor", 5.0f) + R"("})"));
    Scene().AddObject(ground);
    // This stage object has no model, so it does not stop the bullet even though the bullet passes
    // through its position at y 0.5.
    auto noMesh = AddObject(Vector3(0, 0.5f, 0), Tag::StageObject);  // a stage object without model
    auto shooter = AddObject(Vector3(0, 5, 0), Tag::Character);
    auto bullet = Launch(shooter, Element::Light, 0.5f, 100, Vector3(0, 0, 1));
    // Multiplying by 0.017453292 turns 90 degrees into radians. The rotation about X turns the
    // forward axis to -Y, and the bullet starts at y 1.
    bullet->SetMatrix(Matrix::RotationX(90.0f * 0.017453292f) * Matrix::Translation(0, 1.0f, 0));  // flies down

    Step();
    // One step brings it to y 0.5, clear of the floor by more than its 0.3 radius. The next step
    // reaches the floor, which removes the bullet but leaves the ground in place.
    EXPECT_NEAR(bullet->worldMatrix.Translation().y, 0.5f, 1e-5f);
    EXPECT_TRUE(InScene(bullet.get())) << "0.5 above the floor, radius 0.3";
    Step();
    EXPECT_FALSE(InScene(bullet.get()));
    EXPECT_TRUE(InScene(ground.get()));
}

// A bullet keeps flying when whoever fired it is gone, but it no longer hits anything.
TEST_F(BulletTest, ABulletWhoseShooterDiedFliesOnHarmlessly)
{
    auto shooter = AddObject(Vector3(0, 0, -5), Tag::Character);
    auto player = AddTarget(Vector3(0, 0, 3), Tag::Player | Tag::Character | Tag::AttackHit, Element::Dark);
    auto bullet = Launch(shooter, Element::Light, 0.5f, 20);
    Step();
    // Marking the shooter dead lets the next step remove it from the scene. reset() then drops the
    // last reference here, which the owner.expired() check confirms.
    shooter->isAlive = false;
    Step();
    shooter.reset();
    ASSERT_TRUE(bullet->owner.expired());
    Step(10);
    // After 1 + 1 + 10 steps of 0.5 the bullet is at z 6, so it has passed the player at z 3
    // without dealing damage.
    EXPECT_NEAR(bullet->worldMatrix.Translation().z, 6.0f, 1e-4f) << "it kept flying";
    EXPECT_EQ(player->damageCalls, 0);
    // Eight more frames bring the total to its life of 20, and the bullet is removed.
    Step(8);
    EXPECT_FALSE(InScene(bullet.get())) << "and ends with its life";
}
