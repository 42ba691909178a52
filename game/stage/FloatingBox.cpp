/*
 * Scenery that tumbles and bobs: Deserialize draws a random start phase and size, and Update
 * advances the bob and the spin each frame.
 */
#include "game/stage/FloatingBox.h"

#include <cmath>

#include "framework/math/MathConstants.h"
#include "framework/platform/RyRandom.h"

namespace {

constexpr float kSpinStep = 0.05235988f;  // 3 degrees
constexpr float kBobStep = 0.02f;
constexpr float kBobHeight = 0.1f;
constexpr float kTwoPi = 2.0f * kPi;

}  // namespace

FloatingBox::FloatingBox() = default;

FloatingBox::~FloatingBox() = default;

void FloatingBox::Deserialize(const Json& json)
{
    GameObject::Deserialize(json);
    placedMatrix = worldMatrix;
    spinStep = Matrix::RotationY(kSpinStep) * Matrix::RotationX(kSpinStep);
    // The phase is a whole 0 to 5 plus a fraction from 0 to 1. The size below scales only the
    // three axis rows, leaving the position row alone.
    bobPhase = static_cast<float>(RyRand() % 6) + static_cast<float>(RyRand() / static_cast<double>(kRyRandMax));
    const float size = 1.0f + static_cast<float>(RyRand() / static_cast<double>(kRyRandMax));
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            worldMatrix.m[row][column] *= size;
        }
    }
    prevWorldMatrix = worldMatrix;
}

void FloatingBox::Update()
{
    bobPhase += kBobStep;
    if (bobPhase > kTwoPi) {
        bobPhase -= kTwoPi;
    }
    // Adding 0.1 sin(phase) each frame with phase steps of 0.02 moves the height by about 5(cos φ0
    // − cos φ), a swing of about 10 units.
    worldMatrix.m[3][1] += kBobHeight * std::sin(bobPhase);
    worldMatrix = spinStep * worldMatrix;
}
