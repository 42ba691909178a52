/*
 * Steps effects and particles through the scene to check how long they live, how they move and
 * which random numbers they draw. UpdatesLived counts steps until an object leaves the scene list.
 * Owner fields are weak pointers, and the tests show effects keeping their last position once the
 * followed object dies or is released. The spawn tests reseed the generator so they can replay the
 * first particle's draws by hand.
 */
#include <cmath>
#include <memory>
#include <vector>

#include "BulletTestSupport.h"
#include "framework/platform/RyRandom.h"
#include "game/effects/AbsorbParticle.h"
#include "game/effects/AnimationEffect.h"
#include "game/effects/Particle.h"
#include "game/effects/TwistEffect.h"

namespace {

class EffectTest : public SceneFixture {
protected:
    // Scene updates until the object leaves the list (at most limit).
    static int UpdatesLived(const GameObject* object, int limit = 1000)
    {
        for (int frame = 1; frame <= limit; ++frame) {
            Step();
            if (!InScene(object)) {
                return frame;
            }
        }
        // -1 means the object was still in the scene after limit updates, which no expected count
        // matches.
        return -1;
    }
};

}  // namespace

TEST_F(EffectTest, SheetEffectsEndOnTheirLastCell)
{
    struct Case {
        int columns;
        int rows;
        bool loop;
        int updates;
    };
    // One cell every two updates; an effect ends when it first shows its last cell, looping
    // or not. A sheet of no cells counts as one cell.
    const Case cases[] = {{1, 1, false, 1},  {10, 1, false, 18}, {10, 1, true, 18},
                          {4, 8, false, 62}, {6, 5, false, 58},  {0, 0, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
        auto effect = std::make_shared<AnimationEffect>();
        effect->SetAnimationInfo(nullptr, 2.5f, c.columns, c.rows, 0.0f, true, c.loop);
        Scene().AddObject(effect);
        EXPECT_EQ(UpdatesLived(effect.get()), c.updates);
    }
}

TEST_F(EffectTest, AFollowingEffectStaysOnItsTargetsCollisionCentre)
{
    auto player = AddObject(Vector3(1, 2, 3), Tag::Player);
    auto flash = std::make_shared<AnimationEffect>();
    flash->SetAnimationInfo(nullptr, 3.0f, 10, 1, 45.0f, true, false);
    flash->SetFollowTarget(player);
    Scene().AddObject(flash);
    Step();
    player->collisionCenter = Vector3(4, 5, 6);
    Step();
    // The effect follows the target's collision centre, not its world matrix, and catches up on
    // the next step.
    EXPECT_EQ(flash->worldMatrix.Translation(), Vector3(4, 5, 6));
    player->isAlive = false;
    // With the target no longer alive, two more steps leave the effect where it was.
    Step(2);
    EXPECT_EQ(flash->worldMatrix.Translation(), Vector3(4, 5, 6)) << "a target that has gone leaves it where it was";
}

TEST_F(EffectTest, ParticleFliesForLifetimePlusOneUpdates)
{
    auto particle = std::make_shared<Particle>();
    // After one step the start (1, 0, 0) plus velocity (0, 0.5, 0) gives (1, 0.5, 0), and a spin
    // of 90 about Y turns row 2 to +X.
    particle->SetMotion(Vector3(1, 0, 0), Vector3(0, 0.5f, 0), Vector3(0, 90, 0), 2.0f, 3);
    Scene().AddObject(particle);
    Step();
    EXPECT_EQ(particle->worldMatrix.Translation(), Vector3(1, 0.5f, 0));
    EXPECT_FLOAT_EQ(particle->scale, 0.2f);
    EXPECT_NEAR(particle->rotation(2, 0), 1.0f, 1e-5f) << "spun 90 degrees about Y";
    // Lifetime 3 lasts 3 + 1 = 4 updates: one already stepped and three more here.
    EXPECT_EQ(UpdatesLived(particle.get()), 3) << "4 updates in all";
}

TEST_F(EffectTest, AbsorbParticleFliesFreeThenHomesOrVanishes)
{
    auto absorber = AddObject(Vector3(0, 0, 0), Tag::Player);
    absorber->collisionCenter = Vector3(0, 0, 100);  // out of reach during the free flight
    auto homing = std::make_shared<AbsorbParticle>();
    // Lifetime 0 is given on purpose, to show the 80 free frames at 0.01 on X do not depend on it.
    homing->SetMotion(Vector3(0, 0, 0), Vector3(0.01f, 0, 0), Vector3(), 1.0f, 0);
    homing->target = absorber;
    auto orphan = std::make_shared<AbsorbParticle>();
    orphan->target = absorber;
    Scene().AddObject(homing);
    Scene().AddObject(orphan);

    Step(80);
    EXPECT_NEAR(homing->worldMatrix.Translation().x, 0.8f, 1e-4f) << "80 free frames, lifetime unused";
    EXPECT_TRUE(InScene(homing.get()));

    // The absorber sits 0.25 above the particle, and one step of 0.2 leaves 0.05, inside the 0.1
    // arrival distance.
    absorber->collisionCenter = homing->worldMatrix.Translation() + Vector3(0, 0.25f, 0);
    Step();
    EXPECT_NEAR(homing->worldMatrix.Translation().y, 0.2f, 1e-5f) << "0.2 per frame towards the absorber";
    EXPECT_TRUE(InScene(homing.get()));
    Step();
    EXPECT_FALSE(InScene(homing.get())) << "within 0.1: arrived";

    // Destroyed during the other one's free flight: it lives on until its own ends.
    auto late = std::make_shared<AbsorbParticle>();
    late->target = absorber;
    Scene().AddObject(late);
    Step();
    absorber->isAlive = false;
    // The particle had one step before this and lasts 80 more, so it leaves on its 81st update,
    // the first after its free flight.
    absorber.reset();
    EXPECT_EQ(UpdatesLived(late.get()), 80);
    EXPECT_FALSE(InScene(orphan.get()));
}

TEST_F(EffectTest, TwistEffectCirclesItsOwnerAndKeepsTheLastCentre)
{
    auto owner = AddObject(Vector3(10, 0, 0), Tag::Character);
    auto twist = std::make_shared<TwistEffect>();
    twist->owner = owner;
    twist->angle = 90.0f;
    twist->radius = 2.0f;
    Scene().AddObject(twist);
    Step();
    // (0, 0, radius) turned 90 degrees about Y is (radius, 0, 0).
    const Vector3 first = twist->worldMatrix.Translation();
    EXPECT_NEAR(first.x, 12.0f, 1e-4f);
    EXPECT_NEAR(first.y, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(twist->height, 0.05f);
    // One update adds 3 to the angle and 0.05 to the height, and multiplies the starting scale 1.3
    // by 0.95.
    EXPECT_FLOAT_EQ(twist->angle, 93.0f);
    EXPECT_FLOAT_EQ(twist->scale, 1.3f * 0.95f);

    owner->isAlive = false;
    Step();
    // The owner is dead for one step and then its last reference is dropped, yet the effect keeps
    // circling the centre it last saw.
    owner.reset();
    Step();
    const Vector3 later = twist->worldMatrix.Translation();
    EXPECT_NEAR(Vector3::Distance(Vector3(later.x, 0, later.z), Vector3(10, 0, 0)), 2.0f, 1e-4f)
        << "still circling where the owner was";
    // Three updates have already run, and 38 more make 41 for lifetime 40.
    EXPECT_EQ(UpdatesLived(twist.get()), 38) << "41 updates in all for lifetime 40";
}

TEST_F(EffectTest, SpawnParticlesDrawsItsRandomNumbersInOrder)
{
    auto character = AddObject(Vector3(5, 0, 0), Tag::Character);
    character->collisionCenter = Vector3(5, 1, 0);
    character->element = Element::Dark;
    RySrand(7);
    // Each particle draws its random numbers in this order: three for direction, three for spin,
    // one for scale and one for lifetime.
    character->SpawnParticles(40);
    auto particles = ObjectsOf<Particle>();
    ASSERT_EQ(particles.size(), 40u);

    RySrand(7);  // the first particle again, by hand
    const float r1 = static_cast<float>(RyRand() / 32767.0);
    const float r2 = static_cast<float>(RyRand() / 32767.0);
    const float r3 = static_cast<float>(RyRand() / 32767.0);
    // The y component comes from r2 alone and is never negative, which is why every velocity
    // points up or level. The normalised direction is then scaled to length 0.03.
    const Vector3 velocity = Vector3(r1 - 0.5f, r2, r3 - 0.5f).Normalized() * 0.03f;
    Vector3 spin;
    // Taking % 8 and subtracting 4 gives -4 to 3, the range checked below.
    spin.x = static_cast<float>(RyRand() % 8 - 4);
    spin.y = static_cast<float>(RyRand() % 8 - 4);
    spin.z = static_cast<float>(RyRand() % 8 - 4);
    const float scale = static_cast<float>(RyRand() % 2 + 1);
    const int lifetime = RyRand() % 100;
    EXPECT_EQ(particles[0]->velocity, velocity);
    EXPECT_EQ(particles[0]->spin, spin);
    EXPECT_EQ(particles[0]->scale, scale);
    EXPECT_EQ(particles[0]->lifetime, lifetime);

    for (const auto& particle : particles) {
        EXPECT_EQ(particle->position, Vector3(5, 1, 0)) << "characters burst from their collision centre";
        EXPECT_NEAR(particle->velocity.Length(), 0.03f, 1e-6f);
        EXPECT_GE(particle->velocity.y, 0.0f) << "upward-biased";
        for (float s : {particle->spin.x, particle->spin.y, particle->spin.z}) {
            EXPECT_GE(s, -4.0f);
            EXPECT_LE(s, 3.0f);
        }
        EXPECT_TRUE(particle->scale == 1.0f || particle->scale == 2.0f);
        EXPECT_GE(particle->lifetime, 0);
        EXPECT_LT(particle->lifetime, 100);
        EXPECT_TRUE(particle->additive);
    }

    Scene().LoadScene("");
    auto box = AddObject(Vector3(-3, 2, 0), Tag::StageObject);
    // The collision centre is moved far away to show that a non-character bursts from its position
    // instead.
    box->collisionCenter = Vector3(0, 50, 0);
    // A count of zero spawns nothing.
    box->SpawnParticles(0);
    EXPECT_TRUE(ObjectsOf<Particle>().empty());
    box->SpawnParticles(1);
    ASSERT_EQ(ObjectsOf<Particle>().size(), 1u);
    EXPECT_EQ(ObjectsOf<Particle>()[0]->position, Vector3(-3, 2, 0)) << "others from their position";
}

TEST_F(EffectTest, SpawnTwistEffectAddsFiveSparklesEvenWithoutAnOwningPointer)
{
    auto owner = AddObject(Vector3(0, 0, 0), Tag::Character);
    owner->radius = 1.5f;
    owner->SpawnTwistEffect();
    auto twists = ObjectsOf<TwistEffect>();
    ASSERT_EQ(twists.size(), 5u);
    for (size_t i = 0; i < twists.size(); ++i) {
        // The five sparkles are spaced 72 degrees apart: 0, 72, 144, 216 and 288.
        EXPECT_FLOAT_EQ(twists[i]->angle, static_cast<float>(i * 72));
        EXPECT_FLOAT_EQ(twists[i]->radius, 1.5f);
        EXPECT_EQ(twists[i]->owner.lock(), owner);
        EXPECT_EQ(twists[i]->lifetime, 40);
    }

    Scene().LoadScene("");
    GameObject unowned;  // not held by a shared pointer: no owner, no throw
    EXPECT_NO_THROW(unowned.SpawnTwistEffect());
    twists = ObjectsOf<TwistEffect>();
    ASSERT_EQ(twists.size(), 5u);
    // With no shared pointer to lock, each sparkle's owner is left empty.
    EXPECT_TRUE(twists[0]->owner.expired());
}
