#pragma once

#include "game/core/Json.h"

class GameObject;

// Load-time repairs of the transform GameObject::Deserialize built from "Pos", "Rot" and
// "Scale", for objects that others stand on or ride.
class LoadedTransform {
public:
    // A "Scale" with a zero component would make the world matrix singular: riders take
    // its inverse and the mesh tests would never hit it. Such a component counts as 1.
    // Afterwards prevWorldMatrix := worldMatrix, so that the first frame's movement of the
    // object, as riders see it, is zero and not its whole translation.
    static void Repair(GameObject& object, const Json& json);
};
