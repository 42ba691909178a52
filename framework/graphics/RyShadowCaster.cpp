#include "framework/graphics/RyShadowCaster.h"

#include "framework/gpu/RyInputLayout.h"
#include "framework/gpu/RyShaderProgram.h"
#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyMaterial.h"
#include "framework/graphics/RyMesh.h"
#include "framework/graphics/RyMeshVertex.h"
#include "framework/graphics/RyShaderHub.h"
#include "framework/graphics/RyShaderSource.h"
#include "framework/graphics/RyShadowFocus.h"
#include "framework/graphics/RyTexture.h"
#include "framework/math/Vector3.h"
#include "framework/math/WorldBox.h"

namespace {
const RyInputElement kShadowLayout[] = {
    {0, RyFormat::R32G32B32_FLOAT, offsetof(RyMeshVertex, Pos)},
    {1, RyFormat::R32G32_FLOAT, offsetof(RyMeshVertex, UV)},
};

// How far ahead of the viewer the shadow square is centred, how high the light sits above
// that centre, and the square's size.
constexpr float kAheadDistance = 20.0f;
constexpr float kLightHeight = 20.0f;
constexpr float kAreaSize = 50.0f;
constexpr float kFar = 100.0f;
}  // namespace

bool RyShadowCaster::Init()
{
    Release();
    program = RyShaderProgram::Create(RyShaderSource("shadow.vert"), RyShaderSource("shadow.frag"), errorLog);
    if (program)
        inputLayout = RyInputLayout::Create(kShadowLayout, 2);
    bool ok = program && inputLayout && block.Create();
    if (ok) {
        colorTarget = std::make_shared<RyTexture>();
        depthTarget = std::make_shared<RyTexture>();
        ok = colorTarget->CreateColorTarget(mapSize, mapSize, RyFormat::R32_FLOAT, 1) &&
             depthTarget->CreateDepthTarget(mapSize, mapSize, RyFormat::R32_TYPELESS, 1);
    }
    if (!ok) {
        std::string log = errorLog;
        Release();
        errorLog = log;
        return false;
    }
    return true;
}

void RyShadowCaster::Release()
{
    End();
    program.reset();
    inputLayout.reset();
    block.Release();
    colorTarget.reset();
    depthTarget.reset();
    errorLog.clear();
}

void RyShadowCaster::SetMapSize(uint32_t size)
{
    if (size == mapSize || size == 0 || isOpen)
        return;
    if (!program) {
        mapSize = size;  // for the next Init
        return;
    }
    auto color = std::make_shared<RyTexture>();
    auto depth = std::make_shared<RyTexture>();
    if (!color->CreateColorTarget(size, size, RyFormat::R32_FLOAT, 1) ||
        !depth->CreateDepthTarget(size, size, RyFormat::R32_TYPELESS, 1))
        return;
    colorTarget = color;
    depthTarget = depth;
    mapSize = size;
}

Matrix RyShadowCaster::ComputeLightViewProjection(const Matrix* focusMatrix)
{
    Vector3 centre;
    if (focusMatrix) {
        // Ahead along the viewer's horizontal direction, at its height. Looking straight
        // down leaves no horizontal direction: the normalised zero stays zero.
        Vector3 ahead(focusMatrix->m[2][0], 0.0f, focusMatrix->m[2][2]);
        ahead.Normalize();
        centre = focusMatrix->Translation() + ahead * kAheadDistance;
    }
    // Looking straight down, world +Z as screen up; the eye kLightHeight above the centre.
    Matrix lightCamera;
    lightCamera.SetRow(0, Vector4(1.0f, 0.0f, 0.0f, 0.0f));
    lightCamera.SetRow(1, Vector4(0.0f, 0.0f, 1.0f, 0.0f));
    lightCamera.SetRow(2, Vector4(0.0f, -1.0f, 0.0f, 0.0f));
    lightCamera.SetRow(3, Vector4(centre + Vector3(0.0f, kLightHeight, 0.0f), 1.0f));
    Matrix view = lightCamera.Inverted();
    Matrix projection = Matrix::OrthographicLH(kAreaSize, kAreaSize, 0.0f, kFar);
    return view * projection;
}

void RyShadowCaster::Begin()
{
    if (isOpen)
        return;
    isOpen = true;
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();
    context.GetRenderTargets(savedTarget, savedDepth);
    savedViewport = context.GetViewport();

    std::shared_ptr<RyGpuView> colorView = colorTarget ? colorTarget->RTV() : nullptr;
    std::shared_ptr<RyGpuView> depthView = depthTarget ? depthTarget->DSV() : nullptr;
    context.SetRenderTargets(colorView, depthView);
    RyViewport viewport;
    viewport.width = colorTarget ? static_cast<float>(colorTarget->Width()) : 0.0f;
    viewport.height = colorTarget ? static_cast<float>(colorTarget->Height()) : 0.0f;
    context.SetViewport(viewport);
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    context.ClearRenderTargetView(colorView, white);
    context.ClearDepthStencilView(depthView, 1.0f, 0);

    Matrix lightViewProjection;
    if (std::shared_ptr<RyShadowFocus> focus = target.lock()) {
        Matrix focusMatrix = focus->ShadowFocusMatrix();
        lightViewProjection = ComputeLightViewProjection(&focusMatrix);
    } else {
        lightViewProjection = ComputeLightViewProjection(nullptr);
    }
    block.Edit().g_mLightVP = lightViewProjection;
    RyShaderHub::GetInstance().EditLight().g_DL_mLightVP = lightViewProjection;

    context.SetProgram(program);
    context.SetInputLayout(inputLayout);
    context.SetConstantBuffer(0, block.Buffer().Buffer());
}

bool RyShadowCaster::BesideTheMap(const BoundingBox& meshBox, const Matrix& world, const Matrix& lightViewProjection)
{
    // The light's projection is orthographic, so the corners' box in clip space holds every
    // point of the mesh; a mesh wholly left, right, above or below the map's square puts no
    // texel into it. Depth is left alone (whatever lies beyond the near or far plane may
    // still be drawn, and the margin covers the rounding of the vertex shader).
    const Matrix toClip = world * lightViewProjection;
    if (toClip.m[0][3] != 0.0f || toClip.m[1][3] != 0.0f || toClip.m[2][3] != 0.0f || toClip.m[3][3] != 1.0f)
        return false;
    const WorldBox clip = WorldBox::AroundPlaced(meshBox, toClip);
    const float edge = 1.0f + 1e-3f;
    return clip.max.x < -edge || clip.min.x > edge || clip.max.y < -edge || clip.min.y > edge;
}

void RyShadowCaster::DrawMesh(const std::shared_ptr<RyMesh>& mesh, const std::vector<RyMaterial>& materials)
{
    if (!mesh || BesideTheMap(mesh->GetBoundingBox(), block.Get().g_mW, block.Get().g_mLightVP))
        return;
    block.Commit();
    mesh->Bind();
    RyGraphicsDevice& device = RyGraphicsDevice::GetInstance();
    RyGpuContext& context = device.Context();
    // Cut-out texels of the base colour cast no shadow.
    mesh->DrawSubsets(materials, [&](const RyMaterial* material) {
        context.SetShaderResource(0, device.ViewOrWhite(material ? material->BaseColorTex : nullptr));
    });
}

void RyShadowCaster::End()
{
    if (!isOpen)
        return;
    isOpen = false;
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();
    context.SetRenderTargets(savedTarget, savedDepth);
    context.SetViewport(savedViewport);
    savedTarget.reset();
    savedDepth.reset();
}
