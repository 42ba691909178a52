#include "game/core/GameObject.h"

#include <cfloat>

#include "framework/graphics/RyHitTest.h"
#include "framework/math/MathConstants.h"
#include "game/core/CameraComponent.h"
#include "game/core/InputComponent.h"
#include "game/core/ModelComponent.h"
#include "game/core/ResourceFactory.h"

namespace {

// The three numbers of a "Pos", "Rot" or "Scale" array; false for any other length.
bool ReadVector3(const Json& value, Vector3& out)
{
    if (value.ArraySize() != 3) {
        return false;
    }
    out = Vector3(static_cast<float>(value[0].NumberValue()), static_cast<float>(value[1].NumberValue()),
                  static_cast<float>(value[2].NumberValue()));
    return true;
}

}  // namespace

GameObject::GameObject()
    : cameraComponent(std::make_shared<CameraComponent>(this)),
      inputComponent(std::make_shared<InputComponent>(this)),
      modelComponent(std::make_shared<ModelComponent>(this))
{
}

GameObject::~GameObject() = default;

void GameObject::Deserialize(const Json& json)
{
    if (json.IsNull()) {
        return;
    }
    if (!json["Name"].IsNull()) {
        name = json["Name"].StringValue();
    }
    if (!json["Tag"].IsNull()) {
        tag = static_cast<uint32_t>(json["Tag"].IntValue());
    }
    if (!json["Element"].IsNull()) {
        // Only the two elements exist; anything else would later pick a file pair or a
        // table entry that is not there.
        const int value = json["Element"].IntValue();
        if (value == Element::Light || value == Element::Dark) {
            element = value;
        }
    }
    if (!json["IsActive"].IsNull()) {
        isActive = json["IsActive"].BoolValue();
    }
    if (!json["Radius"].IsNull()) {
        radius = static_cast<float>(json["Radius"].NumberValue());
    }
    if (json["Speed"].IsNumber()) {
        speed = static_cast<float>(json["Speed"].NumberValue());
    }
    if (!json["HP"].IsNull()) {
        hp = json["HP"].IntValue();
    }
    if (!json["ParticleSize"].IsNull()) {
        particleSize = static_cast<float>(json["ParticleSize"].NumberValue());
    }
    if (modelComponent) {
        // No model file means no model: the object then draws nothing in the model passes.
        modelComponent->SetModel(ResourceFactory::GetInstance().GetModel(json["ModelFileName"].StringValue()));
    }
    if (!json["OutLineDraw"].IsNull()) {
        outlineDraw = json["OutLineDraw"].BoolValue();
    }
    if (!json["CenterHight"].IsNull()) {
        centerHeight = static_cast<float>(json["CenterHight"].NumberValue());
    }

    Matrix translation;
    Matrix rotation;
    Matrix scale;
    Vector3 value;
    if (ReadVector3(json["Pos"], value)) {
        translation = Matrix::Translation(value);
    }
    if (ReadVector3(json["Rot"], value)) {
        rotation = Matrix::RotationX(value.x * kDegToRad) * Matrix::RotationY(value.y * kDegToRad) *
                   Matrix::RotationZ(value.z * kDegToRad);
    }
    if (ReadVector3(json["Scale"], value)) {
        scale = Matrix::Scale(value);
    }
    worldMatrix = scale * rotation * translation;
}

void GameObject::Update()
{
}

void GameObject::Draw()
{
    if (modelComponent) {
        modelComponent->Draw();
    }
}

void GameObject::DrawShadow()
{
    if (modelComponent) {
        modelComponent->DrawShadow();
    }
}

void GameObject::DrawEffect()
{
}

void GameObject::Draw2D()
{
}

void GameObject::ImGuiUpdate()
{
    // The inspector's contents for the base fields arrive with the editor.
}

void GameObject::Activate()
{
    if (!isActive) {
        isActive = true;
    }
}

void GameObject::OnDead()
{
}

void GameObject::Damage(int amount)
{
    (void)amount;  // every hit costs exactly one point
    hp -= 1;
    if (hp <= 0) {
        OnDead();
        isAlive = false;
    }
}

void GameObject::SameElementHit()
{
}

void GameObject::SetMatrix(const Matrix& matrix)
{
    worldMatrix = matrix;
}

bool GameObject::IsInArea(const Vector3& position)
{
    return false;
}

void GameObject::SpawnTwistEffect()
{
    // Five TwistEffect objects circling this one; the effect classes arrive with the effects
    // issue, which fills this in.
}

void GameObject::SpawnParticles(int count)
{
    // count Particle objects flying out of this one; the effect classes arrive with the
    // effects issue, which fills this in.
}

bool GameObject::HitCheckBySphere(const SphereInfo& sphere) const
{
    if (!isActive) {
        return false;
    }
    return Vector3::Distance(sphere.center, collisionCenter) <= sphere.radius + radius;
}

bool GameObject::HitCheckByRay(const RayInfo& ray, RayResult& result) const
{
    if (!modelComponent) {
        return false;
    }
    for (const RyModelNode& node : modelComponent->GetNodes()) {
        if (!node.Mesh) {
            continue;
        }
        RayResult nodeResult;
        nodeResult.distance = FLT_MAX;
        nodeResult.hit = false;
        nodeResult.hitPos = Vector3();
        RyRayToMesh(ray.pos, ray.dir, ray.range, *node.Mesh, node.Transform * worldMatrix, nodeResult);
        if (nodeResult.distance < result.distance) {
            result = nodeResult;
        }
    }
    return result.hit;
}

bool GameObject::HitCheckBySphereToMesh(const SphereInfo& sphere, BumpResult& result) const
{
    if (!modelComponent) {
        return false;
    }
    Vector3 center = sphere.center;
    for (const RyModelNode& node : modelComponent->GetNodes()) {
        if (!node.Mesh) {
            continue;
        }
        Vector3 pushed;
        if (RySphereToMesh(center, sphere.radius, *node.Mesh, node.Transform * worldMatrix, pushed)) {
            center = pushed;
            result.hit = true;
        }
    }
    if (result.hit) {
        result.push = center - sphere.center;
    }
    return result.hit;
}
