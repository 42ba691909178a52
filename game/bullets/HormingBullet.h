#pragma once

#include "game/bullets/Bullet.h"

// A bullet that turns towards its target by at most one degree per frame. The launcher
// sets `target` before adding it; without one it flies straight.
class HormingBullet : public Bullet {
public:
    void Update() override;
};
