#pragma once

#include <memory>

#include "framework/gpu/RyGpuTypes.h"
#include "framework/graphics/RyConstantBlock.h"
#include "framework/graphics/RyLitModelShader.h"
#include "framework/graphics/RyScreenFilter.h"
#include "framework/graphics/RyShaderBlocks.h"
#include "framework/graphics/RyShadowCaster.h"
#include "framework/graphics/RySpriteRenderer.h"
#include "framework/graphics/RyUnlitShader.h"

class RySamplerState;

// Owns every shader of the game, the camera (b7) and light (b8) blocks all shaders share,
// and the state objects drawing code switches between. Initialised right after the device,
// released before it.
class RyShaderHub {
public:
    static constexpr int kCameraSlot = 7;
    static constexpr int kLightSlot = 8;
    static constexpr int kShadowMapSlot = 102;
    static constexpr int kShadowSamplerSlot = 10;

    static RyShaderHub& GetInstance();

    // Shaders, both blocks with their defaults (projection from the back buffer's aspect),
    // the twelve states; binds b7, b8 and the samplers at pixel slots 0 and 10. The shaders
    // ask textures for the pictures they use.
    void Init(const RyTextureLookup& textures);
    // Safe to call more than once.
    void Release();

    cbCamera& EditCamera() { return camera.Edit(); }
    void CommitCamera() { camera.Commit(); }
    cbLight& EditLight() { return light.Edit(); }
    void CommitLight() { light.Commit(); }

    // Adds one point light for this frame; ignored once 100 are in use.
    void AddPointLight(const Vector3& position, float radius, const Vector3& color);
    void ClearPointLights();

    // The camera defaults: a viewer at (0, 0, -5) looking along +Z, 60 degree vertical field
    // of view, near 0.01, far 1000.
    static Matrix DefaultView();
    static Matrix DefaultProjection(float aspect);

    RyLitModelShader model;
    RyUnlitShader unlit;
    RySpriteRenderer sprite;
    RyShadowCaster shadow;
    RyScreenFilter filter;
    RyConstantBlock<cbCamera> camera;
    RyConstantBlock<cbLight> light;

    std::shared_ptr<RyDepthStencilState> depthTestWrite;
    std::shared_ptr<RyDepthStencilState> depthOff;
    std::shared_ptr<RyDepthStencilState> depthTestNoWrite;
    std::shared_ptr<RyRasterizerState> cullBack;
    std::shared_ptr<RyRasterizerState> cullFront;
    std::shared_ptr<RyRasterizerState> cullNone;
    std::shared_ptr<RyBlendState> blendAlpha;
    std::shared_ptr<RyBlendState> blendAdd;
    std::shared_ptr<RySamplerState> samplerAnisoWrap;
    std::shared_ptr<RySamplerState> samplerAnisoClamp;
    std::shared_ptr<RySamplerState> samplerLinearClamp;
    std::shared_ptr<RySamplerState> samplerShadowCompare;

private:
    RyShaderHub();
    RyShaderHub(const RyShaderHub&) = delete;
    RyShaderHub& operator=(const RyShaderHub&) = delete;
    void SetCameraDefaults(bool withPosition);
};
