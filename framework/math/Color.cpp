/*
 * Packs colours to and from 8-bit RGBA and gives per-channel arithmetic that does no clamping.
 */
#include "framework/math/Color.h"

namespace {
uint32_t ToByte(float v)
{
    // Written so that NaN falls to 0 rather than into an undefined conversion.
    if (!(v > 0.0f))
        return 0;
    if (v >= 1.0f)
        return 255;
    // Adding 0.5 before truncating rounds to the nearest byte: 0.5 gives 127.5 + 0.5, which is
    // 128.
    return static_cast<uint32_t>(v * 255.0f + 0.5f);
}
}  // namespace

uint32_t Color::ToRGBA8() const
{
    return ToByte(r) | (ToByte(g) << 8) | (ToByte(b) << 16) | (ToByte(a) << 24);
}

Color Color::FromRGBA8(uint32_t packed)
{
    // Each byte is divided by 255, so 0x80 reads back as about 0.502 and packs again to 0x80.
    return Color((packed & 0xFF) / 255.0f, ((packed >> 8) & 0xFF) / 255.0f, ((packed >> 16) & 0xFF) / 255.0f,
                 ((packed >> 24) & 0xFF) / 255.0f);
}

Color operator*(const Color& c, float s)
{
    // Channels can leave the 0..1 range here; only ToRGBA8 clamps them.
    return Color(c.r * s, c.g * s, c.b * s, c.a * s);
}
Color operator*(float s, const Color& c)
{
    return c * s;
}
Color operator*(const Color& a, const Color& b)
{
    return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}
Color operator+(const Color& a, const Color& b)
{
    return Color(a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a);
}
bool operator==(const Color& a, const Color& b)
{
    // This compares exact floats, so a colour holding NaN never equals anything.
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
bool operator!=(const Color& a, const Color& b)
{
    return !(a == b);
}
