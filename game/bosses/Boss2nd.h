#pragma once

#include <cstdint>
#include <memory>

#include "game/bosses/BaseBoss.h"

// The second boss: a four-armed turret with one attack. After each wait it winds up, then
// turns a full circle at "SpinSpeed" degrees a frame while its arms fire volleys of
// alternating elements every "BurstWait" + 1 frames and ground markers drop under the player
// every "AoeWait" + 1 frames. Its attack phase is BaseBoss::attackState.
class Boss2nd : public BaseBoss {
public:
    class BaseAction {
    public:
        virtual ~BaseAction() = default;
        virtual void Update(Boss2nd& boss) = 0;
    };
    class ActionWait : public BaseAction {
    public:
        void Update(Boss2nd& boss) override;
    };
    class ActionSpinShoot : public BaseAction {
    public:
        void Update(Boss2nd& boss) override;
    };

    // Values of attackState.
    static constexpr int32_t kStateNone = 0;
    static constexpr int32_t kStateReady = 1;
    static constexpr int32_t kStateSpin = 2;
    static constexpr int32_t kStateEnd = 3;

    // The arms in firing order; even ones fire Light bullets, odd ones Dark.
    static constexpr const char* kArmNodes[4] = {"FrontRightArm", "FrontLeftArm", "BackLeftArm", "BackRightArm"};
    static constexpr float kArmLength = 3.0f;  // bullets start this far down the arm

    Boss2nd();
    ~Boss2nd() override;

    // The boss keys and "BurstWait", "AoeWait", "SpinSpeed". The volley and marker timers
    // are not reset, so the first spin fires and drops a marker at once.
    void Deserialize(const Json& json) override;
    void Update() override;
    nlohmann::json Serialize() const override;

    // One spinning frame: the turn, and a volley when its timer has run out.
    void SpinStep();
    // One spinning frame of the marker timer.
    void AoeStep();
    // One bullet from each arm, along the arm.
    void FireVolley();

    float spinAngle = 0.0f;  // degrees turned in this spin
    float spinSpeed = 0.0f;
    int32_t burstTimer = 0;
    int32_t burstWait = 0;
    int32_t aoeTimer = 0;
    int32_t aoeWait = 0;
    std::shared_ptr<BaseAction> action;
};
