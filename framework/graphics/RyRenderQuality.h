#pragma once

#include <cstdint>
#include <string>

// The graphics setting: how much of the full frame is drawn. High is the full frame (the
// default on a GPU); Medium and Low trade looks for speed for machines that draw in software;
// Auto is Low on a software rasteriser and High otherwise.
enum class RyRenderQuality { Auto, High, Medium, Low };

// What a preset draws.
struct RyQualityPreset {
    // Size of the 3D scene against the screen, 50 to 100; a smaller scene is stretched over
    // the screen, the sprites stay at full size.
    int renderScalePercent = 100;
    // Side of the shadow map in texels, and the 3x3 filter (false: one compare).
    uint32_t shadowMapSize = 1024;
    bool softShadows = true;
    // Levels of the bloom's blur chain (0: no bloom) and the bilinear fetches of each blur
    // direction (16 read the whole 31-texel Gaussian).
    int bloomLevels = 5;
    int blurTaps = 16;
    bool outlines = true;
    // The most point lights one draw (and so one pixel) walks, the nearest to the draw first
    // when more reach it.
    int pointLightsPerDraw = 100;

    // The preset of a resolved quality (Auto gives High's).
    static RyQualityPreset For(RyRenderQuality quality);
};

// "auto", "high", "medium", "low": the names the command line and the settings file use.
const char* RyRenderQualityName(RyRenderQuality quality);
// False (quality untouched) for any other text.
bool RyRenderQualityFromName(const std::string& name, RyRenderQuality& quality);
// Whether a GL_RENDERER string names a software rasteriser: llvmpipe, softpipe or SwiftShader
// (case as the drivers write them, or any other).
bool RyIsSoftwareRenderer(const std::string& renderer);
// Auto made concrete for this renderer; the others stay as they are.
RyRenderQuality RyResolveRenderQuality(RyRenderQuality quality, const std::string& renderer);
