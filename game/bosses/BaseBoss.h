#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "framework/math/Matrix.h"
#include "framework/math/Vector3.h"
#include "game/enemies/BaseEnemy.h"

class RyRibbon;
class RyTexture;
struct RyModelNode;

// The common part of the three bosses: a model per element and an element change at most
// every 600 frames, a hit-point gauge on screen, a melee sphere, and
// a dissolving death that ends the stage with a clear. Each boss writes its own Update from
// the frame pieces below (StartBossFrame, its action, EndBossFrame) and its own states.
class BaseBoss : public BaseEnemy {
public:
    static constexpr int32_t kElementWait = 600;  // frames between element changes, at least
    static constexpr float kDissolveStep = 0.003f;
    static constexpr float kDissolveSparkle = 0.1f;  // sparkles start once the body is this far gone
    static constexpr float kDissolveEnd = 0.5f;
    static constexpr int32_t kDissolveSparkleWait = 6;
    static constexpr float kGatherSize = 12.0f;
    // Phases of an attack, as Boss1st and Boss3rd count them in their attackPhase.
    static constexpr int32_t kPhaseNone = 0;
    static constexpr int32_t kPhaseReady = 1;
    static constexpr int32_t kPhaseAttack = 2;
    static constexpr int32_t kPhaseEnd = 3;
    static constexpr int kAoeMarkers = 3;  // ground markers of one marker attack
    static constexpr const char* kDissolveSound = "Data/Audio/SE/Disolve.wav";
    static constexpr const char* kLightTrailTexture = "Data/Texture/EF/TrailLight.png";
    static constexpr const char* kDarkTrailTexture = "Data/Texture/EF/TrailDark.png";

    BaseBoss();
    ~BaseBoss() override;

    // Enemy keys, then "MeleeRadius", "HPGageBackTexName", "HPGageTexName", "LigntModelName"
    // and "DarkModelName". The first model is the one of "ModelFileName".
    void Deserialize(const Json& json) override;
    // Dissolving while dying, red while flashing, hidden until active.
    void Draw() override;
    // The hit-point gauge, while active.
    void Draw2D() override;
    // One hit point per hit, each with the damage sound; the last one starts the dissolve
    // instead of removing the boss, the others flash it. A dissolving boss ignores hits.
    void Damage(int amount) override;
    // Five large, long-lived sparkles around the boss.
    void SpawnTwistEffect() override;
    nlohmann::json Serialize() const override;

    // Toggles the element and swaps to that element's model. Waits while the hit flash
    // shows: the caller keeps asking, since elementTimer stays at 0.
    virtual void ChangeElement();

    // One frame of dying: the dissolve grows, sparkles every 6 frames once it shows, and at
    // its end the boss goes and the stage is cleared.
    void UpdateDissolve();
    // Damage(1) to every player of the other element whose sphere touches the melee sphere.
    void MeleeHit(const Vector3& center);
    // Width factor of the gauge bar: the hit points left as a share of the loaded ones.
    float GaugeScale() const;

    int32_t elementTimer = kElementWait;
    std::string lightModelName;
    std::string darkModelName;
    int32_t attackState = 0;  // attack phase of Boss2nd
    float meleeRadius = 0.0f;
    std::shared_ptr<RyTexture> hpGageBackTex;
    std::shared_ptr<RyTexture> hpGageTex;
    float hpGageRate = 1.0f;
    bool isDissolving = false;
    float dissolveValue = 0.0f;
    // The gauge paths as read, for the editor's copy.
    std::string hpGageBackTexName;
    std::string hpGageTexName;

protected:
    // Steps every boss frame starts with: the dissolve of a dying boss, waking up, clearing
    // the horizontal velocity, the appearance bursts. False when the frame ends here.
    bool StartBossFrame();
    // Steps after the boss's action: fall and collide, move and place, element timer, hit
    // flash, finish.
    void EndBossFrame();
    // The wait state's shared rule. True when the wait is over: the timer has been started
    // again for the next wait, and the boss picks its attack now. Otherwise the boss counts
    // down, may change element, and turns to its target.
    bool UpdateWait();
    // A ground marker of a random element under the target, owned by the boss.
    void SpawnGroundEffect();
    // One frame of the marker attack, turning to the target throughout. Each time an
    // animation has finished: in the attack phase a marker drops and the closing "ShootEnd"
    // plays; after it the next marker starts with nextAnimation, or, once all are down, the
    // attack is over and the boss waits again. markers counts the ones dropped.
    void UpdateAoeAttack(int32_t& phase, int32_t& markers, const char* nextAnimation);
    // The melee attack's phases, one step each time the running animation has finished:
    // ready, the strike ("Attack", looping loopLimit times when loop), "AttackEnd", then no
    // animation and back to waiting. True on the frame the strike ends, when the caller's
    // trail goes.
    bool StepMeleePhase(int32_t& phase, bool loop, int loopLimit);
    // One frame of a shot attack. Once the running animation has finished: in the attack
    // phase the boss fires and the closing "ShootEnd" plays; then it waits again.
    void StepShootAttack(int32_t& phase, const std::function<void()>& fire);
    // The next wait: one to two shot intervals.
    void RestartShootCount();
    // The posed node of that name in the model component, or null.
    const RyModelNode* FindNode(const std::string& nodeName) const;
    // The arm or sword trail's picture for the boss's element.
    const char* TrailTexturePath() const;
    // A pair of trail points, base and tip; the oldest pair leaves once the trail holds more
    // than maxPoints (points go in pairs, so they leave in pairs).
    static void PushTrailPair(RyRibbon& trail, const Matrix& base, const Matrix& tip, size_t maxPoints);
    static void ClearTrail(RyRibbon& trail);
    // The trails' strips through their point pairs (in world space), added onto the picture;
    // none once the boss dissolves.
    void DrawTrails(std::initializer_list<RyRibbon*> trails) const;
};
