#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/RyGLTFLoader.h"
#include "framework/math/Matrix.h"
#include "framework/math/Vector3.h"

// The triangles of placed models, read straight from their files (no graphics device needed),
// and how far a ray travels before it meets them: what the stage rules measure floors and
// ledges with.
class StageGeometry {
public:
    struct Triangle {
        Vector3 a, b, c;
    };

    // The model at path, read once per path and kept; null when it cannot be read.
    static std::shared_ptr<RyGLTFModel> LoadModel(const std::string& path);
    // The triangles of every mesh node, placed by node transform x world.
    static void AppendTriangles(const RyGLTFModel& model, const Matrix& world, std::vector<Triangle>& out);
    // Distance from origin along direction (unit) to the nearest triangle, or a negative value
    // when none lies that way.
    static float DistanceAlong(const std::vector<Triangle>& triangles, const Vector3& origin, const Vector3& direction);
    static float DistanceDown(const std::vector<Triangle>& triangles, const Vector3& origin)
    {
        return DistanceAlong(triangles, origin, Vector3(0, -1, 0));
    }
};
