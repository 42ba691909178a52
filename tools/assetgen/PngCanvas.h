#pragma once

#include <string>
#include <vector>

// A colour with straight (not premultiplied) alpha, components in [0, 1].
struct PngColor {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

// How a canvas becomes the alpha channel of its file.
enum class PngAlpha {
    // The canvas was painted with Blend: its coverage is the alpha.
    Coverage,
    // The canvas was painted with AddLight for additive drawing (SRC_ALPHA, ONE): the file
    // gets alpha = brightest channel and a colour such that colour x alpha is the light.
    // Dark pixels therefore become transparent, and hot pixels saturate towards white.
    Light,
    // Every pixel is written opaque.
    Opaque,
};

// A float RGBA picture, stored premultiplied so that blending and adding light are exact.
// Pixels outside the canvas are ignored by every painting call.
class PngCanvas {
public:
    PngCanvas(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }

    // Premultiplied value of a pixel; transparent black outside the canvas.
    PngColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, const PngColor& premultiplied);

    // Paints colour c (straight alpha) over the pixel, its alpha scaled by coverage.
    void Blend(int x, int y, const PngColor& c, float coverage = 1.0f);
    // Adds light (premultiplied colour) to the pixel; alpha is derived when saving.
    void AddLight(int x, int y, float r, float g, float b);

    void Fill(const PngColor& c);
    // Copies another canvas with its top-left corner at (x, y).
    void Paste(const PngCanvas& source, int x, int y);
    // Makes a frame of the given width fully transparent, so that sheet cells never bleed
    // into each other under mipmapping and wrap addressing.
    void ClearBorder(int pixels);

    // Writes an 8-bit RGBA PNG, creating missing folders. False when the file cannot be written.
    bool SavePng(const std::string& path, PngAlpha mode) const;
    // The 8-bit RGBA bytes that SavePng writes.
    std::vector<unsigned char> ToBytes(PngAlpha mode) const;

private:
    int width;
    int height;
    std::vector<float> pixels;
};
