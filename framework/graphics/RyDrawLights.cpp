#include "framework/graphics/RyDrawLights.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "framework/math/Vector4.h"

namespace {
constexpr uint32_t kHeaderBytes = offsetof(cbDrawLights, g_DrawPL);

uint32_t UsedBytes(const cbDrawLights& block)
{
    return kHeaderBytes + static_cast<uint32_t>(block.g_DrawPL_Cnt[0]) * sizeof(RyPointLight);
}

// Squared distance from a point to the box (0 inside).
float DistanceSquared(const BoundingBox& box, const Vector3& p)
{
    const float d[3] = {std::max(std::abs(p.x - box.center.x) - box.extents.x, 0.0f),
                        std::max(std::abs(p.y - box.center.y) - box.extents.y, 0.0f),
                        std::max(std::abs(p.z - box.center.z) - box.extents.z, 0.0f)};
    return d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
}
}  // namespace

bool RyDrawLights::Create()
{
    hasUpload = false;
    return buffer.Create(RyBind::ConstantBuffer, sizeof(cbDrawLights), RyUsage::Dynamic, &block);
}

void RyDrawLights::Release()
{
    buffer.Release();
    hasUpload = false;
}

void RyDrawLights::Select(const cbLight& table, const BoundingBox& worldBounds, int limit)
{
    Pick(table, worldBounds, limit, block);
    const uint32_t bytes = UsedBytes(block);
    if (hasUpload && std::memcmp(&block, &uploaded, bytes) == 0)
        return;
    buffer.Upload(&block, bytes);
    std::memcpy(&uploaded, &block, bytes);
    hasUpload = true;
}

void RyDrawLights::Pick(const cbLight& table, const BoundingBox& box, int limit, cbDrawLights& selected)
{
    const int count = std::clamp(table.g_PL_Cnt[0], 0, kRyMaxPointLights);
    limit = std::clamp(limit, 0, kRyMaxPointLights);
    // (distance squared, index) of every light that may reach the box. The shader lights a
    // pixel when its distance is below the radius; the margin covers the rounding of the
    // positions the GPU interpolates, so a light is only left out when it surely adds nothing.
    std::pair<float, int> reaching[kRyMaxPointLights];
    int reachingCount = 0;
    for (int i = 0; i < count; ++i) {
        const RyPointLight& light = table.g_PL[i];
        if (!(light.Radius > 0.0f))
            continue;  // no distance is below a radius of zero (or NaN)
        const float reach = light.Radius * 1.001f + 1e-3f;
        const float distanceSquared = DistanceSquared(box, light.Pos);
        // A NaN box or position keeps the light: it cannot be shown not to reach.
        if (distanceSquared >= reach * reach)
            continue;
        reaching[reachingCount++] = {distanceSquared, i};
    }
    if (reachingCount > limit) {
        std::nth_element(reaching, reaching + limit, reaching + reachingCount);
        reachingCount = limit;
        std::sort(reaching, reaching + reachingCount,
                  [](const std::pair<float, int>& a, const std::pair<float, int>& b) { return a.second < b.second; });
    }
    selected.g_DrawPL_Cnt[0] = reachingCount;
    for (int i = 0; i < reachingCount; ++i)
        selected.g_DrawPL[i] = table.g_PL[reaching[i].second];
}

BoundingBox RyDrawLights::WorldBox(const BoundingBox& local, const Matrix& world)
{
    // As the shader places vertices: xyz of (p, 1) * world, with no division by w.
    const Vector4 placed = Vector4::Transform(Vector4(local.center, 1.0f), world);
    const Vector3 center(placed.x, placed.y, placed.z);
    Vector3 extents;
    float* out[3] = {&extents.x, &extents.y, &extents.z};
    const float in[3] = {local.extents.x, local.extents.y, local.extents.z};
    for (int column = 0; column < 3; ++column) {
        float sum = 0.0f;
        for (int row = 0; row < 3; ++row)
            sum += std::abs(world.m[row][column]) * in[row];
        *out[column] = sum;
    }
    return BoundingBox(center, extents);
}
