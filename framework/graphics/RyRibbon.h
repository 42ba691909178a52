#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "framework/graphics/RyUnlitVertex.h"
#include "framework/math/Matrix.h"

class RyTexture;

// A trail: a strip through a queue of matrices, newest first. Owners push points each
// update and trim the tail themselves.
class RyRibbon {
public:
    void PushPoint(const Matrix& point) { points.push_front(point); }
    // Removes the oldest point; nothing when empty.
    void PopOldest();
    // A camera-facing strip of the given width through the points; needs 2 points.
    void DrawFacing(float width);
    // A strip through the points themselves (pushed in pairs: blade edge and base);
    // needs more than 3 points.
    void DrawPairs();

    // The vertices the two draws use (empty when there are too few points). The camera
    // position E is where the facing strip is turned to.
    static std::vector<RyUnlitVertex> BuildFacingVertices(const std::deque<Matrix>& points, float width,
                                                          const Vector3& eye);
    static std::vector<RyUnlitVertex> BuildPairVertices(const std::deque<Matrix>& points);

    const std::deque<Matrix>& Points() const { return points; }

    // Set directly by the owner; white when null.
    std::shared_ptr<RyTexture> texture;

private:
    void DrawStrip(const std::vector<RyUnlitVertex>& vertices);

    std::deque<Matrix> points;
};
