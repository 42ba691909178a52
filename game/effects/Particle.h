#pragma once

#include "framework/math/Matrix.h"
#include "framework/math/Vector3.h"
#include "game/effects/AnimationEffect.h"

// A small camera-facing sprite flying in a straight line (death bursts, thruster sparks).
// Lives lifetime + 1 updates.
class Particle : public AnimationEffect {
public:
    void Update() override;
    // spin: degrees per frame about X, Y and Z.
    virtual void SetMotion(const Vector3& startPosition, const Vector3& startVelocity, const Vector3& spinDegrees,
                           float startScale, int frames);

    Vector3 position;
    Vector3 velocity;
    Vector3 spin;
    Matrix rotation;
    float scale = 0.0f;
    int32_t lifetime = 0;

protected:
    // rotation := rotation x RotX x RotY x RotZ by one frame of spin.
    void AccumulateSpin();
};
