#pragma once

#include <memory>

#include "framework/math/Vector3.h"
#include "game/effects/AnimationEffect.h"

// A sparkle spiralling upwards around its owner (element change, death of a boss). When the
// owner goes, it keeps circling the last place it saw it. Lives lifetime + 1 updates.
class TwistEffect : public AnimationEffect {
public:
    void Update() override;

    // Set by the creator: owner, angle and radius; lifetime, scale and riseSpeed where they
    // differ from these.
    std::weak_ptr<GameObject> owner;
    Vector3 center;
    float angle = 0.0f;  // orbit angle in degrees
    float height = 0.0f;
    int32_t lifetime = 40;
    float scale = 1.3f;
    float radius = 0.0f;  // orbit radius
    float riseSpeed = 0.05f;
};
