// Ray and sphere tests against the triangles of a placed mesh. Both work in the mesh's own
// space and visit only the faces its face index puts near the ray or the sphere, falling
// back to every face (the reference the indexed tests must agree with) where it cannot.
#include "framework/graphics/RyHitTest.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "framework/graphics/RyMesh.h"
#include "framework/math/BoundingBox.h"
#include "framework/math/TriangleTests.h"
#include "framework/math/WorldBox.h"

namespace {

bool FaceInRange(const RyMeshFace& face, size_t vertexCount)
{
    return face.Index[0] < vertexCount && face.Index[1] < vertexCount && face.Index[2] < vertexCount;
}

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b)
{
    const Vector3 ab = b - a;
    const float lengthSquared = ab.Dot(ab);
    if (!(lengthSquared > 0.0f)) {
        return a;
    }
    const float t = std::min(std::max((p - a).Dot(ab) / lengthSquared, 0.0f), 1.0f);
    return a + ab * t;
}

// The point of triangle abc nearest to p, found by its Voronoi region.
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c)
{
    const Vector3 ab = b - a;
    const Vector3 ac = c - a;
    const Vector3 ap = p - a;
    const float d1 = ab.Dot(ap);
    const float d2 = ac.Dot(ap);
    if (d1 <= 0.0f && d2 <= 0.0f) {
        return a;
    }
    const Vector3 bp = p - b;
    const float d3 = ab.Dot(bp);
    const float d4 = ac.Dot(bp);
    if (d3 >= 0.0f && d4 <= d3) {
        return b;
    }
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) {
        return a + ab * (d1 / (d1 - d3));
    }
    const Vector3 cp = p - c;
    const float d5 = ab.Dot(cp);
    const float d6 = ac.Dot(cp);
    if (d6 >= 0.0f && d5 <= d6) {
        return c;
    }
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) {
        return a + ac * (d2 / (d2 - d6));
    }
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) {
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    const float sum = va + vb + vc;
    if (!(sum > 0.0f)) {
        // A triangle without area: the nearest point of its edges.
        const Vector3 candidates[3] = {ClosestOnSegment(p, a, b), ClosestOnSegment(p, b, c), ClosestOnSegment(p, c, a)};
        Vector3 best = candidates[0];
        for (const Vector3& q : candidates) {
            if ((p - q).LengthSquared() < (p - best).LengthSquared()) {
                best = q;
            }
        }
        return best;
    }
    const float v = vb / sum;
    const float w = vc / sum;
    return a + ab * v + ac * w;
}

// The ray in the mesh's space: origin, unit direction, range, and k (local length of one
// world direction unit). False when the matrix has no inverse or the ray misses the box.
struct LocalRay {
    Vector3 origin;
    Vector3 direction;
    float range = 0.0f;
    float k = 0.0f;
};

bool MakeLocalRay(const Vector3& origin, const Vector3& direction, float range, const RyMesh& mesh,
                  const Matrix& matrix, LocalRay& ray)
{
    bool singular = false;
    const Matrix inverse = matrix.Inverted(&singular);
    if (singular) {
        return false;
    }
    ray.origin = Vector3::Transform(origin, inverse);
    ray.direction = Vector3::TransformNormal(direction, inverse);
    ray.k = ray.direction.Length();
    if (ray.k > 0.0f) {
        ray.direction /= ray.k;
    } else {
        ray.direction = Vector3();
    }
    ray.range = range * ray.k;

    float entry = 0.0f;
    return mesh.GetBoundingBox().Intersects(ray.origin, ray.direction, entry) && !(entry > ray.range);
}

void RayFace(const LocalRay& ray, const RyMeshFace& face, const std::vector<Vector3>& positions, float& nearest,
             bool& hit)
{
    if (!FaceInRange(face, positions.size())) {
        return;
    }
    float t = 0.0f;
    if (TriangleTests::Intersects(ray.origin, ray.direction, positions[face.Index[0]], positions[face.Index[1]],
                                  positions[face.Index[2]], t) &&
        t < ray.range) {
        hit = true;
        nearest = std::min(nearest, t / ray.k);
    }
}

bool FinishRay(const Vector3& origin, const Vector3& direction, float nearest, bool hit, RayResult& result)
{
    result.distance = nearest;
    result.hit = hit;
    if (hit) {
        result.hitPos = origin + direction * nearest;
    }
    return hit;
}

// The sphere in the mesh's space: centre and the matrix's scale per axis. False when the
// world-aligned box around the placed mesh is out of reach or the matrix is flat.
struct LocalSphere {
    Vector3 center;
    Vector3 scale;
};

bool MakeLocalSphere(const Vector3& center, float radius, const RyMesh& mesh, const Matrix& matrix, LocalSphere& sphere)
{
    // Broad phase: the world-aligned box around the mesh's box as placed by the matrix.
    if (!WorldBox::AroundPlaced(mesh.GetBoundingBox(), matrix).InReach(center, radius)) {
        return false;
    }

    bool singular = false;
    const Matrix inverse = matrix.Inverted(&singular);
    sphere.scale = Vector3(Vector3(matrix.m[0][0], matrix.m[0][1], matrix.m[0][2]).Length(),
                           Vector3(matrix.m[1][0], matrix.m[1][1], matrix.m[1][2]).Length(),
                           Vector3(matrix.m[2][0], matrix.m[2][1], matrix.m[2][2]).Length());
    // A flattened mesh has no inside to push out of, and the push would divide by zero.
    if (singular || !(sphere.scale.x > 0.0f) || !(sphere.scale.y > 0.0f) || !(sphere.scale.z > 0.0f)) {
        return false;
    }
    sphere.center = Vector3::Transform(center, inverse);
    return true;
}

