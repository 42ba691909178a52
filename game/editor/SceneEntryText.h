#pragma once

#include <cstdint>
#include <string>

#include "framework/math/Vector3.h"

class GameObject;

// What the inspector's copy buttons put on the clipboard: text in the keys and formats of the
// scene files, ready to paste into a scene entry. All text is written the same way whatever
// the process locale says about decimal points.
class SceneEntryText {
public:
    // "Tag":3 (the bits as a signed number, which is how Deserialize reads them back).
    static std::string TagLine(uint32_t tag);
    // "Pos":[1.0,2.5,-3.0],\n"Rot":[0.0,90.0,0.0],\n with one decimal. Values that are not
    // finite are written as null, which keeps the text JSON.
    static std::string TransformLines(const Vector3& position, const Vector3& rotationDegrees);
    // Every setting of the object (GameObject::Serialize) and its "ClassName": a whole scene
    // entry, indented, keys in name order.
    static std::string Entry(const GameObject& object);
};
