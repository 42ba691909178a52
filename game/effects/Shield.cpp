/*
 * Keeps a carried shield's hit points and its dissolve. Damage takes one point per call and breaks
 * the shield when they run out, and Update breaks it once the carrier is gone. While broken,
 * Update raises the dissolve each frame; past kDissolveEnd the shield bursts and dies. Draw hands
 * the dissolve to the model.
 */
#include "game/effects/Shield.h"

#include "framework/audio/RyAudioSystem.h"
#include "game/core/ModelComponent.h"

Shield::Shield() = default;

Shield::~Shield() = default;

void Shield::Update()
{
    if (!owner.lock()) {
        Break();
    }
    if (broken) {
        dissolve += kDissolveStep;
        // 0.5 / 0.003 is about 167, so the shield lives about 167 frames after breaking.
        if (dissolve > kDissolveEnd) {
            SpawnParticles(5);
            isAlive = false;
        }
    }
    // Follows the matrix the carrier sets with SetMatrix.
    collisionCenter = worldMatrix.Translation();
}

void Shield::Draw()
{
    if (!isActive) {
        return;
    }
    if (modelComponent) {
        modelComponent->SetDissolveThreshold(dissolve);
    }
    GameObject::Draw();
}

void Shield::Damage(int amount)
{
    (void)amount;
    RyAudioSystem::GetInstance().Play("Data/Audio/SE/EnemyDamage.wav", false);
    if (broken) {
        return;
    }
    hp -= 1;
    if (hp < 1) {
        Break();
    }
}

void Shield::Break()
{
    broken = true;
    // What dissolves is only a picture: bullets, swords and the aim go through it.
    tag &= ~Tag::AttackHit;
}

void Shield::SameElementHit()
{
    RyAudioSystem::GetInstance().Play("Data/Audio/SE/Reflect.wav", false);
}
