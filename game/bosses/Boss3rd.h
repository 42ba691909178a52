#pragma once

#include <cstdint>
#include <memory>

#include "framework/graphics/RyRibbon.h"
#include "game/bosses/BaseBoss.h"

class Shield;

// The third boss: a sword-and-shield fighter. It carries a Shield of its own element on its
// left arm, three times the shield model's size, renewed at every element change. From its
// wait it picks a guarded advance that ends in a sword slash, a fan of four sword bullets,
// or three ground markers dropped on the player.
class Boss3rd : public BaseBoss {
public:
    class BaseAction {
    public:
        virtual ~BaseAction() = default;
        virtual void Update(Boss3rd& boss) = 0;
    };
    class ActionWait : public BaseAction {
    public:
        void Update(Boss3rd& boss) override;
    };
    // The guarded advance.
    class ActionMove : public BaseAction {
    public:
        void Update(Boss3rd& boss) override;
        int32_t frames = 0;  // advancing so far
    };
    class ActionMeleeAttack : public BaseAction {
    public:
        void Update(Boss3rd& boss) override;
    };
    class ActionShootAttack : public BaseAction {
    public:
        void Update(Boss3rd& boss) override;
    };
    class ActionAoeAttack : public BaseAction {
    public:
        void Update(Boss3rd& boss) override;
        int32_t count = 0;  // markers dropped
    };

    static constexpr const char* kLightShieldJson = "Data/Json/Boss3rdShieldLight.json";
    static constexpr const char* kDarkShieldJson = "Data/Json/Boss3rdShieldDark.json";
    static constexpr const char* kLightSwordJson = "Data/Json/SwordBulletLight.json";
    static constexpr const char* kDarkSwordJson = "Data/Json/SwordBulletDark.json";
    static constexpr const char* kShieldNode = "LeftArm";
    static constexpr const char* kSwordNode = "Sword";
    static constexpr float kShieldScale = 3.0f;
    static constexpr float kBladeLength = 5.0f;  // the sword's tip, along its +Z
    static constexpr int kSwordSlots = 5;        // fan slots; the middle one stays empty
    static constexpr size_t kTrailPoints = 30;
    // The guarded advance ends after this many frames (5 seconds) even short of the player:
    // held by a wall or a pillar, the boss would otherwise advance in place for ever.
    static constexpr int32_t kAdvanceFrames = 300;

    Boss3rd();
    ~Boss3rd() override;

    // The boss keys; then its first shield, and it waits at rest.
    void Deserialize(const Json& json) override;
    // The boss frame, then the shield on the left arm's pose.
    void Update() override;
    // The sword trail.
    void DrawEffect() override;
    // The shield wakes with the boss.
    void Activate() override;
    // As every character's, except that shields (its own above all) do not push the boss.
    void BumpCheck() override;
    // Every call renews the shield, even when the hit flash kept the element as it was.
    void ChangeElement() override;

    // A fresh shield of the boss's element, on the left arm.
    void MakeShield();
    void ChangeToWait() override;
    void ChangeToMeleeAttack();
    void ChooseAttack();
    // Four swords hovering in a fan beside the boss before they launch.
    void ShootSwords();
    // A pair of points: the hilt and the blade tip.
    void UpdateSwordTrail();

    int32_t attackPhase = kPhaseNone;  // one of BaseBoss::kPhase...
    RyRibbon swordTrail;
    std::weak_ptr<GameObject> shield;
    std::shared_ptr<BaseAction> action;
};
