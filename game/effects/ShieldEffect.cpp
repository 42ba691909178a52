/*
 * Circles one shield around its owner. Each Update reads the owner's position and follows a change
 * of the owner's element with SwitchElement. It then places the shield orbitRadius out, turned
 * angle degrees about Y and raised kOrbitHeight. Once vanish is set it dissolves like Shield, and
 * Draw passes the dissolve to the model.
 */
#include "game/effects/ShieldEffect.h"

#include "framework/math/MathConstants.h"
#include "framework/math/Matrix.h"
#include "game/core/ModelComponent.h"
#include "game/core/ResourceFactory.h"

ShieldEffect::ShieldEffect() = default;

ShieldEffect::~ShieldEffect() = default;

void ShieldEffect::Update()
{
    // With the owner gone the effect dies, but this frame it is still placed around the last
    // centre it saw.
    if (std::shared_ptr<GameObject> holder = owner.lock()) {
        center = holder->worldMatrix.Translation();
        if (holder->element != element) {
            SwitchElement();
        }
    } else {
        isAlive = false;
    }

    // Facing outwards while circling the owner.
    worldMatrix = Matrix::Scale(scale) * Matrix::Translation(0.0f, 0.0f, orbitRadius) *
                  Matrix::RotationY(angle * kDegToRad) *
                  Matrix::Translation(center.x, center.y + kOrbitHeight, center.z);
    // At 3 degrees a frame one full turn takes 120 frames.
    angle += kTurnDegrees;
    if (angle >= 360.0f) {
        angle -= 360.0f;
    }

    if (vanish) {
        dissolve += kDissolveStep;
        if (dissolve > kDissolveEnd) {
            SpawnParticles(5);
            isAlive = false;
        }
    }
}

void ShieldEffect::Draw()
{
    if (modelComponent) {
        modelComponent->SetDissolveThreshold(dissolve);
    }
    GameObject::Draw();
}

void ShieldEffect::SwitchElement()
{
    const int32_t oldElement = element;
    element ^= 1;
    if (!modelComponent) {
        return;
    }
    // If the old element was Dark the new one is not, so at most one of these two swaps runs per
    // call.
    if (oldElement == Element::Dark) {
        modelComponent->SetModel(ResourceFactory::GetInstance().GetModel(kLightModel));
    }
    if (element == Element::Dark) {
        modelComponent->SetModel(ResourceFactory::GetInstance().GetModel(kDarkModel));
    }
}
