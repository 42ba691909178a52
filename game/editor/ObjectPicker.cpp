/*
 * Turns a point of the picture into a world ray and finds the nearest accepted object along it.
 * ViewRay unprojects the point through the inverse of view x projection at both ends of the depth
 * range. FrameRay feeds it the camera the shaders last held. Pick walks the list and tests objects
 * with a model through their own ray hit test, and model-less element areas through OnLevel and
 * the area test, keeping the smallest distance.
 */
#include "game/editor/ObjectPicker.h"

#include <cfloat>
#include <cmath>

#include "framework/graphics/RyShaderHub.h"
#include "game/core/ModelComponent.h"

RayInfo ObjectPicker::ViewRay(float u, float v, const Matrix& view, const Matrix& projection)
{
    // The inverse of view x projection takes clip-space points back to the world, so one matrix
    // serves both ends of the ray.
    const Matrix toWorld = (view * projection).Inverted();
    // u and v in [0, 1] become clip x and y in [-1, 1], with v flipped because clip y grows
    // upward: the top-left corner (0, 0) gives (-1, 1) and the centre (0.5, 0.5) gives (0, 0).
    const float x = u * 2.0f - 1.0f;
    const float y = 1.0f - v * 2.0f;
    // Depth 0 is the near plane and depth 1 the far plane, so the ray spans the whole visible
    // depth.
    const Vector3 nearPoint = Vector3::Transform(Vector3(x, y, 0.0f), toWorld);
    const Vector3 farPoint = Vector3::Transform(Vector3(x, y, 1.0f), toWorld);
    return RayInfo::Between(nearPoint, farPoint);
}

RayInfo ObjectPicker::FrameRay(float u, float v)
{
    const cbCamera& camera = RyShaderHub::GetInstance().camera.Get();
    return ViewRay(u, v, camera.g_mV, camera.g_mP);
}

bool ObjectPicker::OnLevel(const RayInfo& ray, float y, Vector3& point)
{
    // A ray almost level with the plane would divide by nearly zero and meet it far off or never,
    // so it counts as no hit.
    if (std::fabs(ray.dir.y) < 1e-6f) {
        return false;
    }
    // For example, pos.y 10, dir.y -0.5 and level 0 give a distance of 20. A negative result means
    // the level lies behind the ray's start.
    const float distance = (y - ray.pos.y) / ray.dir.y;
    if (distance < 0.0f || distance > ray.range) {
        return false;
    }
    point = ray.pos + ray.dir * distance;
    return true;
}

std::shared_ptr<GameObject> ObjectPicker::Pick(const RayInfo& ray,
                                               const std::list<std::shared_ptr<GameObject>>& objects,
                                               const std::function<bool(const GameObject&)>& accept, Vector3* hitPoint)
{
    std::shared_ptr<GameObject> nearest;
    // FLT_MAX makes any real hit the nearest so far. Ties keep the object met first in the list.
    float best = FLT_MAX;
    Vector3 bestPoint;
    for (const std::shared_ptr<GameObject>& object : objects) {
        if (!accept(*object)) {
            continue;
        }
        const bool hasModel = object->modelComponent && object->modelComponent->GetModel();
        if (hasModel) {
            RayResult result;
            result.distance = FLT_MAX;
            result.hit = false;
            if (object->HitCheckByRay(ray, result) && result.distance < best) {
                best = result.distance;
                bestPoint = result.hitPos;
                nearest = object;
            }
        } else if ((object->tag & Tag::ElementArea) != 0) {
            Vector3 point;
            if (OnLevel(ray, object->worldMatrix.Translation().y, point) && object->IsInArea(point)) {
                const float distance = (point - ray.pos).Length();
                if (distance < best) {
                    best = distance;
                    bestPoint = point;
                    nearest = object;
                }
            }
        }
    }
    if (nearest && hitPoint != nullptr) {
        *hitPoint = bestPoint;
    }
    return nearest;
}
