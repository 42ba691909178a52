#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/math/Color.h"
#include "framework/math/Vector3.h"

class RyTexture;

// What the model shader needs of one glTF material. Texture slots that the file leaves empty
// hold the device's white texture so the shader can always sample them (normal map: null).
struct RyMaterial {
    RyMaterial();

    std::string Name;
    std::shared_ptr<RyTexture> BaseColorTex;
    Color BaseColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::shared_ptr<RyTexture> MetalRoughTex;
    float Metallic = 0.0f;
    float Roughness = 1.0f;
    std::shared_ptr<RyTexture> EmissiveTex;
    Vector3 Emissive;
    std::shared_ptr<RyTexture> NormalTex;

    // The material a mesh subset names. A number past the list must not read out of
    // bounds: the first material stands in, and null (plain white) when the list is empty.
    static const RyMaterial* ForSubset(const std::vector<RyMaterial>& materials, uint32_t materialNo);
};
