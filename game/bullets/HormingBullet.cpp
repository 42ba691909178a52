/*
 * Steers a homing bullet. Each frame it turns toward the target's collisionCenter by at most one
 * degree, then moves along the new row 2 and finishes the frame with the shared bullet steps.
 */
#include "game/bullets/HormingBullet.h"

#include <algorithm>
#include <cmath>

#include "framework/math/MathConstants.h"

namespace {

constexpr float kMaxTurn = kDegToRad;         // one degree per frame
constexpr float kStopTurningDistance = 1.5f;  // closer than this it no longer turns
constexpr float kLightRadius = 3.0f;

Vector3 RowVector(const Matrix& m, int row)
{
    return Vector3(m(row, 0), m(row, 1), m(row, 2));
}

}  // namespace

void HormingBullet::Update()
{
    lifeSpan -= 1;
    if (lifeSpan <= 0) {
        isAlive = false;
    }
    prevPosition = worldMatrix.Translation();

    if (std::shared_ptr<GameObject> homing = target.lock()) {
        const Vector3 toTarget = homing->collisionCenter - prevPosition;
        // Within 1.5 units of the target the bullet stops turning and keeps its heading.
        if (toTarget.Length() >= kStopTurningDistance) {
            const Vector3 t = toTarget.Normalized();
            const Vector3 f = RowVector(worldMatrix, 2).Normalized();
            const Vector3 axis = f.Cross(t);
            // A zero cross product means the bullet is aimed exactly at or exactly away from the
            // target. There is then no axis and no turn, so a bullet flying exactly away keeps
            // flying away.
            if (axis.LengthSquared() != 0.0f) {
                // The clamp keeps acos defined when rounding pushes the dot product past ±1. A
                // bullet 10 degrees off turns 1 degree; one 0.4 degrees off turns 0.4.
                const float angle = std::min(std::acos(std::clamp(f.Dot(t), -1.0f, 1.0f)), kMaxTurn);
                const Matrix turn = Matrix::RotationAxis(axis.Normalized(), angle);
                // All three axis rows turn together, so they stay at right angles to each other.
                // Column 3 of each row is kept, and the translation row is not touched.
                for (int row = 0; row < 3; ++row) {
                    const Vector3 turned = Vector3::TransformNormal(RowVector(worldMatrix, row), turn);
                    worldMatrix.SetRow(row, Vector4(turned.x, turned.y, turned.z, worldMatrix(row, 3)));
                }
            }
        }
    }

    const Vector3 forward = RowVector(worldMatrix, 2).Normalized();
    worldMatrix.SetTranslation(prevPosition + forward * speed);
    FinishFrame(kLightRadius);
}
