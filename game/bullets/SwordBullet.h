#pragma once

#include <string>
#include "framework/graphics/RyRibbon.h"
#include "framework/math/Matrix.h"
#include "framework/math/Vector3.h"
#include "game/bullets/Bullet.h"

// A sword model that hovers beside its owner (life above 180), launches straight at
// "Speed" (180 down to 120), then homes on the centre of the nearest hittable object at
// "HormingSpeed".
// It deals one hit, pierces everything but shields, sticks in walls, and leaves a ribbon
// trail of its last 20 positions once the hover is over. The launcher sets owner,
// localMatrix, offset and element after Deserialize; the first update places the sword.
class SwordBullet : public Bullet {
public:
    static constexpr int kHoverEndLife = 180;
    static constexpr int kHomingStartLife = 120;  // homes while life is below this
    static constexpr size_t kTrailPoints = 20;

    // Bullet keys, "HormingSpeed", "TrailTex", and a random bob phase.
    void Deserialize(const Json& json) override;
    nlohmann::json Serialize() const override;
    void Update() override;
    // The trail only; the sword itself is its model, drawn in the lit pass.
    void DrawEffect() override;

    void Move();
    // Chooses the nearest hittable object once, as soon as the owner can be seen.
    void AcquireTarget();

    Vector3 offset;  // place in the owner's space while hovering
    float hormingSpeed = 0.0f;
    std::string trailTexName;  // the trail's picture file as read
    Matrix localMatrix;        // orientation relative to the owner while hovering
    bool isFirstUpdate = true;
    bool isTargetSet = false;
    bool canHit = true;
    float bobPhase = 0.0f;
    RyRibbon trail;

protected:
    // One hit in its life: damage or the same-element hit on a target; stuck in a shield or
    // a wall. The owner's kin (objects tagged as the owner is) are never hit.
    void HitObject(const std::shared_ptr<GameObject>& object, const GameObject& shooter,
                   const SphereInfo& sphere) override;
    // Without its owner the sword breaks up.
    void ShooterGone() override;

private:
    // Row 2 := direction, rows 0 and 1 rebuilt square to it (keeping their lengths) so the
    // model is not sheared.
    void FaceDirection(const Vector3& direction);
};
