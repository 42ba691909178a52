#include "Icons.h"

#include "PictureMath.h"
#include "PngCanvas.h"
#include "TitleArt.h"

#include <algorithm>
#include <cmath>

namespace {
// The icon shows the square of the title art this many picture pixels from the eclipse's
// centre to each side: the disc fills most of it, the corona, a few shards and the tops of
// the ridge the rest.
constexpr float kHalfSide = 190.0f;
// Corner radius as a share of the icon's side.
constexpr float kCornerShare = 0.18f;

bool WriteIcon(const TitleArt& art, int size, const std::string& path)
{
    const float artPerPixel = 2.0f * kHalfSide / size;
    // Enough samples per icon pixel, along each axis, that no art detail falls between them.
    const int samples = std::clamp(static_cast<int>(std::ceil(artPerPixel)), 2, 8);
    const float left = TitleArt::kEclipseX - kHalfSide, top = TitleArt::kEclipseY - kHalfSide;
    const float half = size * 0.5f;

    PngCanvas canvas(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float coverage =
                Inside(RoundRectDistance(x + 0.5f, y + 0.5f, half, half, half, half, size * kCornerShare));
            if (coverage <= 0.0f)
                continue;
            ArtRgb sum;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx)
                    sum = sum + art.At(left + (x + (sx + 0.5f) / samples) * artPerPixel,
                                       top + (y + (sy + 0.5f) / samples) * artPerPixel);
            const ArtRgb c = sum * (1.0f / (samples * samples));
            canvas.Blend(x, y, {c.r, c.g, c.b, 1.0f}, coverage);
        }
    return canvas.SavePng(path, PngAlpha::Coverage);
}
}  // namespace

const std::vector<int>& IconSizes()
{
    static const std::vector<int> sizes = {16, 22, 24, 32, 48, 64, 96, 128, 256, 512};
    return sizes;
}

bool WriteIcons(const std::string& iconDir)
{
    const TitleArt art;
    bool ok = true;
    for (int size : IconSizes()) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        ok &= WriteIcon(art, size, iconDir + "/" + name + "/apps/corvane.png");
    }
    return ok;
}
