/*
 * Spirals a sprite upwards around its owner's last seen position. Each Update places it first;
 * then, until lifetime runs out, it climbs by riseSpeed, turns 3 degrees and shrinks 5%.
 */
#include "game/effects/TwistEffect.h"

#include "framework/math/MathConstants.h"
#include "framework/math/Matrix.h"

namespace {

constexpr float kTurnDegrees = 3.0f;
constexpr float kShrink = 0.95f;

}  // namespace

void TwistEffect::Update()
{
    if (std::shared_ptr<GameObject> circled = owner.lock()) {
        center = circled->worldMatrix.Translation();
    }
    worldMatrix = Matrix::Scale(scale) * Matrix::Translation(0.0f, 0.0f, radius) *
                  Matrix::RotationY(angle * kDegToRad) * Matrix::Translation(center.x, center.y + height, center.z);
    // Because it is placed before this check, the last update still shows it at its final spot.
    if (lifetime <= 0) {
        isAlive = false;
        return;
    }
    lifetime -= 1;
    height += riseSpeed;
    angle += kTurnDegrees;
    scale *= kShrink;
}
