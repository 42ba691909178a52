/*
 * Builds and tests world-space axis-aligned boxes. Empty starts with min above max so that Include
 * can grow it from points or other boxes. AroundPlaced places the eight corners of a local box
 * through a matrix and gathers them with Include. InReach measures the squared gap from a point to
 * the box, and OutsideView counts, for each of five clip-space planes, how many of the eight
 * corners fall outside it.
 */
#include "framework/math/WorldBox.h"

#include "framework/math/Vector4.h"

#include <algorithm>
#include <cfloat>

WorldBox WorldBox::Empty()
{
    // min starts above max on every axis, so the first Include sets both corners.
    return WorldBox{Vector3(FLT_MAX, FLT_MAX, FLT_MAX), Vector3(-FLT_MAX, -FLT_MAX, -FLT_MAX)};
}

WorldBox WorldBox::AroundPlaced(const BoundingBox& box, const Matrix& matrix)
{
    WorldBox placed = Empty();
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 of corner choose + or − extent on x, y and z. For example, corner 5
        // (binary 101) is (+x, −y, +z).
        const Vector3 local(box.center.x + ((corner & 1) ? box.extents.x : -box.extents.x),
                            box.center.y + ((corner & 2) ? box.extents.y : -box.extents.y),
                            box.center.z + ((corner & 4) ? box.extents.z : -box.extents.z));
        // This applies the upper 3×3 and then adds row 3, with no w divide.
        placed.Include(Vector3::TransformNormal(local, matrix) + matrix.Translation());
    }
    return placed;
}

void WorldBox::Include(const Vector3& point)
{
    Include(WorldBox{point, point});
}

void WorldBox::Include(const WorldBox& other)
{
    // For a point, min and max both receive it, so Empty plus one point gives a box of zero size
    // at that point.
    min = Vector3(std::min(min.x, other.min.x), std::min(min.y, other.min.y), std::min(min.z, other.min.z));
    max = Vector3(std::max(max.x, other.max.x), std::max(max.y, other.max.y), std::max(max.z, other.max.z));
}

bool WorldBox::InReach(const Vector3& center, float radius) const
{
    float distanceSquared = 0.0f;
    const float c[3] = {center.x, center.y, center.z};
    const float lo[3] = {min.x, min.y, min.z};
    const float hi[3] = {max.x, max.y, max.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (c[axis] > hi[axis]) {
            // Only axes where the centre is outside the box add to the sum. Centre (5, 0, 0)
            // against a box from 0 to 1 adds 4² = 16, so radius 4 is in reach.
            distanceSquared += (c[axis] - hi[axis]) * (c[axis] - hi[axis]);
        } else if (c[axis] < lo[axis]) {
            distanceSquared += (c[axis] - lo[axis]) * (c[axis] - lo[axis]);
        }
    }
    // The test is written as "not greater", so touching counts as in reach, and so does a NaN sum.
    return !(distanceSquared > radius * radius);
}

bool WorldBox::OutsideView(const Matrix& viewProjection) const
{
    // Each side is a plane in clip space (w - x >= 0 inside the right one, and so on); the box
    // is outside when all eight corners fail the same one. Exact for points behind the eye too,
    // since the planes are tested before any divide.
    int outside[5] = {0, 0, 0, 0, 0};
    for (int corner = 0; corner < 8; ++corner) {
        const Vector4 point((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y, (corner & 4) ? max.z : min.z,
                            1.0f);
        const Vector4 clip = Vector4::Transform(point, viewProjection);
        // Each slot counts the corners that fail one plane: right, left, top, bottom and behind
        // the eye. No near-depth or far-depth plane is counted.
        outside[0] += clip.w - clip.x < 0.0f;
        outside[1] += clip.w + clip.x < 0.0f;
        outside[2] += clip.w - clip.y < 0.0f;
        outside[3] += clip.w + clip.y < 0.0f;
        outside[4] += clip.w <= 0.0f;
    }
    for (int count : outside) {
        // One plane failed by all eight corners is enough to cull. Corners that fail different
        // planes leave the box in view.
        if (count == 8) {
            return true;
        }
    }
    return false;
}
