/*
 * Draws the owner's model through the shared shader hub. The lit pass sets dissolve and red flash,
 * binds, colours by element, then draws each node that has a mesh at its node transform times the
 * owner's world matrix. The outline hull reuses the copied node list with front faces culled, and
 * the shadow pass walks the same list with the shadow caster.
 */
#include "game/core/ModelComponent.h"

#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyShaderHub.h"
#include "game/core/GameObject.h"

ModelComponent::ModelComponent(GameObject* owner) : owner(owner)
{
}

void ModelComponent::SetModel(std::shared_ptr<RyModel> newModel)
{
    model = std::move(newModel);
    nodes.clear();
    if (model) {
        nodes = model->Nodes();
    }
}

void ModelComponent::Draw()
{
    if (!enable || !model || owner == nullptr) {
        return;
    }
    RyShaderHub& hub = RyShaderHub::GetInstance();
    RyLitModelShader& shader = hub.model;
    shader.SetDissolveThreshold(dissolveThreshold);
    shader.SetDispRed(redFlash);
    shader.Bind();
    // Dissolve edge and outline colour of the owner's element.
    if (owner->element == Element::Light) {
        shader.SetColor(Vector3(1.2f, 1.2f, 0.0f));
    } else if (owner->element == Element::Dark) {
        shader.SetColor(Vector3(1.2f, 0.6f, 1.2f));
    }
    for (const RyModelNode& node : nodes) {
        if (!node.Mesh) {
            continue;
        }
        // The node transform goes first, then the owner's world matrix, so each mesh is placed
        // within the model before the object moves it.
        shader.SetWorldMatrix(node.Transform * owner->worldMatrix);
        shader.DrawMesh(node.Mesh, model->Materials());
    }

    // The hull takes the element colour set above, since DrawOutlineHull sets no colour itself.
    if (owner->outlineDraw) {
        DrawOutlineHull();
    }
}

void ModelComponent::DrawOutline(const Vector3& color)
{
    if (!enable || !model || owner == nullptr) {
        return;
    }
    RyShaderHub::GetInstance().model.SetColor(color);
    DrawOutlineHull();
}

void ModelComponent::DrawOutlineHull()
{
    // The outline is the back faces of a swollen copy, so the front faces are culled.
    RyShaderHub& hub = RyShaderHub::GetInstance();
    RyLitModelShader& shader = hub.model;
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();
    context.SetRasterizerState(hub.cullFront);
    shader.BindOutline();
    for (const RyModelNode& node : nodes) {
        if (!node.Mesh) {
            continue;
        }
        shader.SetWorldMatrix(node.Transform * owner->worldMatrix);
        shader.DrawMeshOutline(node.Mesh);
    }
    // Back-face culling is restored so later draws are not left culling front faces.
    context.SetRasterizerState(hub.cullBack);
}

void ModelComponent::DrawShadow()
{
    if (owner == nullptr) {
        return;
    }
    // Attackable objects (enemies) cast no shadow until they wake up.
    if ((owner->tag & Tag::AttackHit) != 0 && !owner->isActive) {
        return;
    }
    if (!enable || !model) {
        return;
    }
    RyShadowCaster& caster = RyShaderHub::GetInstance().shadow;
    for (const RyModelNode& node : nodes) {
        if (!node.Mesh) {
            continue;
        }
        caster.SetWorldMatrix(node.Transform * owner->worldMatrix);
        caster.DrawMesh(node.Mesh, model->Materials());
    }
}
