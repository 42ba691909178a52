/*
 * A single shared hub owns the shader objects, the camera and light constant blocks they read, and
 * a fixed set of depth, rasterizer, blend and sampler states. The constructor sets the camera
 * matrices from the back buffer's aspect. Init creates and binds the blocks and states on the
 * device context, and Release drops them all. Point lights are appended to the light block's table
 * and counted in g_PL_Cnt[0]. Clearing them only resets that count.
 */
#include "framework/graphics/RyShaderHub.h"

#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyTexture.h"
#include "framework/math/MathConstants.h"

RyShaderHub& RyShaderHub::GetInstance()
{
    // A function-local static, so the constructor and its back-buffer query run on the first call.
    static RyShaderHub hub;
    return hub;
}

RyShaderHub::RyShaderHub()
{
    // The blocks' own initialisers hold the fog and light defaults; the camera is placed here.
    SetCameraDefaults(false);
}

Matrix RyShaderHub::DefaultView()
{
    // The translation is the viewer's world transform and its inverse is the view matrix, so the
    // origin lands 5 units in front of the viewer.
    return Matrix::Translation(0.0f, 0.0f, -5.0f).Inverted();
}

Matrix RyShaderHub::DefaultProjection(float aspect)
{
    // Example: a 1920 x 1080 back buffer gives an aspect of about 1.778 with a 60 degree vertical
    // field of view.
    return Matrix::PerspectiveFovLH(60.0f * kDegToRad, aspect, 0.01f, 1000.0f);
}

void RyShaderHub::SetCameraDefaults(bool withPosition)
{
    std::shared_ptr<RyTexture> backBuffer = RyGraphicsDevice::GetInstance().BackBuffer();
    // The fallback is used when there is no back buffer or it has a zero side, so no division by
    // zero happens.
    float aspect = 1280.0f / 720.0f;
    if (backBuffer && backBuffer->Width() > 0 && backBuffer->Height() > 0)
        aspect = static_cast<float>(backBuffer->Width()) / static_cast<float>(backBuffer->Height());
    cbCamera& block = camera.Edit();
    block.g_mV = DefaultView();
    block.g_mP = DefaultProjection(aspect);
    // The constructor passes false and leaves the position at the block's initialiser; Init passes
    // true, matching DefaultView's viewer at (0, 0, -5).
    if (withPosition)
        block.g_CamPos = Vector3(0.0f, 0.0f, -5.0f);
}

void RyShaderHub::Init(const RyTextureLookup& textures)
{
    // The model keeps the addresses of the light and camera data returned by Get, so it reads
    // these blocks' CPU copies directly.
    model.Init(textures);
    model.SetLightTable(&light.Get());
    model.SetCameraBlock(&camera.Get());
    unlit.Init();
    sprite.Init();
    shadow.Init();
    filter.Init();

    RyGraphicsDevice& device = RyGraphicsDevice::GetInstance();
    RyGpuContext& context = device.Context();

    // The block must be created before its buffer can be bound to slot 7; the defaults are written
    // afterwards and uploaded by Commit.
    camera.Create();
    context.SetConstantBuffer(kCameraSlot, camera.Buffer().Buffer());
    SetCameraDefaults(true);
    camera.Commit();

    light.Create();
    light.Edit();  // the first Commit uploads the whole table
    light.Commit();
    context.SetConstantBuffer(kLightSlot, light.Buffer().Buffer());

    depthTestWrite = device.CreateDepthStencilState(true, true);
    depthOff = device.CreateDepthStencilState(false, false);
    depthTestNoWrite = device.CreateDepthStencilState(true, false);
    cullBack = device.CreateRasterizerState(RyCullMode::Back, RyFillMode::Solid, true, false);
    cullFront = device.CreateRasterizerState(RyCullMode::Front, RyFillMode::Solid, true, false);
    cullNone = device.CreateRasterizerState(RyCullMode::None, RyFillMode::Solid, true, false);
    blendAlpha = device.CreateBlendState(RyBlendMode::Alpha);
    blendAdd = device.CreateBlendState(RyBlendMode::Add);
    // Only samplerShadowCompare passes true as the last argument; the other three samplers differ
    // in filter, anisotropy and addressing.
    samplerAnisoWrap = device.CreateSamplerState(RySamplerFilter::Anisotropic, 4, RySamplerAddress::Wrap, false);
    samplerAnisoClamp = device.CreateSamplerState(RySamplerFilter::Anisotropic, 4, RySamplerAddress::Clamp, false);
    samplerLinearClamp = device.CreateSamplerState(RySamplerFilter::Linear, 0, RySamplerAddress::Clamp, false);
    samplerShadowCompare = device.CreateSamplerState(RySamplerFilter::Linear, 0, RySamplerAddress::Clamp, true);

    // The defaults for pixel slots 0 and 10; slot 10 serves the shadow map that is bound at 102.
    context.SetSampler(0, samplerAnisoWrap);
    context.SetSampler(kShadowSamplerSlot, samplerShadowCompare);
}

void RyShaderHub::Release()
{
    model.Release();
    unlit.Release();
    sprite.Release();
    shadow.Release();
    filter.Release();
    camera.Release();
    light.Release();
    depthTestWrite.reset();
    depthOff.reset();
    depthTestNoWrite.reset();
    cullBack.reset();
    cullFront.reset();
    cullNone.reset();
    blendAlpha.reset();
    blendAdd.reset();
    samplerAnisoWrap.reset();
    samplerAnisoClamp.reset();
    samplerLinearClamp.reset();
    samplerShadowCompare.reset();
}

void RyShaderHub::AddPointLight(const Vector3& position, float radius, const Vector3& color)
{
    // The count is read through Get, so a full or invalid table returns without calling Edit.
    // Example: a count of 3 fills g_PL[3] and makes the count 4.
    const int count = light.Get().g_PL_Cnt[0];
    if (count < 0 || count >= kRyMaxPointLights)
        return;
    cbLight& block = light.Edit();
    RyPointLight& entry = block.g_PL[count];
    entry.Color = color;
    entry.Radius = radius;
    entry.Pos = position;
    block.g_PL_Cnt[0] = count + 1;
}

void RyShaderHub::ClearPointLights()
{
    // The entries stay in place and only the count drops. Like AddPointLight, nothing is uploaded
    // until CommitLight.
    light.Edit().g_PL_Cnt[0] = 0;
}
