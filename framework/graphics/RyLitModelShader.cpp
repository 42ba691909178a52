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
// RyMeshVertex as the shaders read it. The vertex is 36 bytes; nothing is read past it.
const RyInputElement kMeshLayout[] = {
    {0, RyFormat::R32G32B32_FLOAT, offsetof(RyMeshVertex, Pos)},
    {1, RyFormat::R32G32_FLOAT, offsetof(RyMeshVertex, UV)},
    {2, RyFormat::R32G32B32_FLOAT, offsetof(RyMeshVertex, Normal)},
    {3, RyFormat::R8G8B8A8_UNORM, offsetof(RyMeshVertex, Color)},
};

constexpr int kBaseColorSlot = 0;
constexpr int kEmissiveSlot = 1;
constexpr int kMetalRoughSlot = 2;
constexpr int kDissolveSlot = 101;

std::shared_ptr<RyGpuView> ViewOrWhite(const std::shared_ptr<RyTexture>& texture)
{
    if (texture && texture->HasSRV())
        return texture->SRV();
    auto white = RyGraphicsDevice::GetInstance().WhiteTexture();
    return white ? white->SRV() : nullptr;
}
}  // namespace

bool RyLitModelShader::Init(const RyTextureLookup& textures)
{
    Release();
    mainProgram = RyShaderProgram::Create(RyShaderSource("lit_main.vert"), RyShaderSource("lit_main.frag"), errorLog);
    if (mainProgram)
        inputLayout = RyInputLayout::Create(kMeshLayout, 4);
    if (mainProgram && inputLayout) {
        outlineProgram =
            RyShaderProgram::Create(RyShaderSource("lit_outline.vert"), RyShaderSource("lit_outline.frag"), errorLog);
    }
    if (!mainProgram || !inputLayout || !outlineProgram || !objectBlock.Create() || !materialBlock.Create()) {
        std::string log = errorLog;
        Release();
        errorLog = log;
        return false;
    }
    // Without the noise picture every pixel would read 0 and dissolve at the default
    // threshold; white keeps models whole (and only edges them at threshold 1).
    dissolveTexture = textures ? textures(kDissolveTexturePath) : nullptr;
    if (!dissolveTexture || !dissolveTexture->HasSRV())
        dissolveTexture = RyGraphicsDevice::GetInstance().WhiteTexture();
    RyGraphicsDevice::GetInstance().Context().SetShaderResource(kDissolveSlot, ViewOrWhite(dissolveTexture));
    return true;
}

void RyLitModelShader::Release()
{
    mainProgram.reset();
    inputLayout.reset();
    outlineProgram.reset();
    dissolveTexture.reset();
    objectBlock.Release();
    materialBlock.Release();
    errorLog.clear();
}

void RyLitModelShader::Bind()
{
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();
    context.SetProgram(mainProgram);
    context.SetInputLayout(inputLayout);
    context.SetConstantBuffer(0, objectBlock.Buffer().Buffer());
    context.SetConstantBuffer(1, materialBlock.Buffer().Buffer());
    // Bound at Init already; bound again so that nothing else left at t101 survives.
    if (dissolveTexture)
        context.SetShaderResource(kDissolveSlot, ViewOrWhite(dissolveTexture));
}

void RyLitModelShader::BindOutline()
{
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();
    context.SetProgram(outlineProgram);
    context.SetInputLayout(inputLayout);
    context.SetConstantBuffer(0, objectBlock.Buffer().Buffer());
}

void RyLitModelShader::DrawMesh(const std::shared_ptr<RyMesh>& mesh, const std::vector<RyMaterial>& materials)
{
    if (!mesh)
        return;
    objectBlock.Commit();
    mesh->Bind();
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();
    const std::vector<RyMeshSubset>& subsets = mesh->Subsets();
    for (size_t i = 0; i < subsets.size(); ++i) {
        if (subsets[i].FaceCount == 0)
            continue;
        // A material number past the list must not read out of bounds: the first material
        // stands in, and plain white when the list is empty.
        const RyMaterial* material = nullptr;
        if (subsets[i].MaterialNo < materials.size())
            material = &materials[subsets[i].MaterialNo];
        else if (!materials.empty())
            material = &materials[0];
        cbMaterial& block = materialBlock.Edit();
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
        context.SetShaderResource(kBaseColorSlot, ViewOrWhite(material ? material->BaseColorTex : none));
        context.SetShaderResource(kEmissiveSlot, ViewOrWhite(material ? material->EmissiveTex : none));
        context.SetShaderResource(kMetalRoughSlot, ViewOrWhite(material ? material->MetalRoughTex : none));
        mesh->DrawSubset(static_cast<int>(i));
    }
}

void RyLitModelShader::DrawMeshOutline(const std::shared_ptr<RyMesh>& mesh)
{
    if (!mesh)
        return;
    objectBlock.Commit();
    mesh->Bind();
    const std::vector<RyMeshSubset>& subsets = mesh->Subsets();
    for (size_t i = 0; i < subsets.size(); ++i) {
        if (subsets[i].FaceCount == 0)
            continue;
        mesh->DrawSubset(static_cast<int>(i));
    }
}
