#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/math/Matrix.h"
#include "framework/math/Vector3.h"

class GameObject;

// What the editor's copy buttons put on the clipboard, in the keys and formats of the scene
// files, so that the text can be pasted into a scene entry. All text is written the same way
// whatever the process locale says about decimal points.
class EditorJson {
public:
    // "Tag":3 (the bits as a signed number, which is how Deserialize reads them back).
    static std::string TagText(uint32_t tag);
    // "Pos":[1.0,2.5,-3.0],\n"Rot":[0.0,90.0,0.0],\n with one decimal. Values that are not
    // finite are written as null, which keeps the text JSON.
    static std::string TransformText(const Vector3& position, const Vector3& rotationDegrees);
    // Every setting of the object (GameObject::Serialize) and its "ClassName": a scene entry,
    // indented, keys in name order.
    static std::string SettingsText(const GameObject& object);

    // The shortest decimal that reads back as the same float, as a JSON number, so that 0.3f
    // is written 0.3 and not 0.30000001192092896. Not finite: null.
    static nlohmann::json Number(float value);
    static nlohmann::json Array(const Vector3& value);

    // Angles in degrees of RotationX(x) x RotationY(y) x RotationZ(z), read from the matrix's
    // rows after normalising them (a zero row stays zero). Exact for |y| < 90.
    static Vector3 EulerDegrees(const Matrix& m);
    // Splits a matrix built as Scale x RotationX x RotationY x RotationZ x Translation back into
    // its parts (rotation in degrees). A mirrored matrix gets a negative x scale. The angles
    // are rounded to 0.0001 degrees and the scale to six digits, which drops the float noise
    // of the matrix (2 rather than 1.9999999).
    static void Decompose(const Matrix& m, Vector3& position, Vector3& rotationDegrees, Vector3& scale);
    // RotationX(x) x RotationY(y) x RotationZ(z) in degrees, placed at the position, scale 1:
    // what an edit in the inspector makes of the world matrix.
    static Matrix Compose(const Vector3& position, const Vector3& rotationDegrees);
};
