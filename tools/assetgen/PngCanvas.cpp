/*
 * Keeps a float RGBA canvas in premultiplied form, so source-over blending and additive light are
 * plain arithmetic on stored values. Every painter bounds-checks its pixel and silently drops
 * writes outside the canvas. ToBytes turns the floats into straight-alpha 8-bit RGBA according to
 * the chosen PngAlpha mode, and SavePng writes those bytes with stb_image_write after creating any
 * missing folders.
 */
#include "PngCanvas.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {
float Clamp01(float v)
{
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// Rounds to the nearest step: 0.5 maps to floor(128.0) = 128.
unsigned char ToByte(float v)
{
    return static_cast<unsigned char>(std::floor(Clamp01(v) * 255.0f + 0.5f));
}
}  // namespace

// Sizes below 1 become 1, so the buffer is never empty. Every pixel starts as transparent black.
PngCanvas::PngCanvas(int width, int height)
    : width(std::max(width, 1)),
      height(std::max(height, 1)),
      pixels(static_cast<size_t>(this->width) * static_cast<size_t>(this->height) * 4, 0.0f)
{
}

// Returns stored, premultiplied values, which is why Paste can copy them straight back with
// SetPixel.
PngColor PngCanvas::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return {};
    const float* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void PngCanvas::SetPixel(int x, int y, const PngColor& premultiplied)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    float* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = premultiplied.r;
    p[1] = premultiplied.g;
    p[2] = premultiplied.b;
    p[3] = premultiplied.a;
}

// Source-over in premultiplied form. Example: red at a 0.5 over opaque white gives r = 0.5 + 0.5 =
// 1, g = 0 + 0.5 = 0.5 and alpha = 0.5 + 0.5 = 1. Zero coverage leaves the pixel untouched.
void PngCanvas::Blend(int x, int y, const PngColor& c, float coverage)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    const float a = Clamp01(c.a * coverage);
    if (a <= 0.0f)
        return;
    float* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    const float keep = 1.0f - a;
    p[0] = c.r * a + p[0] * keep;
    p[1] = c.g * a + p[1] * keep;
    p[2] = c.b * a + p[2] * keep;
    p[3] = a + p[3] * keep;
}

// Nothing is clamped here, so repeated light can push channels above 1. Alpha is left as it is.
void PngCanvas::AddLight(int x, int y, float r, float g, float b)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    float* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    p[0] += r;
    p[1] += g;
    p[2] += b;
}

// Overwrites every pixel, premultiplying the straight colour by its clamped alpha.
void PngCanvas::Fill(const PngColor& c)
{
    const float a = Clamp01(c.a);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i + 0] = c.r * a;
        pixels[i + 1] = c.g * a;
        pixels[i + 2] = c.b * a;
        pixels[i + 3] = a;
    }
}

// Pixels are overwritten, not blended, and any that fall outside this canvas are dropped.
void PngCanvas::Paste(const PngCanvas& source, int x, int y)
{
    for (int sy = 0; sy < source.height; ++sy)
        for (int sx = 0; sx < source.width; ++sx)
            SetPixel(x + sx, y + sy, source.Pixel(sx, sy));
}

// A border of zero or less clears nothing.
void PngCanvas::ClearBorder(int border)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (x < border || y < border || x >= width - border || y >= height - border)
                SetPixel(x, y, {});
}

// In Light mode alpha becomes the brightest clamped channel, and dividing by it brings that
// channel to 1. Light (0.8, 0.4, 0) becomes colour (1, 0.5, 0) with alpha 0.8.
std::vector<unsigned char> PngCanvas::ToBytes(PngAlpha mode) const
{
    std::vector<unsigned char> bytes(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < bytes.size(); i += 4) {
        float r = pixels[i + 0], g = pixels[i + 1], b = pixels[i + 2], a = pixels[i + 3];
        if (mode == PngAlpha::Light) {
            r = Clamp01(r);
            g = Clamp01(g);
            b = Clamp01(b);
            a = std::max(r, std::max(g, b));
        } else {
            a = Clamp01(a);
        }
        // Alpha below half an 8-bit step is written as fully transparent black, which also avoids
        // dividing by a near-zero alpha.
        if (a > 0.5f / 255.0f) {
            r /= a;
            g /= a;
            b /= a;
        } else {
            r = g = b = 0.0f;
            a = 0.0f;
        }
        if (mode == PngAlpha::Opaque) {
            // Premultiplied over black: what the picture looks like on an opaque background.
            r *= a;
            g *= a;
            b *= a;
            a = 1.0f;
        }
        bytes[i + 0] = ToByte(r);
        bytes[i + 1] = ToByte(g);
        bytes[i + 2] = ToByte(b);
        bytes[i + 3] = ToByte(a);
    }
    return bytes;
}

// stbi_write_png returns 0 on failure. The row stride is width * 4 bytes with no padding.
bool PngCanvas::SavePng(const std::string& path, PngAlpha mode) const
{
    const std::filesystem::path file(path);
    if (file.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        if (error) {
            std::fprintf(stderr, "assetgen: cannot create folder for %s: %s\n", path.c_str(), error.message().c_str());
            return false;
        }
    }
    const std::vector<unsigned char> bytes = ToBytes(mode);
    if (stbi_write_png(path.c_str(), width, height, 4, bytes.data(), width * 4) == 0) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}
