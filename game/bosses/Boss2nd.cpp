/*
 * Runs the second boss's spin attack as a two-state machine. ActionWait waits until
 * BaseBoss::UpdateWait reports done, then resets spinAngle, sets attackState to ready and plays
 * the wind-up. ActionSpinShoot moves attackState from ready to spin to end as each animation
 * finishes. While the boss spins, every frame calls SpinStep, which turns the boss and fires arm
 * volleys on burstTimer, and AoeStep, which drops ground markers on aoeTimer. Update runs the
 * current action only between StartBossFrame and EndBossFrame, and does nothing when
 * StartBossFrame refuses the frame.
 */
#include "game/bosses/Boss2nd.h"

#include "framework/graphics/RyModel.h"
#include "framework/math/MathConstants.h"
#include "game/bullets/Bullet.h"
#include "game/core/Json.h"
#include "game/core/ResourceFactory.h"
#include "game/core/SceneManager.h"

namespace {

// The number of degrees in spinAngle at or past which SpinStep marks the spin ended.
constexpr float kFullTurn = 360.0f;

}  // namespace

Boss2nd::Boss2nd() = default;

Boss2nd::~Boss2nd() = default;

void Boss2nd::Deserialize(const Json& json)
{
    BaseBoss::Deserialize(json);
    // Each key is optional: a missing key keeps the member's current value, which is 0 for a fresh
    // boss.
    if (!json["BurstWait"].IsNull()) {
        burstWait = json["BurstWait"].IntValue();
    }
    if (!json["AoeWait"].IsNull()) {
        aoeWait = json["AoeWait"].IntValue();
    }
    if (!json["SpinSpeed"].IsNull()) {
        spinSpeed = static_cast<float>(json["SpinSpeed"].NumberValue());
    }
    // Deserialize drops any attack in progress and restarts the boss from its wait.
    action = std::make_shared<ActionWait>();
    ChangeAnimation("None", false, 0);
}

nlohmann::json Boss2nd::Serialize() const
{
    nlohmann::json json = BaseBoss::Serialize();
    json["BurstWait"] = burstWait;
    json["AoeWait"] = aoeWait;
    json["SpinSpeed"] = Json::Number(spinSpeed);
    return json;
}

void Boss2nd::Update()
{
    if (!StartBossFrame()) {
        return;
    }
    RunAction(*this, action);
    EndBossFrame();
}

void Boss2nd::SpinStep()
{
    // spinAngle is kept in degrees and rotation.y in radians. With SpinSpeed 4, spinAngle reaches
    // 360 on the 90th spinning frame. The volley check below still runs on that frame.
    spinAngle += spinSpeed;
    rotation.y += spinSpeed * kDegToRad;
    if (spinAngle >= kFullTurn) {
        attackState = kStateEnd;
    }
    // With BurstWait 2, the boss fires, the timer goes 2, 1, 0 over two skipped frames, and the
    // boss fires again on the third. That gives one volley every BurstWait + 1 frames.
    if (burstTimer >= 1) {
        burstTimer -= 1;
        return;
    }
    FireVolley();
    burstTimer = burstWait;
}

void Boss2nd::FireVolley()
{
    ResourceFactory& resources = ResourceFactory::GetInstance();
    for (int i = 0; i < 4; ++i) {
        // Arms 0 and 2 get Light bullets and arms 1 and 3 get Dark ones.
        const int32_t bulletElement = i % 2 == 0 ? Element::Light : Element::Dark;
        auto bullet = std::make_shared<Bullet>();
        bullet->Deserialize(resources.GetJson(Bullet::JsonPath(bulletElement)));
        // 3 units down the arm, flying along the arm's -Y. Without the node the bullet keeps
        // the identity: from the world origin along +Z.
        if (const RyModelNode* arm = FindNode(kArmNodes[i])) {
            bullet->SetMatrix(Matrix::RotationX(90.0f * kDegToRad) * Matrix::Translation(0.0f, -kArmLength, 0.0f) *
                              arm->Transform * worldMatrix);
        }
        bullet->element = bulletElement;
        // The owner keeps the boss out of its own hit sweep, and Bullet::PassesThrough lets its
        // bullets pass enemies and shields.
        bullet->owner = weak_from_this();
        SceneManager::GetInstance().AddObject(bullet);
    }
}

void Boss2nd::AoeStep()
{
    // Neither this timer nor burstTimer is reset between spins, so what is left of each count
    // carries into the next spin.
    if (aoeTimer > 0) {
        aoeTimer -= 1;
        return;
    }
    // Without a target the timer stays at 0 and the marker is tried again next frame.
    if (target.lock()) {
        SpawnGroundEffect();
        aoeTimer = aoeWait;
    }
}

void Boss2nd::ActionWait::Update(Boss2nd& boss)
{
    // No gather flash before this attack: the wind-up animation announces it.
    if (boss.UpdateWait()) {
        // Resetting spinAngle makes each spin a full turn from wherever the boss faces now.
        boss.spinAngle = 0.0f;
        boss.attackState = kStateReady;
        boss.ChangeAnimation("SpinReady", false, 0);
        boss.action = std::make_shared<ActionSpinShoot>();
    }
}

void Boss2nd::ActionSpinShoot::Update(Boss2nd& boss)
{
    // The steps run before the animation check, so the first spinning frame is the frame after the
    // wind-up finishes. The end transition also waits for the current animation to report
    // finished.
    if (boss.attackState == kStateSpin) {
        boss.SpinStep();
        boss.AoeStep();
    }
    if (!boss.animator.IsFinished()) {
        return;
    }
    if (boss.attackState == kStateReady) {
        boss.attackState = kStateSpin;
    } else if (boss.attackState == kStateEnd) {
        boss.ChangeAnimation("SpinEnd", false, 0);
        boss.attackState = kStateNone;
        boss.action = std::make_shared<ActionWait>();
    }
}
