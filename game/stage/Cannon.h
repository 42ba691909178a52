#pragma once

#include <memory>

#include "game/core/GameObject.h"

// A turret that fires one bullet of its own element straight ahead every "ShootInterval"
// + 1 frames while the player is closer than 60 units. It finds the player when it is
// loaded, so the player must come earlier in the scene file. Without a player it keeps
// its loaded IsActive for good.
class Cannon : public GameObject {
public:
    static constexpr float kActivationDistance = 60.0f;

    ~Cannon() override;

    // Base keys, "ShootInterval" (also the first wait), the collision centre, the player.
    void Deserialize(const Json& json) override;
    nlohmann::json Serialize() const override;
    void Update() override;
    // One step of the firing timer: counts down, and fires once it finds the count below 1.
    virtual void Shoot();

    int32_t shootTimer = 0;
    int32_t shootInterval = 0;
    std::weak_ptr<GameObject> target;

protected:
    // Active exactly while the player is nearer than 60 units; unchanged without a player.
    void UpdateActive();
    // A bullet of this cannon's element and owner, placed with the given matrix and added
    // to the scene.
    void Fire(const Matrix& muzzle);
};
