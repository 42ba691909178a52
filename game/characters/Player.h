#pragma once

#include <memory>
#include <vector>

#include "framework/math/Matrix.h"
#include "framework/math/Vector3.h"
#include "game/characters/Character.h"

class RyTexture;
class ShieldEffect;

// The character the user steers: walks and jumps relative to an over-the-shoulder camera
// turned by the mouse, shoots bullets of its element at the screen centre, fires a fan of
// swords with a full charge gauge, switches element with the wheel, absorbs bullets of its
// own element, and shows its hit points as orbiting shields.
class Player : public Character {
public:
    // The player's states. An action object carries no data; the player is passed in.
    class BaseAction {
    public:
        virtual ~BaseAction() = default;
        virtual void Update(Player& player) = 0;
    };
    class ActionWait : public BaseAction {
    public:
        void Update(Player& player) override;
    };
    class ActionWalk : public BaseAction {
    public:
        void Update(Player& player) override;
    };
    class ActionJumnp : public BaseAction {
    public:
        void Update(Player& player) override;
    };
    class ActionAttack : public BaseAction {
    public:
        void Update(Player& player) override;
    };

    static constexpr const char* kLightModel = "Data/Player/PlayerLight/player.gltf";
    static constexpr const char* kDarkModel = "Data/Player/PlayerDark/player.gltf";
    static constexpr int32_t kGaugeFull = 5;
    static constexpr float kDeathHeight = -30.0f;
    static constexpr float kPitchMin = -20.0f;
    static constexpr float kPitchMax = 60.0f;
    static constexpr float kJumpSpeed = 0.3f;
    static constexpr int32_t kDamageFlashFrames = 5;
    static constexpr float kDissolveStep = 0.003f;
    static constexpr float kDissolveEnd = 0.5f;
    static constexpr float kShieldOrbitRadius = 1.2f;

    Player();
    ~Player() override;

    void Deserialize(const Json& json) override;
    // The player frame.
    void Update() override;
    // The model, dissolving after death.
    void Draw() override;
    // Gauge, reticle and the red damage overlay.
    void Draw2D() override;
    // One hit whatever the amount: a shield goes, or, with none left, the player dies.
    // Ignored while invincible or already dead.
    void Damage(int amount) override;
    // A bullet of the player's own element: absorbed into the charge gauge.
    void SameElementHit() override;

    // The element of the ElementArea the player stands on.
    void SetElementFromArea(int newElement);
    // Wheel forward selects Light, backward Dark.
    void UpdateElementChange();
    void SpawnAbsorbEffect();

    void ChangeToWait();
    void ChangeToWalk();
    void ChangeToJump();
    // From standing (waiting or swinging): walks on move input, jumps from the ground on a
    // jump press; true when the action changed.
    bool LeaveStandingForMove();
    void UpdateMove();
    void UpdateCamera();
    void UpdateShoot();
    void UpdateSwordShoot();
    // Five sparks at the model's "thruster" node; none when the model has no such node.
    void EmitThruster();

    // The ray through the screen centre (where the reticle is) from the camera's matrices:
    // from the near plane to the far plane.
    RayInfo AimRay() const;

    Matrix cameraMatrix;             // row 0 camera right, row 2 camera forward, row 3 nextPosition
    float mouseSensitivity = 0.25f;  // degrees per pixel
    Vector3 moveVelocity;            // horizontal walking velocity
    float maxSpeed = 0.0f;
    float slowDown = 0.0f;
    float cameraPitch = 0.0f;  // degrees, kept in [-20, 60]
    bool isOnElementArea = false;
    int32_t absorbCount = 0;  // 0 to 5; 5 = gauge full
    int32_t invincibleTime = 0;
    int32_t invincibleCount = 0;
    std::shared_ptr<RyTexture> chargeGageBackTex;
    std::shared_ptr<RyTexture> chargeGageTex;
    std::shared_ptr<RyTexture> redTex;
    std::shared_ptr<RyTexture> reticleTex;
    float gagePulse = 0.0f;       // 0 to 1 while the gauge is full
    float gagePulsePhase = 0.0f;  // radians
    int32_t damageFlashCount = 0;
    float dissolveValue = 0.0f;
    bool isDissolving = false;
    std::vector<std::weak_ptr<ShieldEffect>> shieldEffects;  // index i for hit point i
    std::shared_ptr<BaseAction> action;

private:
    // Swaps to the element's model and keeps the running animation on the new one.
    void SetElementModel(int newElement);
    // No control at all once the stage is cleared or the player is dying.
    bool ControlsLocked();
    bool HasMoveInput() const;
    bool JumpPressed() const;
};
