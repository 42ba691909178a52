#pragma once

#include <memory>

#include "game/enemies/BaseEnemy.h"

// A hovering drone without gravity: after waking it rises, spinning, to the height moveToY,
// then drifts towards the player inside the approach band and shoots straight at the
// player's feet, whichever way it faces.
class FlyEnemy : public BaseEnemy {
public:
    // The enemy's states. An action object carries no data; the enemy is passed in.
    class BaseAction {
    public:
        virtual ~BaseAction() = default;
        virtual void Update(FlyEnemy& enemy) = 0;
    };
    class ActionAppear : public BaseAction {
    public:
        void Update(FlyEnemy& enemy) override;
    };
    class ActionWait : public BaseAction {
    public:
        void Update(FlyEnemy& enemy) override;
    };
    class ActionMove : public BaseAction {
    public:
        void Update(FlyEnemy& enemy) override;
    };
    class ActionAttack : public BaseAction {
    public:
        void Update(FlyEnemy& enemy) override;
    };

    static constexpr float kGatherSize = 4.0f;
    static constexpr float kRiseSpeed = 0.05f;
    // Spin while rising, radians per frame (10 degrees).
    static constexpr float kAppearSpin = 0.17453292f;

    FlyEnemy();
    ~FlyEnemy() override;

    // Base enemy keys and "MoveToY"; starts rising.
    void Deserialize(const Json& json) override;
    // Nothing until the player has come near; then the enemy frame, without gravity.
    void Update() override;
    nlohmann::json Serialize() const override;
    // Aimed at the target's feet (along the facing direction without a target), from 1
    // ahead, silently.
    void Shoot() override;

    void ChangeToWait() override;
    void ChangeToAttack() override;
    void ChangeToMove();
    void ChangeToApproach() override { ChangeToMove(); }

    float moveToY = 0.0f;  // height where rising ends
    std::shared_ptr<BaseAction> action;
};
