#pragma once

#include <vector>

// A single-channel picture of coverage values in [0, 1]: rendered text, and the outlines,
// shadows and glows derived from it.
class CoverageMask {
public:
    CoverageMask() = default;
    CoverageMask(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }

    // 0 outside the mask.
    float Get(int x, int y) const;
    void Set(int x, int y, float value);
    // Adds to a pixel, keeping the value at most 1.
    void Accumulate(int x, int y, float value);

    // The mask grown by a round pen of the given radius (anti-aliased edge).
    CoverageMask Dilated(float radius) const;
    // The mask softened by three box blurs of the given radius (close to a Gaussian).
    CoverageMask Blurred(int radius) const;
    // The mask moved by (dx, dy) pixels; what moves in from outside is empty.
    CoverageMask Shifted(int dx, int dy) const;

private:
    int width = 0;
    int height = 0;
    std::vector<float> values;
};
