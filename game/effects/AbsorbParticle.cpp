/*
 * Moves an absorb particle in two phases: free flight on its own velocity and spin while flyFrames
 * lasts, then a fixed-step approach to the absorbing object's collision center.
 */
#include "game/effects/AbsorbParticle.h"

namespace {

constexpr float kHomingStep = 0.2f;
constexpr float kArrivalDistance = 0.1f;

}  // namespace

void AbsorbParticle::Update()
{
    if (flyFrames > 0) {
        position += velocity;
        AccumulateSpin();
        worldMatrix = rotation * Matrix::Translation(position);
        flyFrames -= 1;
        return;
    }

    std::shared_ptr<GameObject> absorber = target.lock();
    if (!absorber) {
        isAlive = false;
        return;
    }
    // Homing writes only the matrix translation and never position, so the current spot is read
    // back from worldMatrix.
    const Vector3 here = worldMatrix.Translation();
    const Vector3 toTarget = absorber->collisionCenter - here;
    // It dies within 0.1 of the center but still takes this frame's 0.2 step.
    if (toTarget.Length() <= kArrivalDistance) {
        isAlive = false;
    }
    worldMatrix.SetTranslation(here + toTarget.Normalized() * kHomingStep);
}
