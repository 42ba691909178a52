// What the ordinary enemies and the bosses share: their settings, waking when the player
// comes near, the frame pieces (wait, approach, attack), turning and stepping towards the
// player, the gather flash and the shot, and being hit, flashing red and exploding.
#include "game/enemies/BaseEnemy.h"

#include <algorithm>
#include <cmath>

#include "framework/audio/RyAudioSystem.h"
#include "framework/math/MathConstants.h"
#include "framework/platform/RyRandom.h"
#include "game/bullets/Bullet.h"
#include "game/core/Json.h"
#include "game/core/ModelComponent.h"
#include "game/core/ResourceFactory.h"
#include "game/core/SceneManager.h"
#include "game/effects/AnimationEffect.h"

BaseEnemy::BaseEnemy() = default;

BaseEnemy::~BaseEnemy() = default;

void BaseEnemy::Deserialize(const Json& json)
{
    // Character's load also starts nextPosition (and prevPosition) at the loaded position.
    Character::Deserialize(json);
    if (!json["HormingMax"].IsNull()) {
        hormingMax = static_cast<float>(json["HormingMax"].NumberValue());
    }
    if (!json["HormingMin"].IsNull()) {
        hormingMin = static_cast<float>(json["HormingMin"].NumberValue());
    }
    if (!json["ShootInterval"].IsNull()) {
        shootInterval = json["ShootInterval"].IntValue();
    }
    // The interval divides the random delay: 0, a negative value or a missing key would
    // divide by zero, so the shortest interval is one frame.
    shootInterval = std::max(shootInterval, 1);
    // With an interval of 120, a draw of 37 gives 157 frames before the timer runs down.
    shootCount = RyRand() % shootInterval + shootInterval;

    // Only objects loaded before this one are in the list yet.
    target.reset();
    SceneManager::GetInstance().ForEachObject(Tag::Player,
                                              [this](const std::shared_ptr<GameObject>& object) { target = object; });
}

nlohmann::json BaseEnemy::Serialize() const
{
    nlohmann::json json = Character::Serialize();
    json["HormingMax"] = Json::Number(hormingMax);
    json["HormingMin"] = Json::Number(hormingMin);
    json["ShootInterval"] = shootInterval;
    return json;
}

void BaseEnemy::Draw()
{
    if (!isActive) {
        return;
    }
    if (modelComponent) {
        modelComponent->SetRedFlash(damageFlash);
    }
    GameObject::Draw();
}

bool BaseEnemy::TargetDistance(float& distance) const
{
    const std::shared_ptr<GameObject> player = target.lock();
    if (!player) {
        return false;
    }
    distance = Vector3::Distance(worldMatrix.Translation(), player->worldMatrix.Translation());
    return true;
}

void BaseEnemy::Activate()
{
    if (isActive) {
        return;
    }
    float distance = 0.0f;
    // Without a target the enemy sleeps; otherwise it wakes only when the target is strictly
    // nearer than hormingMax.
    if (TargetDistance(distance) && distance < hormingMax) {
        isActive = true;
    }
}

bool BaseEnemy::BeginEnemyFrame()
{
    Activate();
    if (!isActive) {
        return false;
    }
    // Only x and z are dropped. velocity.y carries over, so gravity can build up across frames.
    velocity.x = 0.0f;
    velocity.z = 0.0f;
    UpdateAppearTwist();
    return true;
}

void BaseEnemy::EndEnemyFrame(bool falls)
{
    if (falls) {
        FallAndCollide();
    } else {
        Collide();
    }
    MoveAndPlace();
    CountDownShot();
    UpdateDamageFlash();
    FinishFrame();
}

void BaseEnemy::WaitStep()
{
    if (IsTargetInRange()) {
        ChangeToApproach();
    }
    if (IsShootReady()) {
        ChangeToAttack();
    }
    TurnToTarget();
}

void BaseEnemy::ApproachStep()
{
    if (IsTargetOutOfRange()) {
        ChangeToWait();
    }
    if (IsShootReady()) {
        ChangeToAttack();
    }
    MoveForward();
    TurnToTarget();
}

void BaseEnemy::AttackStep()
{
    // The shot fires only on the frame the timer reads exactly 0. LaunchBullet then restarts the
    // timer, so each attack fires once.
    if (shootCount == 0) {
        Shoot();
    }
    if (animator.IsFinished()) {
        ChangeToWait();
    }
    TurnToTarget();
}

void BaseEnemy::BeginWait(const std::string& animation, bool loop)
{
    velocity.x = 0.0f;
    velocity.z = 0.0f;
    ChangeAnimation(animation, loop, 0);
}

void BaseEnemy::BeginAttack(float gatherSize, const std::string& animation)
{
    SpawnGatherEffect(gatherSize);
    ChangeAnimation(animation, false, 0);
}

void BaseEnemy::UpdateAppearTwist()
{
    // Trace: a burst on active frame 0 sets the timer to 6, which falls to 0 by frame 5. The next
    // burst comes on frame 6, so the five bursts fall on frames 0, 6, 12, 18 and 24.
    if (appearTwistCount > 0 && appearTwistTimer == 0) {
        SpawnTwistEffect();
        appearTwistCount -= 1;
        appearTwistTimer = kAppearTwistWait;
    }
    if (appearTwistTimer > 0) {
        appearTwistTimer -= 1;
    }
}

bool BaseEnemy::IsShootReady() const
{
    // With kShootReadyCount 60, the attack starts with 59 frames left before the shot.
    return shootCount < kShootReadyCount;
}

bool BaseEnemy::IsTargetInRange() const
{
    float distance = 0.0f;
    return TargetDistance(distance) && hormingMin <= distance && distance <= hormingMax;
}

