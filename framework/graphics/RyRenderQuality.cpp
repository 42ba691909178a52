/*
 * Maps render-quality settings to presets and names, and makes Auto concrete from the GL renderer
 * string. A setting is read by name through RyRenderQualityFromName, made concrete by
 * RyResolveRenderQuality, and then turned into draw settings by RyQualityPreset::For.
 */
#include "framework/graphics/RyRenderQuality.h"

#include <algorithm>
#include <cctype>

RyQualityPreset RyQualityPreset::For(RyRenderQuality quality)
{
    // scale %, shadow map, 3x3 filter, bloom levels, blur fetches, outlines, lights a draw
    static const RyQualityPreset kMedium{75, 1024, true, 3, 8, true, 16};
    static const RyQualityPreset kLow{50, 512, false, 0, 4, true, 4};
    switch (quality) {
    case RyRenderQuality::Medium: return kMedium;
    case RyRenderQuality::Low: return kLow;
    // Auto and High both fall through to the default-constructed preset, whose member defaults are
    // High's values.
    case RyRenderQuality::Auto:
    case RyRenderQuality::High: break;
    }
    return RyQualityPreset();
}

const char* RyRenderQualityName(RyRenderQuality quality)
{
    switch (quality) {
    case RyRenderQuality::High: return "high";
    case RyRenderQuality::Medium: return "medium";
    case RyRenderQuality::Low: return "low";
    // Auto, and any value outside the four cases, gives "auto".
    case RyRenderQuality::Auto: break;
    }
    return "auto";
}

bool RyRenderQualityFromName(const std::string& name, RyRenderQuality& quality)
{
    // Compares each name exactly, so "High" or " high" returns false and leaves quality unchanged.
    for (RyRenderQuality candidate :
         {RyRenderQuality::Auto, RyRenderQuality::High, RyRenderQuality::Medium, RyRenderQuality::Low}) {
        if (name == RyRenderQualityName(candidate)) {
            quality = candidate;
            return true;
        }
    }
    return false;
}

bool RyIsSoftwareRenderer(const std::string& renderer)
{
    std::string lower = renderer;
    // Lowercases first, so "SwiftShader Device" matches "swiftshader". An empty string matches
    // nothing and returns false.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* name : {"llvmpipe", "softpipe", "swiftshader"}) {
        if (lower.find(name) != std::string::npos)
            return true;
    }
    return false;
}

RyRenderQuality RyResolveRenderQuality(RyRenderQuality quality, const std::string& renderer)
{
    if (quality != RyRenderQuality::Auto)
        return quality;
    // Auto with an empty renderer string gives High.
    return RyIsSoftwareRenderer(renderer) ? RyRenderQuality::Low : RyRenderQuality::High;
}
