/*
 * Gives a material the white texture in every sampled slot, and maps a subset's material number to
 * a material.
 */
#include "framework/graphics/RyMaterial.h"

#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyTexture.h"

RyMaterial::RyMaterial()
    : BaseColorTex(RyGraphicsDevice::GetInstance().WhiteTexture()),
      MetalRoughTex(RyGraphicsDevice::GetInstance().WhiteTexture()),
      EmissiveTex(RyGraphicsDevice::GetInstance().WhiteTexture())
{
}

const RyMaterial* RyMaterial::ForSubset(const std::vector<RyMaterial>& materials, uint32_t materialNo)
{
    // With three materials, number 5 gives the first one; with an empty list, the result is null.
    if (materialNo < materials.size())
        return &materials[materialNo];
    return materials.empty() ? nullptr : &materials[0];
}
