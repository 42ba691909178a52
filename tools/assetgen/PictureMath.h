#pragma once

#include <algorithm>
#include <cmath>

// Shape helpers shared by the pictures drawn in pixels (screens, title art, icons).

inline float Smoothstep(float edge0, float edge1, float x)
{
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Signed distance to a rounded rectangle centred at (cx, cy); negative inside.
inline float RoundRectDistance(float x, float y, float cx, float cy, float halfW, float halfH, float radius)
{
    const float qx = std::fabs(x - cx) - (halfW - radius);
    const float qy = std::fabs(y - cy) - (halfH - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Anti-aliased coverage of the inside of a distance field (distance in pixels).
inline float Inside(float distance)
{
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}
