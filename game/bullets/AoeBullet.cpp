/*
 * Sets up and flies the area-attack bullet. SetMatrix lifts the given point by kDropHeight, and
 * Update moves it by speed along world Y, then runs the hit sweep, the sprite and the light.
 */
#include "game/bullets/AoeBullet.h"

#include "game/effects/AnimationEffect.h"

namespace {

constexpr float kSpriteSize = 3.5f;
constexpr float kLightRadius = 5.0f;

}  // namespace

void AoeBullet::Deserialize(const Json& json)
{
    Bullet::Deserialize(json);
    if (json.IsNull()) {
        return;  // no settings, no sprite: it ends in its first update
    }
    MakeSprite(kSpriteSize);
}

void AoeBullet::SetMatrix(const Matrix& matrix)
{
    worldMatrix = matrix;
    Vector3 position = worldMatrix.Translation();
    // A marker at y = 0 places the bullet at y = 8.
    position.y += kDropHeight;
    worldMatrix.SetTranslation(position);
}

void AoeBullet::Update()
{
    // The frame that finds lifeSpan at 0 marks the bullet dead but still moves it and tests hits.
    if (lifeSpan < 1) {
        isAlive = false;
    } else {
        lifeSpan -= 1;
    }
    prevPosition = worldMatrix.Translation();
    Vector3 position = prevPosition;
    position.y += speed;
    worldMatrix.SetTranslation(position);

    HitCheck();
    if (effect) {
        effect->SetMatrix(worldMatrix);
        effect->Update();
    }
    if (!isAlive) {
        SpawnParticles(20);
    }
    AddPointLight(kLightRadius);
}
