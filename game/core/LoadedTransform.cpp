/*
 * Rebuilds a loaded object's world matrix when its "Scale" has a zero component, keeping the
 * position Deserialize already set. Afterwards prevWorldMatrix is synced to worldMatrix whether or
 * not a repair happened.
 */
#include "game/core/LoadedTransform.h"

#include "framework/math/EulerTransform.h"
#include "framework/math/Matrix.h"
#include "game/core/GameObject.h"

void LoadedTransform::Repair(GameObject& object, const Json& json)
{
    Vector3 scale;
    if (!json.IsNull() && json["Scale"].ReadVector3(scale) && (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f)) {
        scale.x = scale.x == 0.0f ? 1.0f : scale.x;
        scale.y = scale.y == 0.0f ? 1.0f : scale.y;
        scale.z = scale.z == 0.0f ? 1.0f : scale.z;
        Matrix rotation;
        Vector3 value;
        if (json["Rot"].ReadVector3(value)) {
            rotation = EulerTransform::Rotation(value);
        }
        // The position row is untouched by a bad scale.
        const Vector3 position = object.worldMatrix.Translation();
        // Scale comes first, then rotation. The rotation stays identity when "Rot" is missing or
        // is not three numbers. For example, a Scale of [0, 2, 0] becomes [1, 2, 1].
        object.worldMatrix = Matrix::Scale(scale) * rotation;
        object.worldMatrix.SetTranslation(position);
    }
    object.prevWorldMatrix = object.worldMatrix;
}
