/*
 * Sets up and drives the lit model pass. Init builds the main and outline programs, the vertex
 * layout and the object, material and light blocks, and binds the dissolve picture. Bind or
 * BindOutline then puts that state on the device context before meshes are drawn. The header's
 * setters only edit the CPU copy of the object block, which each draw commits, so they must be
 * called before DrawMesh or DrawMeshOutline for the mesh they describe. Each draw first culls the
 * mesh against the camera block, then picks lights for its placed bounds and binds each subset's
 * material values and textures.
 */
#include "framework/graphics/RyLitModelShader.h"

#include "framework/gpu/RyInputLayout.h"
#include "framework/gpu/RyShaderProgram.h"
#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyMaterial.h"
#include "framework/graphics/RyMesh.h"
#include "framework/graphics/RyMeshVertex.h"
#include "framework/graphics/RyShaderSource.h"
#include "framework/graphics/RyTexture.h"

namespace {
// Texture units the shader reads. DrawMesh rebinds units 0 to 2 for every subset, while 101 keeps
// the dissolve picture for all draws.
constexpr int kBaseColorSlot = 0;
constexpr int kEmissiveSlot = 1;
constexpr int kMetalRoughSlot = 2;
constexpr int kDissolveSlot = 101;

}  // namespace

bool RyLitModelShader::Init(const RyTextureLookup& textures)
{
    // Starting from nothing means a second Init keeps no objects from the first.
    Release();
    mainProgram = RyShaderProgram::Create(RyShaderSource("lit_main.vert"), RyShaderSource("lit_main.frag"), errorLog);
    if (mainProgram)
        inputLayout = RyInputLayout::Create(kMeshVertexLayout, kMeshVertexLayoutCount);
    // Each object is made only when the ones before it exist, so nothing further is compiled after
    // a failure.
    if (mainProgram && inputLayout) {
        outlineProgram =
            RyShaderProgram::Create(RyShaderSource("lit_outline.vert"), RyShaderSource("lit_outline.frag"), errorLog);
    }
    if (!mainProgram || !inputLayout || !outlineProgram || !objectBlock.Create() || !materialBlock.Create() ||
        !drawLights.Create()) {
        // Release clears errorLog, so the message is saved across it for ErrorLog to return.
        std::string log = errorLog;
        Release();
        errorLog = log;
        return false;
    }
    // Without the noise picture every pixel would read 0 and dissolve at the default
    // threshold; white keeps models whole (and only edges them at threshold 1).
    dissolveTexture = textures ? textures(kDissolveTexturePath) : nullptr;
    // A lookup that returns a texture without a shader view counts as missing too.
    if (!dissolveTexture || !dissolveTexture->HasSRV())
        dissolveTexture = RyGraphicsDevice::GetInstance().WhiteTexture();
    RyGraphicsDevice& device = RyGraphicsDevice::GetInstance();
    device.Context().SetShaderResource(kDissolveSlot, device.ViewOrWhite(dissolveTexture));
    return true;
}

void RyLitModelShader::Release()
{
    mainProgram.reset();
    hardShadowProgram.reset();
    inputLayout.reset();
    outlineProgram.reset();
    dissolveTexture.reset();
    objectBlock.Release();
    materialBlock.Release();
    drawLights.Release();
    errorLog.clear();
}

void RyLitModelShader::Bind()
{
    RyGraphicsDevice& device = RyGraphicsDevice::GetInstance();
    RyGpuContext& context = device.Context();
    // The one-compare variant is compiled from the same sources with SOFT_SHADOWS set to 0 the
    // first time it is wanted, and its messages are added to errorLog.
    if (!softShadows && mainProgram && !hardShadowProgram) {
        std::string log;
        hardShadowProgram =
            RyShaderProgram::Create(RyShaderSource("lit_main.vert"),
                                    RyShaderSourceWithDefines("lit_main.frag", "#define SOFT_SHADOWS 0\n"), log);
        errorLog += log;
    }
    // If that compile gave nothing, the pointer stays null and the main program is used instead.
    context.SetProgram(!softShadows && hardShadowProgram ? hardShadowProgram : mainProgram);
    context.SetInputLayout(inputLayout);
    // Object block at b0 and material block at b1; the outline pass shares b0 only.
    context.SetConstantBuffer(0, objectBlock.Buffer().Buffer());
    context.SetConstantBuffer(1, materialBlock.Buffer().Buffer());
    context.SetConstantBuffer(RyDrawLights::kSlot, drawLights.Buffer().Buffer());
    // Bound at Init already; bound again so that nothing else left at t101 survives.
    if (dissolveTexture)
        context.SetShaderResource(kDissolveSlot, device.ViewOrWhite(dissolveTexture));
}

