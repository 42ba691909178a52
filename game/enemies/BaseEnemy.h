#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/math/Matrix.h"
#include "game/characters/Character.h"

// The common part of the ordinary enemies and the bosses. An enemy finds the player when it
// is loaded (the player's entry must come earlier in the scene file), stays hidden and frozen
// until the player comes closer than hormingMax, then appears with five twist bursts. The
// pieces below (approach band, limited turning, the shot timer and the standard shot, the
// gather flash, the explosion) are put together by each enemy's own Update and actions.
class BaseEnemy : public Character {
public:
    static constexpr const char* kShootSound = "Data/Audio/SE/EnemyShoot.wav";
    static constexpr const char* kExplosionSound = "Data/Audio/SE/Explosion.wav";
    static constexpr const char* kReflectSound = "Data/Audio/SE/Reflect.wav";
    static constexpr const char* kDamageSound = "Data/Audio/SE/EnemyDamage.wav";
    static constexpr const char* kLightGatherTexture = "Data/Texture/EF/LightGather.png";
    static constexpr const char* kDarkGatherTexture = "Data/Texture/EF/DarkGather.png";
    static constexpr const char* kLightExplosionTexture = "Data/Texture/EF/ExpLight.png";
    static constexpr const char* kDarkExplosionTexture = "Data/Texture/EF/ExpDark.png";

    // The attack starts (gather flash, attack animation) once the shot timer drops below this.
    static constexpr int32_t kShootReadyCount = 60;
    // Walking speed in the approach band; "Speed" is not used by enemies.
    static constexpr float kWalkSpeed = 0.05f;
    static constexpr int32_t kAppearTwistBursts = 5;
    // Frames from one appearance burst to the next, minus one.
    static constexpr int32_t kAppearTwistWait = 6;
    static constexpr float kExplosionSize = 2.5f;
    static constexpr int32_t kDamageFlashFrames = 5;  // red after a hit

    BaseEnemy();
    ~BaseEnemy() override;

    // Base keys, "HormingMax", "HormingMin", "ShootInterval"; the first shot comes one to two
    // intervals after waking; the target is the last Player-tagged object already in the scene.
    void Deserialize(const Json& json) override;
    // Red while flashing, hidden until active (shown asleep while the editor is on).
    void Draw() override;
    // Wakes once the target is strictly closer than hormingMax; never sleeps again.
    void Activate() override;
    // The explosion sprite at the collision centre.
    void OnDead() override;
    // One hit point; the explosion sound when it was the last, ShowHit otherwise. A hit on an
    // enemy that has already died this frame changes nothing (one explosion, one sound).
    void Damage(int amount) override;
    // A bullet of the enemy's own element bounces off with the reflect sound.
    void SameElementHit() override;
    nlohmann::json Serialize() const override;

    // One bullet of the enemy's element along its facing direction, from 1 above and 1 ahead.
    virtual void Shoot();

    // What tells the player a hit landed: the damage sound and a red flash of
    // kDamageFlashFrames frames.
    void ShowHit();
    // Counts the flash down, once a frame.
    void UpdateDamageFlash();

    // The charge-up flash at the collision centre, played once.
    void SpawnGatherEffect(float size);
    bool IsShootReady() const;
    // The target exists and hormingMin <= distance <= hormingMax.
    bool IsTargetInRange() const;
    // The exact complement of IsTargetInRange.
    bool IsTargetOutOfRange() const;
    // Along the facing direction at the walking speed, only while the target is in range.
    void MoveForward();
    // Along the facing direction at stepSpeed for this frame.
    void StepForward(float stepSpeed);
    // Towards the target's horizontal direction by at most turnSpeed degrees.
    void TurnToTarget();

    // The transitions of the ordinary enemies' states: each class enters its own actions and
    // animations. The bosses keep states of their own; those with a waiting state enter it
    // through ChangeToWait too.
    virtual void ChangeToWait() {}
    virtual void ChangeToAttack() {}
    // Into the state that closes in on the target (walking, or drifting for a flier).
    virtual void ChangeToApproach() {}

    float hormingMin = 0.0f;  // inner distance of the approach band
    float hormingMax = 0.0f;  // wake-up distance and outer distance of the approach band
    int32_t appearTwistCount = kAppearTwistBursts;
    int32_t appearTwistTimer = 0;
    std::weak_ptr<GameObject> target;
    bool damageFlash = false;
    int32_t damageFlashCount = 0;

protected:
    // The ordinary enemies' frame around their state's step. BeginEnemyFrame wakes the enemy
    // (false while it still sleeps: then nothing else happens this frame), drops the
    // horizontal velocity, which lives for one frame, and plays the appearance bursts.
    bool BeginEnemyFrame();
    // The character frame after the state's step: gravity unless the enemy flies, collision,
    // move and place, the shot timer, the hit flash, finish.
    void EndEnemyFrame(bool falls);

    // The steps of the ordinary enemies' states. Every step runs even after a transition
    // earlier in the same call: the later change wins, so a timer that runs low while the
    // player steps into the band means attack, not approach.
    // Waiting: approach once the target is in the band, attack once the timer runs low, turn.
    void WaitStep();
    // Approaching: wait once the target leaves the band, attack once the timer runs low,
    // walk forward, turn.
    void ApproachStep();
    // Attacking: shoot when the timer reaches 0, wait once the animation has ended, turn. When
    // the animation ends before the shot (short or missing animation) the enemy waits, and
    // since the timer is still low it comes back next frame with a new gather flash.
    void AttackStep();
    // What entering the waiting state does besides the action: stand still, the animation.
    void BeginWait(const std::string& animation, bool loop);
    // What entering the attack does besides the action: the gather flash of the size and the
    // one-shot animation.
    void BeginAttack(float gatherSize, const std::string& animation);

    // After waking: a twist burst on the first active frame and every 7 frames after, five
    // in all.
    void UpdateAppearTwist();
    // Bullet of the enemy's element with the given matrix (rows 0 to 2 carried along, row 2
    // the direction, row 3 the muzzle), owned by the enemy, into the scene; then the timer
    // restarts at one to two intervals.
    void LaunchBullet(const Matrix& matrix);
    // Distance between the feet of the enemy and of the target; false without a target.
    bool TargetDistance(float& distance) const;
};
