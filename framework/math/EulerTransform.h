#pragma once

#include "framework/math/Matrix.h"
#include "framework/math/Vector3.h"

// A placement as scene files and the editor write it: a position, angles in degrees turned
// about x, then y, then z (RotationX(x) x RotationY(y) x RotationZ(z)), and a scale.
class EulerTransform {
public:
    // RotationX(x) x RotationY(y) x RotationZ(z), the angles in degrees.
    static Matrix Rotation(const Vector3& degrees);
    // Rotation(degrees) placed at the position, scale 1: what an edit in the inspector makes
    // of the world matrix.
    static Matrix Compose(const Vector3& position, const Vector3& degrees);
    // The angles of Rotation, read from the matrix's rows after normalising them (a zero row
    // stays zero). Exact for |y| < 90.
    static Vector3 AnglesDegrees(const Matrix& m);
    // Splits a matrix built as Scale x Rotation x Translation back into its parts. A mirrored
    // matrix gets a negative x scale. The angles are rounded to 0.0001 degrees and the scale
    // to six digits, which drops the float noise of the matrix (2 rather than 1.9999999).
    static void Decompose(const Matrix& m, Vector3& position, Vector3& degrees, Vector3& scale);
};
