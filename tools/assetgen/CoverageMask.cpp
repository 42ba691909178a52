/*
 * A grid of coverage values stored row by row, where reads outside the grid give 0 and writes
 * outside are dropped. Dilated, Blurred and Shifted each build a new mask of the same size from
 * those reads and leave the source unchanged.
 */
#include "CoverageMask.h"

#include <algorithm>
#include <cmath>

// Negative sizes become 0, giving an empty mask whose every read returns 0.
CoverageMask::CoverageMask(int width, int height)
    : width(std::max(width, 0)),
      height(std::max(height, 0)),
      values(static_cast<size_t>(this->width) * static_cast<size_t>(this->height), 0.0f)
{
}

float CoverageMask::Get(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0.0f;
    return values[static_cast<size_t>(y) * width + x];
}

void CoverageMask::Set(int x, int y, float value)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    values[static_cast<size_t>(y) * width + x] = value;
}

void CoverageMask::Accumulate(int x, int y, float value)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    float& v = values[static_cast<size_t>(y) * width + x];
    // The sum is capped only at 1, so a negative value can take a cell below 0.
    v = std::min(1.0f, v + value);
}

CoverageMask CoverageMask::Dilated(float radius) const
{
    struct Tap {
        int dx, dy;
        float weight;
    };
    std::vector<Tap> taps;
    // Tap weights fall from 1 to 0 over one pixel at the edge. For example, with radius 1.5 the
    // reach is 3, a tap at distance 2 gets weight 0 and is dropped, and a diagonal tap at distance
    // 1.414 gets 0.586.
    const int reach = static_cast<int>(std::ceil(radius)) + 1;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
            const float w = std::clamp(radius + 0.5f - d, 0.0f, 1.0f);
            if (w > 0.0f)
                taps.push_back({dx, dy, w});
        }

    CoverageMask result(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float best = 0.0f;
            for (const Tap& t : taps) {
                // Dilation takes the strongest weighted neighbour rather than a sum. With values
                // in 0..1, nothing can beat 1, so the loop stops there.
                best = std::max(best, Get(x + t.dx, y + t.dy) * t.weight);
                if (best >= 1.0f)
                    break;
            }
            result.values[static_cast<size_t>(y) * width + x] = best;
        }
    return result;
}

CoverageMask CoverageMask::Blurred(int radius) const
{
    CoverageMask result = *this;
    if (radius <= 0 || width == 0 || height == 0)
        return result;
    // Three box passes of width 2r+1 together give a smooth, roughly bell-shaped blur.
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    std::vector<float> line;
    for (int pass = 0; pass < 3; ++pass) {
        // Horizontal, then vertical running sums; outside the mask counts as empty.
        line.assign(static_cast<size_t>(width), 0.0f);
        for (int y = 0; y < height; ++y) {
            float sum = 0.0f;
            for (int x = -radius; x <= radius; ++x)
                sum += result.Get(x, y);
            for (int x = 0; x < width; ++x) {
                line[x] = sum * scale;
                // The window slides by adding the pixel entering at x+r+1 and removing the one
                // leaving at x-r. The line buffer keeps already blurred pixels out of the sum.
                sum += result.Get(x + radius + 1, y) - result.Get(x - radius, y);
            }
            for (int x = 0; x < width; ++x)
                result.values[static_cast<size_t>(y) * width + x] = line[x];
        }
        line.assign(static_cast<size_t>(height), 0.0f);
        for (int x = 0; x < width; ++x) {
            float sum = 0.0f;
            for (int y = -radius; y <= radius; ++y)
                sum += result.Get(x, y);
            for (int y = 0; y < height; ++y) {
                line[y] = sum * scale;
                sum += result.Get(x, y + radius + 1) - result.Get(x, y - radius);
            }
            for (int y = 0; y < height; ++y)
                result.values[static_cast<size_t>(y) * width + x] = line[y];
        }
    }
    return result;
}

CoverageMask CoverageMask::Shifted(int dx, int dy) const
{
    CoverageMask result(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            result.values[static_cast<size_t>(y) * width + x] = Get(x - dx, y - dy);
    return result;
}