void RyLitModelShader::BindOutline()
{
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();
    // Material values and textures are left as they are, since the outline draw binds none.
    context.SetProgram(outlineProgram);
    context.SetInputLayout(inputLayout);
    context.SetConstantBuffer(0, objectBlock.Buffer().Buffer());
}

void RyLitModelShader::DrawMesh(const std::shared_ptr<RyMesh>& mesh, const std::vector<RyMaterial>& materials)
{
    // Culling comes before any state is touched, so a skipped mesh changes neither the light
    // selection nor the uploaded blocks.
    if (!mesh || OutsideView(*mesh))
        return;
    static const cbLight kNoLights;
    // Lights are chosen for the mesh's box placed by the current world matrix, with
    // pointLightLimit passed as the cap. With no table, the static empty block is passed instead.
    drawLights.Select(lightTable ? *lightTable : kNoLights,
                      WorldBox::AroundPlaced(mesh->GetBoundingBox(), objectBlock.Get().g_mW), pointLightLimit);
    // Uploads the world matrix, dissolve threshold, colour and flash flag set since the last
    // commit.
    objectBlock.Commit();
    mesh->Bind();
    RyGraphicsDevice& device = RyGraphicsDevice::GetInstance();
    RyGpuContext& context = device.Context();
    mesh->DrawSubsets(materials, [&](const RyMaterial* material) {
        cbMaterial& block = materialBlock.Edit();
        // The block is reset for every subset so that no value carries over from the one before. A
        // null material, which comes from an empty list, draws with the block's defaults.
        block = cbMaterial();
        std::shared_ptr<RyTexture> none;
        if (material) {
            block.BaseColor =
                Vector4(material->BaseColor.r, material->BaseColor.g, material->BaseColor.b, material->BaseColor.a);
            block.Emissive = material->Emissive;
            block.Metallic = material->Metallic;
            block.Roughness = material->Roughness;
        }
        materialBlock.Commit();
        // Every unit is set for every subset, with a null texture passed through ViewOrWhite, so
        // no view is left over from the previous subset.
        context.SetShaderResource(kBaseColorSlot, device.ViewOrWhite(material ? material->BaseColorTex : none));
        context.SetShaderResource(kEmissiveSlot, device.ViewOrWhite(material ? material->EmissiveTex : none));
        context.SetShaderResource(kMetalRoughSlot, device.ViewOrWhite(material ? material->MetalRoughTex : none));
    });
}

void RyLitModelShader::DrawMeshOutline(const std::shared_ptr<RyMesh>& mesh)
{
    if (!mesh || !outlinesEnabled || OutsideView(*mesh))
        return;
    objectBlock.Commit();
    mesh->Bind();
    // With an empty material list every subset's material is null, and the callback binds nothing.
    mesh->DrawSubsets({}, [](const RyMaterial*) {});
}

bool RyLitModelShader::OutsideView(const RyMesh& mesh) const
{
    // With no camera set, culling is off and every mesh is drawn.
    if (cameraBlock == nullptr) {
        return false;
    }
    // The outline pushes each vertex up to kOutlinePush along its object-space normal.
    constexpr float kOutlinePush = 0.03f;
    BoundingBox box = mesh.GetBoundingBox();
    // Growing the half-extents by the push on every axis keeps a mesh from being culled while only
    // its outline is on screen.
    box.extents += Vector3(kOutlinePush, kOutlinePush, kOutlinePush);
    const WorldBox placed = WorldBox::AroundPlaced(box, objectBlock.Get().g_mW);
    // The placed box is tested against the camera block's view matrix times its projection matrix.
    return placed.OutsideView(cameraBlock->g_mV * cameraBlock->g_mP);
}
