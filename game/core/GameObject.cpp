// What every object of a scene shares: reading and writing its scene entry, the editor's
// inspector (name, tag bits, transform), damage and death, sparkles and particles, and the
// sphere, ray and sphere-to-mesh hit tests against its model.
#include "game/core/GameObject.h"

#include <cfloat>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

#include <imgui.h>
#include <imgui_stdlib.h>

#include "framework/graphics/RyHitTest.h"
#include "framework/math/EulerTransform.h"
#include "framework/platform/RyRandom.h"
#include "game/core/CameraComponent.h"
#include "game/core/InputComponent.h"
#include "game/core/ModelComponent.h"
#include "game/core/ResourceFactory.h"
#include "game/core/SceneEntryText.h"
#include "game/core/SceneManager.h"
#include "game/effects/Particle.h"
#include "game/effects/TwistEffect.h"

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
        modelFileName = json["ModelFileName"].StringValue();
        modelComponent->SetModel(ResourceFactory::GetInstance().GetModel(modelFileName));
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
    if (json["Pos"].ReadVector3(value)) {
        translation = Matrix::Translation(value);
    }
    if (json["Rot"].ReadVector3(value)) {
        rotation = EulerTransform::Rotation(value);
    }
    if (json["Scale"].ReadVector3(value)) {
        // A zero component would make the matrix singular: riders take its inverse, and the
        // mesh tests would never hit the object. It counts as 1, for every class alike.
        value.x = value.x == 0.0f ? 1.0f : value.x;
        value.y = value.y == 0.0f ? 1.0f : value.y;
        value.z = value.z == 0.0f ? 1.0f : value.z;
        scale = Matrix::Scale(value);
    }
    worldMatrix = scale * rotation * translation;
    // Riders move by the change between the previous and the current world matrix. Left at
    // the identity, a floor placed away from the origin would push whoever stands on it by
    // its own translation every frame; objects that move (lifts) keep it up to date.
    prevWorldMatrix = worldMatrix;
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
    ImGui::InputText("Name", &name);

    if (ImGui::TreeNodeEx("Tag", ImGuiTreeNodeFlags_DefaultOpen)) {
        // ElementArea has no box: areas are placed by their class, not by hand.
        ImGui::CheckboxFlags("Character", &tag, Tag::Character);
        ImGui::CheckboxFlags("Player", &tag, Tag::Player);
        ImGui::CheckboxFlags("StageObject", &tag, Tag::StageObject);
        ImGui::CheckboxFlags("AttackHit", &tag, Tag::AttackHit);
        ImGui::CheckboxFlags("Lift", &tag, Tag::Lift);
        ImGui::CheckboxFlags("Invincible", &tag, Tag::Invincible);
        ImGui::CheckboxFlags("Shield", &tag, Tag::Shield);
        if (ImGui::Button("JSONテキストコピー")) {
            ImGui::SetClipboardText(SceneEntryText::TagLine(tag).c_str());
        }
        ImGui::TreePop();
    }

    if (ImGui::TreeNodeEx("Transform", ImGuiTreeNodeFlags_DefaultOpen)) {
        Vector3 position = worldMatrix.Translation();
        Vector3 rotation = EulerTransform::AnglesDegrees(worldMatrix);
        bool changed = ImGui::DragFloat3("Postion", &position.x, 0.01f, 0.0f, 0.0f, "%.3f", 0);
        changed |= ImGui::DragFloat3("Rotation", &rotation.x, 0.1f, 0.0f, 0.0f, "%.3f", 0);
        if (changed) {
            // Rebuilt from position and angles only: an edit drops any scale.
            worldMatrix = EulerTransform::Compose(position, rotation);
        }
        // The label differs from the tag button's (a hyphen for the long-vowel mark) so that
        // the two buttons have different identifiers.
        if (ImGui::Button("JSONテキストコピ-")) {
            ImGui::SetClipboardText(SceneEntryText::TransformLines(position, rotation).c_str());
        }
        ImGui::TreePop();
    }
}

