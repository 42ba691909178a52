#pragma once

#include <memory>

#include "framework/graphics/RyBillboardQuad.h"
#include "game/core/GameObject.h"

// The marker of a boss's area attack: an animated square lying on the ground for 100
// frames, then dropping an AoeBullet onto its spot, and gone once that bullet is gone.
// The creator calls SetMatrix (the start position), Setup (the element), sets owner and
// adds it to the scene.
class GroundEffect : public GameObject {
public:
    static constexpr int kWaitFrames = 100;

    ~GroundEffect() override;

    // The quad (5 x 5, a 6 x 5 sheet), the element's texture, and the snap down onto the
    // nearest stage geometry below (none: it stays where it was put).
    void Setup(int newElement);
    void Update() override;
    // Flat on the ground, 0.01 above it, whatever the rotation of the world matrix.
    void DrawEffect() override;

    int32_t waitFrames = kWaitFrames;
    bool fired = false;
    RyBillboardQuad quad;
    std::weak_ptr<GameObject> owner;   // the boss; becomes the bullet's owner
    std::weak_ptr<GameObject> bullet;  // the dropped AoeBullet

private:
    void Fire();
};
