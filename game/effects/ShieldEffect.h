#pragma once

#include <memory>

#include "framework/math/Vector3.h"
#include "game/core/GameObject.h"

// One of the shields orbiting the player, one per remaining hit point. It follows the
// player at height 1.2, takes the player's element, and dissolves away when told to.
class ShieldEffect : public GameObject {
public:
    static constexpr const char* kLightModel = "Data/Shield/Light/Shield.gltf";
    static constexpr const char* kDarkModel = "Data/Shield/Dark/Shield.gltf";
    static constexpr float kOrbitHeight = 1.2f;
    static constexpr float kTurnDegrees = 3.0f;
    static constexpr float kDissolveStep = 0.003f;
    static constexpr float kDissolveEnd = 0.5f;

    ShieldEffect();
    ~ShieldEffect() override;

    void Update() override;
    void Draw() override;
    // Toggles the element and swaps to that element's model.
    void SwitchElement();

    std::weak_ptr<GameObject> owner;
    Vector3 center;      // the owner's position
    float angle = 0.0f;  // orbit angle in degrees, [0, 360)
    float scale = 0.5f;
    float orbitRadius = 0.0f;
    bool vanish = false;    // set by the owner: dissolve away now
    float dissolve = 0.0f;  // 0 to 0.5
};