std::string GameObject::ClassName() const
{
    // The compiler's name of the dynamic type, demangled: the classes live in no namespace,
    // so this is the plain class name.
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string result = (status == 0 && demangled != nullptr) ? demangled : mangled;
    std::free(demangled);
    return result;
}

nlohmann::json GameObject::Serialize() const
{
    Vector3 position;
    Vector3 rotation;
    Vector3 scale;
    EulerTransform::Decompose(worldMatrix, position, rotation, scale);

    nlohmann::json json = nlohmann::json::object();
    json["Name"] = name;
    // Signed, because Deserialize reads the tag as an int.
    json["Tag"] = static_cast<int32_t>(tag);
    json["Element"] = element;
    json["IsActive"] = isActive;
    json["Radius"] = Json::Number(radius);
    json["Speed"] = Json::Number(speed);
    json["HP"] = hp;
    json["ParticleSize"] = Json::Number(particleSize);
    json["ModelFileName"] = modelFileName;
    json["OutLineDraw"] = outlineDraw;
    json["CenterHight"] = Json::Number(centerHeight);
    json["Pos"] = Json::Array(position);
    json["Rot"] = Json::Array(rotation);
    json["Scale"] = Json::Array(scale);
    return json;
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
    for (int i = 0; i < 5; ++i) {
        auto twist = std::make_shared<TwistEffect>();
        // Empty when this object is not owned by a shared pointer yet (a constructor, a
        // test): the sparkles then circle the origin, as they would an owner that has gone.
        twist->owner = weak_from_this();
        twist->angle = static_cast<float>(i * 72);
        twist->radius = radius;
        twist->SetAnimationInfo(AnimationEffect::ParticleTexture(element), 0.3f, 1, 1, 0.0f, true, true);
        SceneManager::GetInstance().AddObject(twist);
    }
}

void GameObject::SpawnParticles(int count)
{
    const Vector3 start = (tag & Tag::Character) != 0 ? collisionCenter : worldMatrix.Translation();
    for (int i = 0; i < count; ++i) {
        // One draw per statement: the order of the random numbers is part of the look.
        const float r1 = static_cast<float>(RyRand() / 32767.0);
        const float r2 = static_cast<float>(RyRand() / 32767.0);
        const float r3 = static_cast<float>(RyRand() / 32767.0);
        const Vector3 velocity = Vector3(r1 - 0.5f, r2, r3 - 0.5f).Normalized() * 0.03f;
        const float spinX = static_cast<float>(RyRand() % 8 - 4);
        const float spinY = static_cast<float>(RyRand() % 8 - 4);
        const float spinZ = static_cast<float>(RyRand() % 8 - 4);
        const float scale = static_cast<float>(RyRand() % 2 + 1);
        const int lifetime = RyRand() % 100;

        auto particle = std::make_shared<Particle>();
        particle->SetMotion(start, velocity, Vector3(spinX, spinY, spinZ), scale, lifetime);
        particle->SetAnimationInfo(AnimationEffect::ParticleTexture(element), 0.4f, 1, 1, 0.0f, true, true);
        SceneManager::GetInstance().AddObject(particle);
    }
}

bool GameObject::IsEnemyOrShield() const
{
    const bool enemy = (tag & Tag::Character) != 0 && (tag & Tag::Player) == 0;
    return enemy || (tag & Tag::Shield) != 0;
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
    const std::vector<RyModelNode>& nodes = modelComponent->GetNodes();
    worldBounds.Refresh(nodes, worldMatrix);
    Vector3 center = sphere.center;
    // A sphere out of reach of every mesh is never pushed, so the centre stays where it was.
    if (worldBounds.MayTouchAny(center, sphere.radius)) {
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (!nodes[i].Mesh || !worldBounds.MayTouchNode(i, center, sphere.radius)) {
                continue;
            }
            Vector3 pushed;
            if (RySphereToMesh(center, sphere.radius, *nodes[i].Mesh, worldBounds.NodeMatrix(i), pushed)) {
                center = pushed;
                result.hit = true;
            }
        }
    }
    if (result.hit) {
        result.push = center - sphere.center;
    }
    return result.hit;
}