bool BaseEnemy::IsTargetOutOfRange() const
{
    return !IsTargetInRange();
}

void BaseEnemy::MoveForward()
{
    if (!IsTargetInRange()) {
        return;
    }
    StepForward(kWalkSpeed);
}

void BaseEnemy::StepForward(float stepSpeed)
{
    // Row 2 of the world matrix is the facing axis. It is normalized so that the model's scale
    // does not change the speed. Its y is dropped, so the step is horizontal and velocity.y is
    // left alone.
    const Vector3 forward = Vector3(worldMatrix(2, 0), worldMatrix(2, 1), worldMatrix(2, 2)).Normalized();
    velocity.x = forward.x * stepSpeed;
    velocity.z = forward.z * stepSpeed;
}

void BaseEnemy::TurnToTarget()
{
    const std::shared_ptr<GameObject> player = target.lock();
    if (!player) {
        return;
    }
    const Vector3 toTarget = (player->worldMatrix.Translation() - worldMatrix.Translation()).Normalized();
    // atan2(x, z) measures yaw from +Z towards +X: a target straight along +X gives pi/2.
    const double wanted = std::atan2(static_cast<double>(toTarget.x), static_cast<double>(toTarget.z));
    const double current = std::atan2(static_cast<double>(worldMatrix(2, 0)), static_cast<double>(worldMatrix(2, 2)));
    float diff = static_cast<float>(wanted - current);
    // Exactly +pi stays as it is: the enemy then turns the positive way.
    if (diff > kPi) {
        // Both angles lie in [-pi, pi], so the difference lies within 2 pi of zero and one wrap
        // brings it into [-pi, pi]; this makes the enemy take the shorter way round.
        diff -= 2.0f * kPi;
    } else if (diff < -kPi) {
        diff += 2.0f * kPi;
    }
    // With turnSpeed 5 the limit is about 0.087 rad, so closing a 1 rad gap takes 12 frames.
    const float limit = turnSpeed * kDegToRad;
    rotation.y += std::clamp(diff, -limit, limit);
}

void BaseEnemy::SpawnGatherEffect(float size)
{
    // Any element other than Dark gets the light texture.
    const char* path = element == Element::Dark ? kDarkGatherTexture : kLightGatherTexture;
    auto gather = std::make_shared<AnimationEffect>();
    gather->SetAnimationInfo(ResourceFactory::GetInstance().GetTexture(path), size, 10, 1, 0.0f, true, false);
    gather->SetMatrix(Matrix::Translation(collisionCenter));
    SceneManager::GetInstance().AddObject(gather);
}

void BaseEnemy::LaunchBullet(const Matrix& matrix)
{
    auto bullet = std::make_shared<Bullet>();
    bullet->Deserialize(ResourceFactory::GetInstance().GetJson(Bullet::JsonPath(element)));
    bullet->SetMatrix(matrix);
    bullet->element = element;
    bullet->owner = weak_from_this();
    SceneManager::GetInstance().AddObject(bullet);
    // The load keeps the interval positive; a later change must not divide by zero either.
    const int32_t interval = std::max(shootInterval, 1);
    // The timer restarts somewhere in one to two intervals, so shots from several enemies drift
    // apart.
    shootCount = interval + RyRand() % interval;
}

void BaseEnemy::Shoot()
{
    const Vector3 muzzle = Vector3::Transform(Vector3(0.0f, 1.0f, 1.0f), worldMatrix);
    Matrix matrix = worldMatrix;
    // Rows 0 to 2 keep the enemy's orientation, so the bullet flies along the facing. Only the
    // position row is moved to the muzzle.
    matrix.SetRow(3, Vector4(muzzle, 1.0f));
    LaunchBullet(matrix);
    RyAudioSystem::GetInstance().Play(kShootSound, false);
}

void BaseEnemy::OnDead()
{
    auto explosion = std::make_shared<AnimationEffect>();
    ResourceFactory& resources = ResourceFactory::GetInstance();
    // Dark gets its own sprite sheet; every other element gets the light one.
    if (element == Element::Dark) {
        explosion->SetAnimationInfo(resources.GetTexture(kDarkExplosionTexture), kExplosionSize, 6, 5, 0.0f, true,
                                    false);
    } else {
        explosion->SetAnimationInfo(resources.GetTexture(kLightExplosionTexture), kExplosionSize, 4, 8, 0.0f, true,
                                    false);
    }
    explosion->SetMatrix(Matrix::Translation(collisionCenter));
    SceneManager::GetInstance().AddObject(explosion);
}

void BaseEnemy::Damage(int amount)
{
    if (!isAlive) {
        return;
    }
    GameObject::Damage(amount);
    // isAlive is read again after the base damage: a change to false means this hit was the
    // killing one.
    if (!isAlive) {
        RyAudioSystem::GetInstance().Play(kExplosionSound, false);
    } else {
        // A surviving hit sounds and flashes. A killing hit gets only the explosion sound, since
        // OnDead shows the explosion.
        ShowHit();
    }
}

void BaseEnemy::ShowHit()
{
    RyAudioSystem::GetInstance().Play(kDamageSound, false);
    damageFlash = true;
    damageFlashCount = kDamageFlashFrames;
}

void BaseEnemy::UpdateDamageFlash()
{
    // ShowHit sets 5; the fifth call reaches 0 and clears the flag. A hit while flashing starts
    // again from 5.
    if (damageFlashCount > 0) {
        damageFlashCount -= 1;
    }
    if (damageFlashCount == 0) {
        damageFlash = false;
    }
}

void BaseEnemy::SameElementHit()
{
    RyAudioSystem::GetInstance().Play(kReflectSound, false);
}
