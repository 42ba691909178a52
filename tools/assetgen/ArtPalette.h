#pragma once

// An RGB value; for additive pictures it is light, and may exceed 1 in hot cores.
struct ArtRgb {
    float r = 0.0f, g = 0.0f, b = 0.0f;
};

ArtRgb operator*(const ArtRgb& c, float s);
ArtRgb operator+(const ArtRgb& a, const ArtRgb& b);
ArtRgb Mix(const ArtRgb& a, const ArtRgb& b, float t);

// The colours of one element. Light: white, pale gold, warm yellow glow. Dark: near-black,
// deep violet, magenta glow. Effects are additive, so the Dark glows are its violet and
// magenta; its near-black is the absence of light.
struct ArtPalette {
    ArtRgb core;    // hottest centre
    ArtRgb bright;  // pale gold / pale magenta
    ArtRgb glow;    // warm yellow / magenta
    ArtRgb deep;    // outer haze: amber / deep violet
    ArtRgb shadow;  // near-black tint used on opaque pictures

    // Light for a heat in [0, 1]: black, deep, glow, bright, then core at 1.
    ArtRgb Heat(float heat) const;
};

// element 0 = Light, 1 = Dark.
const ArtPalette& ArtPaletteFor(int element);
