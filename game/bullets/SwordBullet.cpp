/*
 * Moves a sword projectile through three phases set by its remaining life. Above kHoverEndLife it
 * is rebuilt each frame from its owner's matrix with a sine bob. From there it flies straight
 * along its forward row. Below kHomingStartLife it picks the nearest hittable object once and
 * turns toward that object's collision centre each frame. Update runs the first-update effect, the
 * life countdown, Move, HitCheck and then trail sampling, so the trail records the position after
 * the move. HitObject and Move share isActive: a sword stuck in a wall or shield stops moving but
 * keeps updating until its life runs out.
 */
#include "game/bullets/SwordBullet.h"

#include <cmath>
#include <limits>

#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyShaderHub.h"
#include "framework/platform/RyRandom.h"
#include "game/core/ResourceFactory.h"
#include "game/core/SceneManager.h"

namespace {

// Bob phase advance per hovering frame, in radians for std::sin; at 0.1 a full bob takes about 63
// frames.
constexpr float kBobStep = 0.1f;
constexpr float kBobHeight = 0.2f;
constexpr float kTrailWidth = 0.2f;

// Rows 0, 1 and 2 hold the right, up and forward axes as FaceDirection rebuilds them, each scaled
// by the model's scale.
Vector3 RowVector(const Matrix& m, int row)
{
    return Vector3(m(row, 0), m(row, 1), m(row, 2));
}

}  // namespace

void SwordBullet::Deserialize(const Json& json)
{
    Bullet::Deserialize(json);
    // Absent keys keep the defaults, so a file without "HormingSpeed" homes at speed 0.
    if (!json["HormingSpeed"].IsNull()) {
        hormingSpeed = static_cast<float>(json["HormingSpeed"].NumberValue());
    }
    if (!json["TrailTex"].IsNull()) {
        // The name is kept so that Serialize can write the same key back.
        trailTexName = json["TrailTex"].StringValue();
        trail.texture = ResourceFactory::GetInstance().GetTexture(trailTexName);
    }
    // Each sword gets its own random starting phase, so the swords of one fan do not bob in step.
    bobPhase = static_cast<float>(RyRand() / 32767.0);
}

nlohmann::json SwordBullet::Serialize() const
{
    nlohmann::json json = Bullet::Serialize();
    json["HormingSpeed"] = Json::Number(hormingSpeed);
    json["TrailTex"] = trailTexName;
    return json;
}

void SwordBullet::Update()
{
    if (!isAlive) {
        return;
    }
    if (isFirstUpdate) {
        SpawnTwistEffect();
        isFirstUpdate = false;
    }
    // Reaching life 0 only marks the sword dead; Move and HitCheck still run for the rest of this
    // frame.
    lifeSpan -= 1;
    if (lifeSpan < 1) {
        SpawnParticles(3);
        isAlive = false;
    }
    Move();
    HitCheck();
    prevPosition = worldMatrix.Translation();
    // The trail starts only after the hover; popping once after each push keeps at most
    // kTrailPoints points.
    if (lifeSpan <= kHoverEndLife) {
        trail.PushPoint(worldMatrix);
        if (trail.Points().size() > kTrailPoints) {
            trail.PopOldest();
        }
    }
}

void SwordBullet::FaceDirection(const Vector3& direction)
{
    const Vector3 forward = direction.Normalized();
    // The current axis lengths are kept so that any scale in the matrix survives the rebuild.
    const float rightLength = RowVector(worldMatrix, 0).Length();
    const float upLength = RowVector(worldMatrix, 1).Length();
    float forwardLength = RowVector(worldMatrix, 2).Length();
    // A zero forward row would otherwise stay collapsed; length 1 is used instead.
    if (forwardLength == 0.0f) {
        forwardLength = 1.0f;
    }

    // World up crossed with forward: for forward (0,0,1) this gives right (1,0,0).
    Vector3 right = Vector3(0.0f, 1.0f, 0.0f).Cross(forward);
    if (right.LengthSquared() < 1.0e-8f) {
        // Straight up or down: keep the old right axis, made square to the new forward.
        const Vector3 oldRight = RowVector(worldMatrix, 0);
        right = oldRight - forward * oldRight.Dot(forward);
        // The old right axis is parallel to forward as well, so world X is the last resort.
        if (right.LengthSquared() < 1.0e-8f) {
            right = Vector3(1.0f, 0.0f, 0.0f);
        }
    }
    right.Normalize();
    // For right (1,0,0) and forward (0,0,1) this gives up (0,1,0), a right-handed square basis.
    const Vector3 up = forward.Cross(right);

    worldMatrix.SetRow(0, Vector4(right * rightLength, 0.0f));
    worldMatrix.SetRow(1, Vector4(up * upLength, 0.0f));
    worldMatrix.SetRow(2, Vector4(forward * forwardLength, 0.0f));
}

