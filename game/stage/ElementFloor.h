#pragma once

#include "framework/graphics/RyBillboardQuad.h"
#include "game/core/GameObject.h"

// A flat, animated, glowing rectangle of one element. A player standing inside it takes
// its element (its scene entry carries the ElementArea tag).
class ElementFloor : public GameObject {
public:
    ElementFloor();
    ~ElementFloor() override;

    void Deserialize(const Json& json) override;
    nlohmann::json Serialize() const override;
    void Update() override;
    void DrawEffect() override;
    // x within sizeW and z within sizeH of the floor's position, bounds truncated toward
    // zero to whole numbers and inclusive; height is not tested.
    bool IsInArea(const Vector3& position) override;

    RyBillboardQuad quad;
    float sizeW = 0.0f;
    float sizeH = 0.0f;
    Matrix placedMatrix;  // as read, before the quad is laid flat

protected:
    Matrix PlacedMatrix() const override { return placedMatrix; }
};
