/*
 * Builds triangle-strip vertices for a trail of matrices kept newest first, then draws them with
 * the unlit shader and the ribbon's texture. The static builders only turn points into vertices.
 * The Draw methods choose the builder, supply the camera position and bind the texture.
 */
#include "framework/graphics/RyRibbon.h"

#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyShaderHub.h"
#include "framework/graphics/RyTexture.h"

void RyRibbon::PopOldest()
{
    // The newest point is at the front, so the oldest one is at the back.
    if (!points.empty())
        points.pop_back();
}

std::vector<RyUnlitVertex> RyRibbon::BuildFacingVertices(const std::deque<Matrix>& points, float width,
                                                         const Vector3& eye)
{
    std::vector<RyUnlitVertex> vertices;
    const size_t n = points.size();
    if (n < 2)
        return vertices;
    vertices.reserve(n * 2);
    const Vector4 white(1.0f, 1.0f, 1.0f, 1.0f);
    for (size_t i = 0; i < n; ++i) {
        const Vector3 p = points[i].Translation();
        // The first point has no earlier neighbour, so it borrows the direction of the segment to
        // the second point.
        const Vector3 d = i == 0 ? points[1].Translation() - points[0].Translation() : p - points[i - 1].Translation();
        // Degenerate segments (or a point at the eye) give a zero side: the strip pinches.
        Vector3 side = d.Cross(p - eye);
        side.Normalize();
        // v runs from 0 at the newest point to 1 at the oldest. For n = 3 it gives 0, 0.5 and 1.
        const float v = static_cast<float>(i) / static_cast<float>(n - 1);
        // Each point adds one vertex on each side: u = 0 on the +side edge and u = 1 on the -side
        // edge.
        vertices.push_back({p + side * (width * 0.5f), Vector2(0.0f, v), white});
        vertices.push_back({p - side * (width * 0.5f), Vector2(1.0f, v), white});
    }
    return vertices;
}

std::vector<RyUnlitVertex> RyRibbon::BuildPairVertices(const std::deque<Matrix>& points)
{
    std::vector<RyUnlitVertex> vertices;
    const size_t n = points.size();
    if (n <= 3)
        return vertices;
    vertices.reserve(n);
    const Vector4 white(1.0f, 1.0f, 1.0f, 1.0f);
    for (size_t i = 0; i < n; ++i) {
        // v runs along the trail; as an integer division it would be 0 for every point.
        const float v = static_cast<float>(i) / static_cast<float>(n);
        // u alternates between 0 and 1 by index parity, so each pushed pair spans the texture
        // across. For n = 4, v gives 0, 0.25, 0.5 and 0.75.
        vertices.push_back({points[i].Translation(), Vector2(static_cast<float>(i % 2), v), white});
    }
    return vertices;
}

void RyRibbon::DrawFacing(float width)
{
    if (points.size() < 2)
        return;
    // Inverting the view matrix gives the camera's world matrix, and its translation is the eye
    // position.
    const Matrix cameraWorld = RyShaderHub::GetInstance().camera.Get().g_mV.Inverted();
    DrawStrip(BuildFacingVertices(points, width, cameraWorld.Translation()));
}

void RyRibbon::DrawPairs()
{
    if (points.size() <= 3)
        return;
    DrawStrip(BuildPairVertices(points));
}

void RyRibbon::DrawStrip(const std::vector<RyUnlitVertex>& vertices)
{
    RyGraphicsDevice& device = RyGraphicsDevice::GetInstance();
    // Falls back to the device's white texture. If that is also null, null is bound to slot 0.
    std::shared_ptr<RyTexture> bound = texture && texture->HasSRV() ? texture : device.WhiteTexture();
    device.Context().SetShaderResource(0, bound ? bound->SRV() : nullptr);
    RyShaderHub::GetInstance().unlit.DrawVertexArray(vertices, RyTopology::TriangleStrip);
}
