#pragma once

#include <cstdint>
#include <memory>

#include "game/stage/SpinCannon.h"

// A spin cannon summoned by the first boss. It sleeps (hidden) until its boss wakes, and it
// goes 600 frames after it was made, or at once when its boss is gone.
class BossSpinCannon : public SpinCannon {
public:
    static constexpr int32_t kLifetime = 600;

    ~BossSpinCannon() override;

    void Update() override;
    // Hidden while asleep.
    void Draw() override;

    int32_t lifetime = kLifetime;
    std::weak_ptr<GameObject> owner;  // the boss
};