// Moves p out of one face when the sphere touches it; true when it does.
bool PushOutOfFace(const RyMeshFace& face, const std::vector<Vector3>& positions, const Vector3& scale, float radius,
                   Vector3& p)
{
    if (!FaceInRange(face, positions.size())) {
        return false;
    }
    const Vector3 q =
        ClosestOnTriangle(p, positions[face.Index[0]], positions[face.Index[1]], positions[face.Index[2]]);
    // The separation estimated in world units.
    const Vector3 d = (p - q) * scale;
    const float lengthSquared = d.LengthSquared();
    if (!(lengthSquared <= radius * radius)) {
        return false;
    }
    const float length = std::sqrt(lengthSquared);
    if (length > 0.0f) {
        p += (d / length) * (radius - length) / scale;
    }
    return true;
}

// Faces the indexed sphere test can take at once; a sphere near more of them is tested face
// by face.
constexpr size_t kMaxSphereCandidates = 1024;

}  // namespace

bool RyRayToMeshAllFaces(const Vector3& origin, const Vector3& direction, float range, const RyMesh& mesh,
                         const Matrix& matrix, RayResult& result)
{
    LocalRay ray;
    if (!MakeLocalRay(origin, direction, range, mesh, matrix, ray)) {
        return false;
    }
    const std::vector<Vector3>& positions = mesh.Positions();
    float nearest = FLT_MAX;
    bool hit = false;
    for (const RyMeshFace& face : mesh.Faces()) {
        RayFace(ray, face, positions, nearest, hit);
    }
    return FinishRay(origin, direction, nearest, hit, result);
}

bool RyRayToMesh(const Vector3& origin, const Vector3& direction, float range, const RyMesh& mesh, const Matrix& matrix,
                 RayResult& result)
{
    if (mesh.FaceIndex().Empty()) {
        return RyRayToMeshAllFaces(origin, direction, range, mesh, matrix, result);
    }
    LocalRay ray;
    if (!MakeLocalRay(origin, direction, range, mesh, matrix, ray)) {
        return false;
    }
    // Only the minimum survives, so the order in which the faces come does not matter.
    const std::vector<Vector3>& positions = mesh.Positions();
    const std::vector<RyMeshFace>& faces = mesh.Faces();
    float nearest = FLT_MAX;
    bool hit = false;
    mesh.FaceIndex().ForEachFaceNearLine(ray.origin, ray.direction, [&](uint32_t faceIndex) {
        RayFace(ray, faces[faceIndex], positions, nearest, hit);
    });
    return FinishRay(origin, direction, nearest, hit, result);
}

bool RySphereToMeshAllFaces(const Vector3& center, float radius, const RyMesh& mesh, const Matrix& matrix,
                            Vector3& pushedCenter)
{
    LocalSphere sphere;
    if (!MakeLocalSphere(center, radius, mesh, matrix, sphere)) {
        return false;
    }
    const std::vector<Vector3>& positions = mesh.Positions();
    Vector3 p = sphere.center;
    bool touched = false;
    for (const RyMeshFace& face : mesh.Faces()) {
        touched = PushOutOfFace(face, positions, sphere.scale, radius, p) || touched;
    }
    if (!touched) {
        return false;
    }
    pushedCenter = Vector3::Transform(p, matrix);
    return true;
}

bool RySphereToMesh(const Vector3& center, float radius, const RyMesh& mesh, const Matrix& matrix,
                    Vector3& pushedCenter)
{
    if (mesh.FaceIndex().Empty() || !(radius > 0.0f) || !std::isfinite(radius)) {
        return RySphereToMeshAllFaces(center, radius, mesh, matrix, pushedCenter);
    }
    LocalSphere sphere;
    if (!MakeLocalSphere(center, radius, mesh, matrix, sphere)) {
        return false;
    }
    // A face is touched only when the centre is within radius / (smallest scale) of it in
    // the mesh's space (plus a little for rounding). The pushes move the centre, so the list
    // also covers faces that come within reach after it has wandered by up to three such
    // reaches (a sphere sunk into rolling ground is pushed by more than one); should it wander
    // further, every face is tested after all.
    const float smallestScale = std::min(sphere.scale.x, std::min(sphere.scale.y, sphere.scale.z));
    const float reach = radius / smallestScale * 1.001f + 1e-6f;
    const float wanderLimit = 3.0f * reach;
    uint32_t candidates[kMaxSphereCandidates];
    const size_t count =
        mesh.FaceIndex().FacesNearPoint(sphere.center, reach + wanderLimit, candidates, kMaxSphereCandidates);
    if (count > kMaxSphereCandidates || !std::isfinite(reach)) {
        return RySphereToMeshAllFaces(center, radius, mesh, matrix, pushedCenter);
    }

    // Faces left out are out of reach of every position the centre takes below, so they
    // would not have moved it: visiting the rest in stored order gives the same pushes.
    const std::vector<Vector3>& positions = mesh.Positions();
    const std::vector<RyMeshFace>& faces = mesh.Faces();
    Vector3 p = sphere.center;
    bool touched = false;
    for (size_t i = 0; i < count; ++i) {
        if (PushOutOfFace(faces[candidates[i]], positions, sphere.scale, radius, p)) {
            touched = true;
            if (!(Vector3::Distance(p, sphere.center) <= wanderLimit)) {
                return RySphereToMeshAllFaces(center, radius, mesh, matrix, pushedCenter);
            }
        }
    }
    if (!touched) {
        return false;
    }
    pushedCenter = Vector3::Transform(p, matrix);
    return true;
}
