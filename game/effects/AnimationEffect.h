#pragma once

#include <memory>

#include "framework/graphics/RyBillboardQuad.h"
#include "game/core/GameObject.h"

class RyTexture;

// A camera-facing quad that plays a sprite sheet once (explosions, gather and absorb
// flashes). Lives in the scene list and removes itself when the sheet reaches its last
// cell, looping or not. Base of the particles.
class AnimationEffect : public GameObject {
public:
    ~AnimationEffect() override;

    void Update() override;
    // Faces the camera at the quad's own size: only the position of the world matrix counts.
    void DrawEffect() override;

    // Called once before the effect enters the scene.
    void SetAnimationInfo(std::shared_ptr<RyTexture> texture, float size, int columns, int rows, float angle,
                          bool additive, bool loop);
    void SetFollowTarget(std::weak_ptr<GameObject> target);

    // The element's particle picture ("Data/Texture/EF/ParticleLight.png" / "...Dark.png");
    // null for a value that is neither element.
    static std::shared_ptr<RyTexture> ParticleTexture(int element);

    RyBillboardQuad quad;
    float angle = 0.0f;  // degrees; kept, the quad is drawn unrotated
    bool additive = false;
    bool loop = false;
    std::weak_ptr<GameObject> followTarget;
};