void SwordBullet::Move()
{
    if (!isActive) {
        return;  // stuck in a wall or a shield
    }
    // While hovering, the matrix is localMatrix, then the offset, then the owner's world matrix,
    // so the sword follows the owner's position and turn; without an owner it stays where it was
    // this frame.
    if (lifeSpan > kHoverEndLife) {
        if (std::shared_ptr<GameObject> shooter = owner.lock()) {
            const Matrix place = Matrix::Translation(offset) * shooter->worldMatrix;
            worldMatrix = localMatrix * place;
            bobPhase += kBobStep;
            Vector3 position = worldMatrix.Translation();
            position.y += std::sin(bobPhase) * kBobHeight;
            worldMatrix.SetTranslation(position);
        }
        return;
    }

    // With no target found, or one that has gone, the sword keeps flying straight at its current
    // speed.
    if (lifeSpan < kHomingStartLife) {
        AcquireTarget();
        if (std::shared_ptr<GameObject> homing = target.lock()) {
            // The centre of the target's hit sphere, not its feet: a sword diving at the feet
            // of an enemy on the floor from afar touches the floor first and sticks in it.
            const Vector3 targetPosition = homing->collisionCenter;
            const Vector3 toTarget = targetPosition - worldMatrix.Translation();
            if (speed > toTarget.Length()) {
                // Within one step: land on the target so that this frame's hit test runs;
                // waiting beside it would never move the sword and never test a hit.
                worldMatrix.SetTranslation(targetPosition);
                return;
            }
            FaceDirection(toTarget);
            // The switch to hormingSpeed happens on the first homing frame and then stays.
            speed = hormingSpeed;
        }
    }
    // The forward row is normalized so that the model's scale does not change the step length.
    const Vector3 forward = RowVector(worldMatrix, 2).Normalized();
    worldMatrix.SetTranslation(worldMatrix.Translation() + forward * speed);
}

void SwordBullet::AcquireTarget()
{
    // The search runs once: even when it finds nothing, isTargetSet stays true and the sword never
    // searches again.
    if (isTargetSet) {
        return;
    }
    const std::shared_ptr<GameObject> shooter = owner.lock();
    if (!shooter) {
        return;  // tried again next frame
    }
    const Vector3 position = worldMatrix.Translation();
    std::shared_ptr<GameObject> nearest;
    float nearestDistance = std::numeric_limits<float>::max();
    SceneManager::GetInstance().ForEachObject(Tag::AttackHit, [&](const std::shared_ptr<GameObject>& object) {
        if (object.get() == this || object == shooter) {
            return;
        }
        // An inactive (hidden) enemy cannot be hit, so a sword that chose it would wait by
        // it forever.
        if (!object->isActive || !object->isAlive || PassesThrough(*object, *shooter)) {
            return;
        }
        if ((object->tag & Tag::AttackHit) == 0 || (object->tag & Tag::Invincible) != 0) {
            return;
        }
        // Squared distances rank the same as distances without a square root; the ranking uses the
        // object's origin, but homing aims at its collision centre.
        const float distance = Vector3::DistanceSquared(object->worldMatrix.Translation(), position);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = object;
        }
    });
    target = nearest;
    isTargetSet = true;
}

void SwordBullet::ShooterGone()
{
    SpawnParticles(3);
    isAlive = false;
}

void SwordBullet::HitObject(const std::shared_ptr<GameObject>& object, const GameObject& shooter,
                            const SphereInfo& sphere)
{
    // Skipped when the tags are equal.
    if (object->tag == shooter.tag) {
        return;
    }
    // Once canHit is cleared, every later contact fails this test, so the sword passes through
    // targets but can still stick in walls through the branch below.
    if (canHit && (object->tag & Tag::AttackHit) != 0 && object->HitCheckBySphere(sphere)) {
        // An invincible target takes nothing and does not use up the sword's hit.
        if ((object->tag & Tag::Invincible) == 0) {
            canHit = false;
            if (object->element != element) {
                object->Damage(1);
            } else {
                object->SameElementHit();
            }
        }
        if ((object->tag & Tag::Shield) != 0) {
            // Stuck in the shield: it dies in its next update.
            speed = 0.0f;
            // Life 0 becomes -1 in the next Update, which is below 1, so the sword dies then.
            lifeSpan = 0;
            isActive = false;
        }
    } else if ((object->tag & Tag::StageObject) != 0) {
        BumpResult bump;
        if (object->HitCheckBySphereToMesh(sphere, bump)) {
            isActive = false;  // stuck in the wall until its life ends
        }
    }
}

void SwordBullet::DrawEffect()
{
    RyShaderHub& hub = RyShaderHub::GetInstance();
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();
    context.SetBlendState(hub.blendAdd);
    // The trail points were pushed from world matrices, so the trail is drawn with an identity
    // world matrix.
    hub.unlit.SetWorldMatrix(Matrix::Identity());
    hub.unlit.Commit();
    trail.DrawFacing(kTrailWidth);
    // Restores alpha blending after the additive trail.
    context.SetBlendState(hub.blendAlpha);
}
