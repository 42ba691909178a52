#pragma once

#include <cstdint>
#include <memory>

#include "game/enemies/BaseEnemy.h"

class Shield;

// A foot soldier that behaves like WalkEnemy and carries a breakable Shield on its right
// arm. The shield is a scene object of its own with its own element ("ShieldElemnt") and hit
// points; it appears with its bearer and breaks by itself once the bearer is gone.
class ShieldEnemy : public BaseEnemy {
public:
    // The enemy's states. An action object carries no data; the enemy is passed in.
    class BaseAction {
    public:
        virtual ~BaseAction() = default;
        virtual void Update(ShieldEnemy& enemy) = 0;
    };
    class ActionWait : public BaseAction {
    public:
        void Update(ShieldEnemy& enemy) override;
    };
    class ActionWalk : public BaseAction {
    public:
        void Update(ShieldEnemy& enemy) override;
    };
    class ActionAttack : public BaseAction {
    public:
        void Update(ShieldEnemy& enemy) override;
    };

    static constexpr float kGatherSize = 4.0f;
    static constexpr const char* kLightShieldJson = "Data/Json/ShieldLight.json";
    static constexpr const char* kDarkShieldJson = "Data/Json/ShieldDark.json";
    static constexpr const char* kShieldNode = "RightArm";

    ShieldEnemy();
    ~ShieldEnemy() override;

    // Base enemy keys and "ShieldElemnt"; starts walking and puts its shield into the scene.
    void Deserialize(const Json& json) override;
    // Nothing until the player has come near; then the enemy frame and the shield on the arm.
    void Update() override;
    nlohmann::json Serialize() const override;
    // The shield wakes together with its bearer.
    void Activate() override;
    // As every character's, except that the enemy's own shield does not push it.
    void BumpCheck() override;

    void ChangeToWait() override;
    void ChangeToAttack() override;
    void ChangeToWalk();
    void ChangeToApproach() override { ChangeToWalk(); }

    std::weak_ptr<Shield> shield;
    std::shared_ptr<BaseAction> action;
    int32_t shieldElement = Element::Light;  // as read, for the editor's copy

private:
    // The shield on the arm's current pose; nothing without the node or the shield.
    void PlaceShield();
};
