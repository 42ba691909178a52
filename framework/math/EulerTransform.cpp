#include "framework/math/EulerTransform.h"

#include <charconv>
#include <cmath>

#include "framework/math/MathConstants.h"
#include "framework/math/Vector4.h"

namespace {

constexpr float kToDegrees = 57.295776f;

Vector3 RowAxis(const Matrix& m, int row)
{
    return Vector3(m(row, 0), m(row, 1), m(row, 2));
}

// Reads back what to_chars wrote; non-finite values are left alone.
float Rewritten(float value, std::chars_format format, int precision)
{
    if (!std::isfinite(value)) {
        return value;
    }
    char buffer[64];
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof(buffer), value, format, precision);
    float result = value;
    std::from_chars(buffer, written.ptr, result);
    return result;
}

// Angles taken out of a matrix carry its float noise (29.999998 for 30). A ten-thousandth
// of a degree is far below anything placed by hand and far above that noise. -180 and 180
// are the same turn; 180 is written.
float TidyAngle(float degrees)
{
    float value = Rewritten(degrees, std::chars_format::fixed, 4);
    if (value <= -180.0f) {
        value += 360.0f;
    }
    return value;
}

// Six significant digits, for the same reason (1.9999999 for 2).
float TidyScale(float value)
{
    return Rewritten(value, std::chars_format::general, 6);
}

}  // namespace

Matrix EulerTransform::Rotation(const Vector3& degrees)
{
    return Matrix::RotationX(degrees.x * kDegToRad) * Matrix::RotationY(degrees.y * kDegToRad) *
           Matrix::RotationZ(degrees.z * kDegToRad);
}

Matrix EulerTransform::Compose(const Vector3& position, const Vector3& degrees)
{
    Matrix m = Rotation(degrees);
    m.SetTranslation(position);
    return m;
}

Vector3 EulerTransform::AnglesDegrees(const Matrix& m)
{
    const Vector3 x = RowAxis(m, 0).Normalized();
    const Vector3 y = RowAxis(m, 1).Normalized();
    const Vector3 z = RowAxis(m, 2).Normalized();
    const float angleX = std::atan2(y.z, z.z);
    const float angleY = std::atan2(-x.z, std::sqrt(y.z * y.z + z.z * z.z));
    const float angleZ = std::atan2(x.y, x.x);
    return Vector3(angleX, angleY, angleZ) * kToDegrees;
}

void EulerTransform::Decompose(const Matrix& m, Vector3& position, Vector3& degrees, Vector3& scale)
{
    position = m.Translation();
    Vector3 x = RowAxis(m, 0);
    const Vector3 y = RowAxis(m, 1);
    const Vector3 z = RowAxis(m, 2);
    scale = Vector3(x.Length(), y.Length(), z.Length());
    // A rotation keeps the axes right-handed in the sense of x x y = z; a mirror flips that.
    // Put the mirror on x so that the rows left are a pure rotation.
    Matrix rotation = m;
    if (x.Cross(y).Dot(z) < 0.0f) {
        scale.x = -scale.x;
        x = -x;
        rotation.SetRow(0, Vector4(x.x, x.y, x.z, 0.0f));
    }
    Vector3 angles = AnglesDegrees(rotation);
    const Vector3 y1 = RowAxis(rotation, 1).Normalized();
    const Vector3 z1 = RowAxis(rotation, 2).Normalized();
    if (y1.z * y1.z + z1.z * z1.z < 1e-10f) {
        // Turned a quarter about y: x and z turn about the same axis and only their
        // combination counts, so any split is right. Write it all as x, which also keeps a copy of a
        // copy the same (the split the noise would pick changes from one copy to the next).
        angles.x = std::atan2(-z1.y, y1.y) * kToDegrees;
        angles.z = 0.0f;
    }
    degrees = Vector3(TidyAngle(angles.x), TidyAngle(angles.y), TidyAngle(angles.z));
    scale = Vector3(TidyScale(scale.x), TidyScale(scale.y), TidyScale(scale.z));
}
