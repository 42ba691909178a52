#pragma once

#include <memory>

#include "game/effects/Particle.h"

// Flies freely for 80 frames, then homes onto the object that absorbed the bullet and
// vanishes on arrival, or at once when that object is gone.
class AbsorbParticle : public Particle {
public:
    void Update() override;

    int32_t flyFrames = 80;
    std::weak_ptr<GameObject> target;
};
