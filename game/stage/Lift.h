#pragma once

#include "framework/math/Matrix.h"
#include "framework/math/Vector3.h"
#include "game/core/GameObject.h"

// A platform that, once stood on, travels to "MoveTo", waits there and travels back, then
// stops until it is stood on again. Riders follow it through prevWorldMatrix.
class Lift : public GameObject {
public:
    static constexpr int32_t kWaitFrames = 180;

    Lift();
    ~Lift() override;

    void Deserialize(const Json& json) override;
    // The base keys at the start point, and "MoveTo".
    nlohmann::json Serialize() const override;
    void Update() override;
    // Starts an idle lift; does nothing while it travels or waits.
    void Activate() override;

    Matrix startMatrix;     // the loaded world matrix; its translation is the start point
    Vector3 moveTo;         // end point
    float progress = 0.0f;  // 0 at the start point, 1 at the end point (not clamped)
    bool outward = true;
    int32_t waitFrames = 0;

protected:
    Matrix PlacedMatrix() const override { return startMatrix; }
};
