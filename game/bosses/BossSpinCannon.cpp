#include "game/bosses/BossSpinCannon.h"

BossSpinCannon::~BossSpinCannon() = default;

void BossSpinCannon::Update()
{
    const std::shared_ptr<GameObject> boss = owner.lock();
    if (!boss) {
        isAlive = false;
        return;
    }
    // The life runs from the summon, whether or not the boss has woken yet; the last frame
    // still turns and fires.
    if (lifetime > 0) {
        lifetime -= 1;
    } else {
        isAlive = false;
    }
    if (isActive) {
        SpinCannon::Update();
    } else if (boss->isActive) {
        Activate();
        SpinCannon::Update();
    }
}

void BossSpinCannon::Draw()
{
    if (isActive) {
        SpinCannon::Draw();
    }
}
