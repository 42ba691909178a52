#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/graphics/RyRibbon.h"
#include "game/bosses/BaseBoss.h"

// The first boss. From its wait it picks one of four moves at random: a lunge with glowing
// arm trails, a volley of eight homing bullets, three ground markers dropped on the player,
// or a summon of the spin cannons of "Data/Json/BossSpinCannon.json" when none is left.
class Boss1st : public BaseBoss {
public:
    // The boss's states. An action object carries no data apart from the markers counter;
    // the boss is passed in.
    class BaseAction {
    public:
        virtual ~BaseAction() = default;
        virtual void Update(Boss1st& boss) = 0;
    };
    class ActionWait : public BaseAction {
    public:
        void Update(Boss1st& boss) override;
    };
    class ActionMeleeAttack : public BaseAction {
    public:
        void Update(Boss1st& boss) override;
    };
    class ActionShootAttack : public BaseAction {
    public:
        void Update(Boss1st& boss) override;
    };
    class ActionAoeAttack : public BaseAction {
    public:
        void Update(Boss1st& boss) override;
        int32_t count = 0;  // markers dropped
    };

    static constexpr const char* kSpinCannonJson = "Data/Json/BossSpinCannon.json";
    static constexpr int kHomingBullets = 8;
    static constexpr int kAttackLoops = 5;  // the lunge swing plays once more than this
    static constexpr size_t kTrailPoints = 30;
    static constexpr float kArmLength = 3.0f;  // the trail runs from the shoulder this far down

    Boss1st();
    ~Boss1st() override;

    // The boss keys; it waits in the recovery pose and summons its first cannons.
    void Deserialize(const Json& json) override;
    void Update() override;
    // The arm trails.
    void DrawEffect() override;

    void ChangeToWait() override;
    void ChangeToMeleeAttack();
    void ChooseAttack();
    // One cannon per entry of the cannon file, only when none of the last summon is left.
    void SpawnSpinCannons();
    void ShootHormingBullets();
    // A pair of points per arm: the shoulder and a point down the arm.
    void UpdateTrails();
    void ClearTrails();

    int32_t attackPhase = kPhaseNone;  // one of BaseBoss::kPhase...
    RyRibbon rightTrail;
    RyRibbon leftTrail;
    std::vector<std::weak_ptr<GameObject>> spinCannons;
    std::shared_ptr<BaseAction> action;
};
