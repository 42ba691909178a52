/*
 * Sets up and drives the unlit program. Init builds the program, then the RyUnlitVertex layout,
 * then the mesh layout, then the constant block, and each step runs only when the one before it
 * succeeded. Bind sets the program, the vertex layout and the block's buffer at slot 0. Every draw
 * commits the block first, so values set through the setters reach the GPU before the draw.
 * DrawMesh leaves the mesh layout bound, which is why a vertex-array draw binds its own layout
 * again.
 */
#include "framework/graphics/RyUnlitShader.h"

#include "framework/gpu/RyInputLayout.h"
#include "framework/gpu/RyShaderProgram.h"
#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyMaterial.h"
#include "framework/graphics/RyMesh.h"
#include "framework/graphics/RyMeshVertex.h"
#include "framework/graphics/RyShaderSource.h"
#include "framework/graphics/RyTexture.h"

namespace {
// Both vertex kinds feed the same program; the colour sits at location 3 in each.
const RyInputElement kUnlitLayout[] = {
    {0, RyFormat::R32G32B32_FLOAT, offsetof(RyUnlitVertex, Pos)},
    {1, RyFormat::R32G32_FLOAT, offsetof(RyUnlitVertex, UV)},
    {3, RyFormat::R32G32B32A32_FLOAT, offsetof(RyUnlitVertex, Color)},
};
}  // namespace

bool RyUnlitShader::Init()
{
    // Releasing first means a second Init drops the earlier objects and any old error log.
    Release();
    program = RyShaderProgram::Create(RyShaderSource("unlit.vert"), RyShaderSource("unlit.frag"), errorLog);
    if (program)
        unlitLayout = RyInputLayout::Create(kUnlitLayout, 3);
    if (unlitLayout)
        meshLayout = RyInputLayout::Create(kMeshVertexLayout, kMeshVertexLayoutCount);
    // Release clears errorLog, so the compile log is copied out and put back. The block is created
    // only after the other three steps succeeded.
    if (!program || !unlitLayout || !meshLayout || !block.Create()) {
        std::string log = errorLog;
        Release();
        errorLog = log;
        return false;
    }
    return true;
}

void RyUnlitShader::Release()
{
    program.reset();
    unlitLayout.reset();
    meshLayout.reset();
    block.Release();
    errorLog.clear();
}

void RyUnlitShader::Bind()
{
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();
    context.SetProgram(program);
    context.SetInputLayout(unlitLayout);
    context.SetConstantBuffer(0, block.Buffer().Buffer());
}

void RyUnlitShader::SetTexture(const std::shared_ptr<RyTexture>& texture)
{
    RyGraphicsDevice& device = RyGraphicsDevice::GetInstance();
    device.Context().SetShaderResource(0, device.ViewOrWhite(texture));
}

void RyUnlitShader::DrawVertexArray(const std::vector<RyUnlitVertex>& vertices, RyTopology topology)
{
    DrawVertexArray(vertices.data(), static_cast<int>(vertices.size()), topology);
}

void RyUnlitShader::DrawVertexArray(const RyUnlitVertex* vertices, int count, RyTopology topology)
{
    block.Commit();
    RyGraphicsDevice& device = RyGraphicsDevice::GetInstance();
    // This is needed because DrawMesh may have left the mesh layout bound.
    device.Context().SetInputLayout(unlitLayout);
    device.DrawVertexArray(topology, count, vertices, sizeof(RyUnlitVertex));
}

void RyUnlitShader::DrawMesh(const std::shared_ptr<RyMesh>& mesh, const std::vector<RyMaterial>& materials)
{
    if (!mesh)
        return;
    block.Commit();
    mesh->Bind();
    RyGraphicsDevice& device = RyGraphicsDevice::GetInstance();
    RyGpuContext& context = device.Context();
    context.SetInputLayout(meshLayout);
    mesh->DrawSubsets(materials, [&](const RyMaterial* material) {
        // This runs for each subset drawn. A subset with no material, or a material with no
        // base-colour texture, gets the white texture.
        context.SetShaderResource(0, device.ViewOrWhite(material ? material->BaseColorTex : nullptr));
    });
}
