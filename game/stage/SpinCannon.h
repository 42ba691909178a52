#pragma once

#include "game/stage/Cannon.h"

// A cannon that turns about its own Y axis by "RotAngle" degrees a frame and fires a ring
// of "ShootWayNum" bullets, evenly spaced, at each interval. Asleep (no turning, no firing)
// while the player is 60 units or more away.
class SpinCannon : public Cannon {
public:
    void Deserialize(const Json& json) override;
    nlohmann::json Serialize() const override;
    void Update() override;
    void Shoot() override;

    float rotAngle = 0.0f;  // degrees per frame
    int32_t wayNum = 0;     // bullets per volley; none for 0 or less
    float waySpacing = 0.0f;
};
