#pragma once

#include <memory>

#include "game/core/GameObject.h"

// A breakable shield carried by an enemy. It has its own hit points; when they run out, or
// when its carrier disappears, it dissolves and bursts into particles, and nothing hits it
// any more while it dissolves. The carrier places it every frame with SetMatrix.
class Shield : public GameObject {
public:
    static constexpr float kDissolveStep = 0.003f;
    static constexpr float kDissolveEnd = 0.5f;

    Shield();
    ~Shield() override;

    void Update() override;
    // Not drawn while inactive (its carrier has not appeared yet).
    void Draw() override;
    // A bullet of the other element: one hit point; below 1 the shield breaks. A broken
    // shield is no target any more; told it was hit all the same, it only sounds hit.
    void Damage(int amount) override;
    // A bullet of the shield's own element is stopped with the reflect sound.
    void SameElementHit() override;

    bool broken = false;
    float dissolve = 0.0f;  // 0 to 0.5
    std::weak_ptr<GameObject> owner;

private:
    // Starts the dissolve and takes the shield out of the targets (its AttackHit bit).
    void Break();
};
