#include <functional>
#include <memory>
#include <string>

#include "BulletTestSupport.h"
#include "game/bullets/Bullet.h"

// Which objects a bullet's hit test sees when objects join the scene during the frame: all
// those in the list when the bullet moves, wherever they stand in it, and none that join
// later, not even those its own hits bring in.
namespace {

// Runs a callback in its update (a shooter, a spawner).
class Spawner : public GameObject {
public:
    void Update() override
    {
        if (onUpdate) {
            onUpdate();
        }
    }
    std::function<void()> onUpdate;
};

// A target whose first hit brings a second target into the scene at its own place.
class SplittingTarget : public Target {
public:
    void Damage(int amount) override
    {
        Target::Damage(amount);
        if (!child) {
            child = std::make_shared<Target>();
            child->worldMatrix = worldMatrix;
            child->collisionCenter = collisionCenter;
            child->tag = tag;
            child->element = element;
            child->hp = 3;
            child->radius = radius;
            SceneManager::GetInstance().AddObject(child);
        }
    }
    std::shared_ptr<Target> child;
};

class HitVisibility : public SceneFixture {
protected:
    // A Light bullet of the shooter's at the origin flying along +z at 0.5 per frame.
    std::shared_ptr<Bullet> MakeBullet(const std::shared_ptr<GameObject>& shooter)
    {
        auto bullet = std::make_shared<Bullet>();
        bullet->Deserialize(Json::Parse(R"({"Speed": 0.5, "LifeSpan": 100, "Radius": 0.3, "Element": 0})"));
        bullet->SetMatrix(FacingMatrix(Vector3(0, 0, 0), Vector3(0, 0, 1)));
        bullet->owner = shooter;
        return bullet;
    }
    // A Dark target in the bullet's path, made but not yet in the scene.
    static std::shared_ptr<Target> MakeTarget()
    {
        auto target = std::make_shared<Target>();
        target->worldMatrix = Matrix::Translation(0, 0, 1);
        target->collisionCenter = Vector3(0, 0, 1);
        target->tag = Tag::Character | Tag::AttackHit;
        target->element = Element::Dark;
        target->hp = 3;
        target->radius = 1.0f;
        return target;
    }
    std::shared_ptr<Spawner> AddSpawner(std::function<void()> onUpdate)
    {
        auto spawner = std::make_shared<Spawner>();
        spawner->onUpdate = std::move(onUpdate);
        Scene().AddObject(spawner);
        return spawner;
    }
};

}  // namespace

TEST_F(HitVisibility, ATargetAddedBeforeTheBulletMovesIsHitThatFrameOneAddedAfterItTheNext)
{
    auto shooter = AddObject(Vector3(0, 0, -5), Tag::Player | Tag::Character);
    struct Case {
        const char* name;
        bool spawnerBeforeBullet;
        int damageAfterOneFrame;
    };
    const Case cases[] = {
        {"spawned earlier in the frame, behind the bullet in the list", true, 1},
        {"spawned after the bullet has moved", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene().LoadScene("");
        Scene().AddObject(shooter);
        auto target = MakeTarget();
        auto bullet = MakeBullet(shooter);
        bool spawned = false;
        auto spawn = [&] {
            if (!spawned) {
                Scene().AddObject(target);
                spawned = true;
            }
        };
        if (c.spawnerBeforeBullet) {
            AddSpawner(spawn);
            Scene().AddObject(bullet);
        } else {
            Scene().AddObject(bullet);
            AddSpawner(spawn);
        }
        Step();
        EXPECT_EQ(target->damageCalls, c.damageAfterOneFrame);
        EXPECT_EQ(InScene(bullet.get()), c.damageAfterOneFrame == 0);
        Step();
        EXPECT_EQ(target->damageCalls, 1) << "hit exactly once either way";
    }
}

TEST_F(HitVisibility, WhatAHitBringsInIsLeftToTheBulletsThatMoveAfterIt)
{
    auto shooter = AddObject(Vector3(0, 0, -5), Tag::Player | Tag::Character);
    auto target = std::make_shared<SplittingTarget>();
    target->worldMatrix = Matrix::Translation(0, 0, 1);
    target->collisionCenter = Vector3(0, 0, 1);
    target->tag = Tag::Character | Tag::AttackHit;
    target->element = Element::Dark;
    target->hp = 3;
    target->radius = 1.0f;
    Scene().AddObject(target);
    Scene().AddObject(MakeBullet(shooter));
    Scene().AddObject(MakeBullet(shooter));

    Step();
    ASSERT_TRUE(target->child);
    EXPECT_EQ(target->damageCalls, 2) << "both bullets hit the first target";
    EXPECT_EQ(target->child->damageCalls, 1) << "only the second bullet was there to see the new one";
}
