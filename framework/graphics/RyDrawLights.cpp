#include "framework/graphics/RyDrawLights.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {
constexpr uint32_t kHeaderBytes = offsetof(cbDrawLights, g_DrawPL);

uint32_t UsedBytes(const cbDrawLights& block)
{
    return kHeaderBytes + static_cast<uint32_t>(block.g_DrawPL_Cnt[0]) * sizeof(RyPointLight);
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

void RyDrawLights::Select(const cbLight& table, const WorldBox& worldBounds, int limit)
{
    Pick(table, worldBounds, limit, block);
    const uint32_t bytes = UsedBytes(block);
    if (hasUpload && std::memcmp(&block, &uploaded, bytes) == 0)
        return;
    buffer.Upload(&block, bytes);
    std::memcpy(&uploaded, &block, bytes);
    hasUpload = true;
}

void RyDrawLights::Pick(const cbLight& table, const WorldBox& box, int limit, cbDrawLights& selected)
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
        // A NaN box or position keeps the light: it cannot be shown not to reach.
        if (!box.InReach(light.Pos, light.Radius * 1.001f + 1e-3f))
            continue;
        // The distance to the box's middle ranks the lights when there are too many.
        const Vector3 middle = (box.min + box.max) * 0.5f;
        reaching[reachingCount++] = {(light.Pos - middle).LengthSquared(), i};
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
