/*
 * Saves the bound render target and depth pair on construction and binds that same pair again on
 * destruction.
 */
#include "framework/graphics/RyRenderTargetScope.h"

#include "framework/graphics/RyGraphicsDevice.h"

RyRenderTargetScope::RyRenderTargetScope()
{
    RyGraphicsDevice::GetInstance().Context().GetRenderTargets(savedTarget, savedDepth);
}

RyRenderTargetScope::~RyRenderTargetScope()
{
    RyGraphicsDevice::GetInstance().Context().SetRenderTargets(savedTarget, savedDepth);
}
