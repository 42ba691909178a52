#pragma once

#include <cstdint>

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    Color() = default;
    Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}

    // Red in the lowest byte, alpha in the highest; each channel clamped to 0..1 and rounded.
    uint32_t ToRGBA8() const;
    static Color FromRGBA8(uint32_t packed);
};

Color operator*(const Color& c, float s);
Color operator*(float s, const Color& c);
Color operator*(const Color& a, const Color& b);
Color operator+(const Color& a, const Color& b);
bool operator==(const Color& a, const Color& b);
bool operator!=(const Color& a, const Color& b);
