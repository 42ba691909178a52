#pragma once

#include <memory>

#include "game/enemies/BaseEnemy.h"

// A foot soldier: walks towards the player while it is inside the approach band, stands and
// turns when it is too close or too far, and shoots along its facing direction whenever its
// shot timer runs low.
class WalkEnemy : public BaseEnemy {
public:
    // The enemy's states. An action object carries no data; the enemy is passed in.
    class BaseAction {
    public:
        virtual ~BaseAction() = default;
        virtual void Update(WalkEnemy& enemy) = 0;
    };
    class ActionWait : public BaseAction {
    public:
        void Update(WalkEnemy& enemy) override;
    };
    class ActionWalk : public BaseAction {
    public:
        void Update(WalkEnemy& enemy) override;
    };
    class ActionAttack : public BaseAction {
    public:
        void Update(WalkEnemy& enemy) override;
    };

    static constexpr float kGatherSize = 4.0f;

    WalkEnemy();
    ~WalkEnemy() override;

    // Starts walking.
    void Deserialize(const Json& json) override;
    // Nothing until the player has come near; then the enemy frame.
    void Update() override;

    void ChangeToWait() override;
    void ChangeToAttack() override;
    void ChangeToWalk();
    void ChangeToApproach() override { ChangeToWalk(); }

    std::shared_ptr<BaseAction> action;
};
