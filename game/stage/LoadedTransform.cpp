/*
 * Corrects an object's world matrix after loading when the JSON "Scale" array has a zero
 * component. Each zero becomes 1, the rotation is rebuilt from "Rot" in degrees as X, then Y, then
 * Z, and the loaded translation is put back. In every case prevWorldMatrix is then set equal to
 * worldMatrix.
 */
#include "game/stage/LoadedTransform.h"

#include "framework/math/MathConstants.h"
#include "framework/math/Matrix.h"
#include "game/core/GameObject.h"

namespace {

bool ReadVector3(const Json& value, Vector3& out)
{
    // Anything that is not a three-element array leaves out unchanged and returns false.
    if (value.ArraySize() != 3) {
        return false;
    }
    out = Vector3(static_cast<float>(value[0].NumberValue()), static_cast<float>(value[1].NumberValue()),
                  static_cast<float>(value[2].NumberValue()));
    return true;
}

}  // namespace

void LoadedTransform::Repair(GameObject& object, const Json& json)
{
    Vector3 scale;
    // Example: Scale [2, 0, 3] becomes [2, 1, 3]; a scale with no zero leaves the loaded matrix as
    // it is.
    if (!json.IsNull() && ReadVector3(json["Scale"], scale) &&
        (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f)) {
        scale.x = scale.x == 0.0f ? 1.0f : scale.x;
        scale.y = scale.y == 0.0f ? 1.0f : scale.y;
        scale.z = scale.z == 0.0f ? 1.0f : scale.z;
        Matrix rotation;
        Vector3 value;
        if (ReadVector3(json["Rot"], value)) {
            rotation = Matrix::RotationX(value.x * kDegToRad) * Matrix::RotationY(value.y * kDegToRad) *
                       Matrix::RotationZ(value.z * kDegToRad);
        }
        // The position row is untouched by a bad scale.
        const Vector3 position = object.worldMatrix.Translation();
        object.worldMatrix = Matrix::Scale(scale) * rotation;
        object.worldMatrix.SetTranslation(position);
    }
    object.prevWorldMatrix = object.worldMatrix;
}
