#pragma once

#include <memory>

#include "framework/math/Vector3.h"
#include "game/core/GameObject.h"

class AnimationEffect;

// The game's projectile: flies straight along row 2 of its matrix at `speed` units per
// frame for `lifeSpan` frames, lights its surroundings and applies the element rule to
// whatever it touches. Shooters launch one like this: make_shared, Deserialize with the
// file of their element (JsonPath), SetMatrix (row 2 = direction, row 3 = muzzle), element,
// owner, SceneManager::AddObject.
class Bullet : public GameObject {
public:
    static constexpr const char* kLightJsonPath = "Data/Json/BulletLight.json";
    static constexpr const char* kDarkJsonPath = "Data/Json/BulletDark.json";
    // The ordinary bullet file of an element (the Light one for anything but Dark).
    static const char* JsonPath(int element);

    ~Bullet() override;

    // Base keys, "LifeSpan", and the element's sprite. A null value leaves the bullet without
    // sprite and with no life, so it dies in its first update.
    void Deserialize(const Json& json) override;
    nlohmann::json Serialize() const override;
    void Update() override;
    void DrawEffect() override;

    // The element rule for this frame's position: a bullet that did not move this frame tests
    // nothing, one whose shooter has gone calls ShooterGone, and otherwise HitObject meets
    // every target and wall the bullet may hit.
    void HitCheck();
    // count particles flying from the bullet into target, which absorbed it.
    virtual void SpawnAbsorbParticles(int count, std::shared_ptr<GameObject> target);

    Vector3 prevPosition;                     // a bullet that did not move tests nothing
    std::weak_ptr<GameObject> owner;          // never hit by its own bullet
    int32_t lifeSpan = 0;                     // frames left
    std::weak_ptr<GameObject> target;         // homing variants only
    std::shared_ptr<AnimationEffect> effect;  // the sprite; owned here, not in the scene

protected:
    // Steps 5 to 7 of a frame, shared by the variants that fly on their own: hit test, sprite
    // and point light of the given radius.
    void FinishFrame(float lightRadius);
    void AddPointLight(float lightRadius) const;
    // The element's bullet sprite, size units across (none for an element-less bullet).
    void MakeSprite(float size);
    // One object of the hit sweep: a target or a wall that is not the bullet or its shooter,
    // is still alive and is not passed through. sphere is the bullet's at its position.
    virtual void HitObject(const std::shared_ptr<GameObject>& object, const GameObject& shooter,
                           const SphereInfo& sphere);
    // The hit sweep found no shooter: an ordinary bullet flies on harmlessly until its life
    // ends.
    virtual void ShooterGone() {}
    // Objects the owner's bullets pass through: enemies and shields, unless the player fired.
    static bool PassesThrough(const GameObject& object, const GameObject& shooter);
};
