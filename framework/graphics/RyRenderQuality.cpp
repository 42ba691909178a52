#include "framework/graphics/RyRenderQuality.h"

#include <algorithm>
#include <cctype>

RyQualityPreset RyQualityPreset::For(RyRenderQuality quality)
{
    RyQualityPreset preset;
    switch (quality) {
    case RyRenderQuality::Medium:
        preset.renderScalePercent = 75;
        preset.shadowMapSize = 1024;
        preset.softShadows = true;
        preset.bloomLevels = 3;
        preset.blurTaps = 8;
        preset.outlines = true;
        preset.pointLightsPerDraw = 16;
        break;
    case RyRenderQuality::Low:
        preset.renderScalePercent = 50;
        preset.shadowMapSize = 512;
        preset.softShadows = false;
        preset.bloomLevels = 0;
        preset.blurTaps = 4;
        preset.outlines = true;
        preset.pointLightsPerDraw = 4;
        break;
    case RyRenderQuality::Auto:
    case RyRenderQuality::High: break;
    }
    return preset;
}

const char* RyRenderQualityName(RyRenderQuality quality)
{
    switch (quality) {
    case RyRenderQuality::High: return "high";
    case RyRenderQuality::Medium: return "medium";
    case RyRenderQuality::Low: return "low";
    case RyRenderQuality::Auto: break;
    }
    return "auto";
}

bool RyRenderQualityFromName(const std::string& name, RyRenderQuality& quality)
{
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
    return RyIsSoftwareRenderer(renderer) ? RyRenderQuality::Low : RyRenderQuality::High;
}
