#include "game/stage/SkySphere.h"

#include "framework/graphics/RyShaderHub.h"
#include "game/core/ModelComponent.h"

SkySphere::SkySphere() = default;

SkySphere::~SkySphere() = default;

void SkySphere::Draw()
{
}

void SkySphere::DrawEffect()
{
    RyUnlitShader& unlit = RyShaderHub::GetInstance().unlit;
    unlit.SetWorldMatrix(worldMatrix);
    unlit.Commit();
    if (modelComponent && modelComponent->GetModel() && !modelComponent->GetNodes().empty()) {
        // Only the first node's mesh, placed by the world matrix alone.
        unlit.DrawMesh(modelComponent->GetNodes().front().Mesh, modelComponent->GetModel()->Materials());
    }
    // The effects drawn after the sky expect the unlit vertex layout and a white texture.
    unlit.Bind();
    unlit.SetTexture(nullptr);
}
