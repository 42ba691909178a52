#pragma once

#include "framework/math/Matrix.h"
#include "game/core/GameObject.h"

// Scenery: a box that tumbles slowly about its own axes and bobs up and down, at a random
// size between 1 and 2 times its model.
class FloatingBox : public GameObject {
public:
    FloatingBox();
    ~FloatingBox() override;

    void Deserialize(const Json& json) override;
    void Update() override;

    Matrix spinStep;        // applied before the world matrix every frame
    float bobPhase = 0.0f;  // radians
    Matrix placedMatrix;    // as read, before the random size, the spin and the bobbing

protected:
    Matrix PlacedMatrix() const override { return placedMatrix; }
};
