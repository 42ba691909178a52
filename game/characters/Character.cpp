/*
 * Provides the movement, collision and animation steps that concrete characters run each frame.
 * nextPosition is the working position: CheckGround, GroundSnap and PushOutOfMeshes adjust it,
 * MoveAndPlace adds velocity and turns it into the world matrix, and FinishFrame copies it into
 * prevPosition. CheckGround reads that prevPosition on the next frame to start its probe.
 * Animation calls act on the model component's node list through the shared animator.
 */
#include "game/characters/Character.h"

#include <cfloat>
#include <memory>

#include "game/core/ModelComponent.h"
#include "game/core/SceneManager.h"

Character::Character() = default;

Character::~Character() = default;

void Character::Deserialize(const Json& json)
{
    GameObject::Deserialize(json);
    nextPosition = worldMatrix.Translation();
    prevPosition = nextPosition;
}

bool Character::CheckGround(float& distance)
{
    // The ray starts where the feet were last frame plus 0.8, so a fast fall cannot start
    // the probe below the floor it is crossing.
    const float climb = prevPosition.y - nextPosition.y;
    RayInfo ray;
    ray.pos = Vector3(nextPosition.x, nextPosition.y + kProbeHeight + climb, nextPosition.z);
    ray.dir = Vector3(0.0f, -1.0f, 0.0f);
    ray.range = FLT_MAX;

    float best = FLT_MAX;
    std::shared_ptr<GameObject> floor;
    SceneManager::GetInstance().ForEachObject(Tag::StageObject, [&](const std::shared_ptr<GameObject>& object) {
        if (object.get() == this) {
            return;
        }
        RayResult result;
        if (object->HitCheckByRay(ray, result) && result.distance < best) {
            best = result.distance;
            floor = object;
        }
    });

    // Removing climb measures from 0.8 above nextPosition. With the ray at 5.8, a floor at 4.5
    // gives best 1.3 and d 0.8, which counts as ground; a floor at 4.4 gives d 0.9, which does
    // not, because the test is strict.
    const float d = floor ? best - climb : FLT_MAX;
    // Upward velocity never counts as ground, so the first frames of a jump are not snapped back
    // down.
    isGround = velocity.y > 0.0f ? false : d < kGroundTolerance;
    distance = d;

    if (floor) {
        // The floor's own movement since its last frame; its rotation is not passed on.
        const Matrix step = floor->prevWorldMatrix.Inverted() * floor->worldMatrix;
        nextPosition += step.Translation();
        if ((floor->tag & Tag::Lift) != 0 && isGround) {
            floor->Activate();
        }
    }
    return isGround;
}

void Character::GroundSnap()
{
    float distance = FLT_MAX;
    if (CheckGround(distance)) {
        velocity.y = 0.0f;
        // distance is measured from 0.8 above the feet: a distance of 0.5 raises the feet by 0.3,
        // onto the floor.
        nextPosition.y += kProbeHeight - distance;
    }
}

void Character::BumpCheck()
{
    PushOutOfMeshes([](const GameObject&) { return false; });
}

void Character::PushOutOfMeshes(const std::function<bool(const GameObject&)>& ignores)
{
    SphereInfo sphere;
    // The sphere is built once from nextPosition; each push below moves nextPosition but not the
    // sphere, so all pushes are measured from the same start and add up.
    sphere.center = Vector3(nextPosition.x, nextPosition.y + centerHeight, nextPosition.z);
    sphere.radius = radius;

    BumpResult result;
    // Untagged objects (effects, the sky) are nothing to bump into.
    SceneManager::GetInstance().ForEachObject(SceneManager::kAnyTag, [&](const std::shared_ptr<GameObject>& object) {
        if (object.get() == this || ignores(*object)) {
            return;
        }
        if (object->HitCheckBySphereToMesh(sphere, result)) {
            nextPosition += result.push;
        }
    });
}

void Character::ChangeAnimation(const std::string& name, bool loop, int loopLimit)
{
    if (!modelComponent) {
        return;
    }
    const std::shared_ptr<RyModel>& model = modelComponent->GetModel();
    // A null animation is passed when there is no model or no such name.
    animator.Play(model ? model->FindAnimation(name) : nullptr, loop, loopLimit);
}

void Character::RebindAnimation()
{
    const std::shared_ptr<AnimationData> playing = animator.Animation();
    if (!playing) {
        return;
    }
    // Time, loop and limit are read first because Play starts the animation again from its
    // beginning.
    const float time = animator.Time();
    const bool loop = animator.IsLoop();
    const int loopLimit = animator.LoopLimit();
    const std::shared_ptr<RyModel> model = modelComponent ? modelComponent->GetModel() : nullptr;
    animator.Play(model ? model->FindAnimation(playing->Name) : nullptr, loop, loopLimit);
    if (animator.Animation() && time > 0.0f) {
        // The animator only moves forward by stepping: step a scratch pose by the old time,
        // which also applies the end-of-time rule when the new animation is shorter.
        std::vector<RyModelNode> scratch = modelComponent->GetNodes();
        animator.Step(scratch, time);
    }
}

void Character::StepAnimation()
{
    if (!modelComponent) {
        return;
    }
    // Each call is one frame of animation time.
    animator.Step(modelComponent->GetNodes(), 1.0f);
}

void Character::UpdateWorldMatrix()
{
    worldMatrix = Matrix::RotationX(rotation.x) * Matrix::RotationY(rotation.y) * Matrix::RotationZ(rotation.z);
    worldMatrix.SetTranslation(nextPosition);
    // The collision centre follows the same nextPosition as the matrix, so hit tests and homing
    // use this frame's place.
    collisionCenter = Vector3(nextPosition.x, nextPosition.y + centerHeight, nextPosition.z);
}

void Character::FallAndCollide()
{
    velocity.y -= gravity;
    Collide();
}

void Character::Collide()
{
    GroundSnap();
    BumpCheck();
}

void Character::MoveAndPlace()
{
    nextPosition += velocity;
    UpdateWorldMatrix();
}

bool Character::CountDownShot()
{
    if (shootCount > 0) {
        // With shootCount set to 10, this returns true on ten frames before returning false.
        shootCount -= 1;
        return true;
    }
    return false;
}

void Character::FinishFrame()
{
    prevPosition = nextPosition;
    StepAnimation();
}
