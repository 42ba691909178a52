#include "framework/graphics/RyMaterial.h"

#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyTexture.h"

RyMaterial::RyMaterial()
    : BaseColorTex(RyGraphicsDevice::GetInstance().WhiteTexture()),
      MetalRoughTex(RyGraphicsDevice::GetInstance().WhiteTexture()),
      EmissiveTex(RyGraphicsDevice::GetInstance().WhiteTexture())
{
}
