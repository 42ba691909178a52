#pragma once

#include <functional>
#include <list>
#include <memory>

#include "framework/math/Matrix.h"
#include "framework/math/Vector3.h"
#include "game/core/GameObject.h"

// Finding what is under a point of the picture: the ray through it, and the nearest object
// the ray meets, tested against the object's model (the mesh hit tests).
class ObjectPicker {
public:
    // The ray through the point (u, v) of the picture, u from 0 at the left to 1 at the right,
    // v from 0 at the top to 1 at the bottom, for the view and projection it was drawn with:
    // from the near plane to the far plane.
    static RayInfo ViewRay(float u, float v, const Matrix& view, const Matrix& projection);
    // ViewRay with the view the last frame was drawn through (the shaders' camera block).
    static RayInfo FrameRay(float u, float v);

    // The nearest object the ray meets among the accepted ones: against its model's meshes,
    // or, for an object without a model that is an area (an element floor), against the area
    // at its height. Null when the ray meets none; hitPoint gets where it met the object.
    static std::shared_ptr<GameObject> Pick(const RayInfo& ray, const std::list<std::shared_ptr<GameObject>>& objects,
                                            const std::function<bool(const GameObject&)>& accept,
                                            Vector3* hitPoint = nullptr);
    // Where the ray meets the level y (within its range); false when it runs along the level
    // or away from it.
    static bool OnLevel(const RayInfo& ray, float y, Vector3& point);
};
