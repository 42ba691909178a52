#pragma once

#include "framework/graphics/RayResult.h"
#include "framework/math/Matrix.h"
#include "framework/math/Vector3.h"

class RyMesh;

// Exact collision against the CPU copy of a mesh placed in the world by matrix. Neither
// function allocates. A matrix without an inverse (a zero scale) never hits and leaves the
// outputs untouched.

// True when origin + s × direction meets a triangle for some 0 <= s < range. When the ray
// passes the mesh's bounding box, result gets the nearest s (FLT_MAX without a hit) and the
// hit flag, and on a hit the world hit position; otherwise result is left as it was.
bool RyRayToMesh(const Vector3& origin, const Vector3& direction, float range, const RyMesh& mesh, const Matrix& matrix,
                 RayResult& result);

// True when the sphere touches a triangle; pushedCenter is then the centre moved out of
// every touched triangle in turn (stored face order), in world space. Untouched on false.
bool RySphereToMesh(const Vector3& center, float radius, const RyMesh& mesh, const Matrix& matrix,
                    Vector3& pushedCenter);

// The same two tests visiting every face of a mesh that passes the box test, without the
// mesh's face index: the reference the indexed tests must agree with, and the benchmark's
// brute-force figures.
bool RyRayToMeshAllFaces(const Vector3& origin, const Vector3& direction, float range, const RyMesh& mesh,
                         const Matrix& matrix, RayResult& result);
bool RySphereToMeshAllFaces(const Vector3& center, float radius, const RyMesh& mesh, const Matrix& matrix,
                            Vector3& pushedCenter);
