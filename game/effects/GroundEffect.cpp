/*
 * Marks where an area attack lands. Setup builds a 5-unit square with a looping 6-by-5 sheet,
 * picks the element's picture and drops the effect straight down onto the StageObject geometry.
 * Update counts down waitFrames, then Fire spawns the element's AoeBullet at that spot with the
 * effect's owner. The effect ends once that bullet is gone. DrawEffect lays the square flat on the
 * ground with additive blending.
 */
#include "game/effects/GroundEffect.h"

#include <cfloat>

#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyShaderHub.h"
#include "framework/math/MathConstants.h"
#include "framework/math/Vector4.h"
#include "game/bullets/AoeBullet.h"
#include "game/core/ResourceFactory.h"
#include "game/core/SceneManager.h"

namespace {

constexpr float kSize = 5.0f;
constexpr int kColumns = 6;
constexpr int kRows = 5;
constexpr float kFrameStep = 0.5f;         // one sheet cell every two frames
constexpr float kLiftAboveGround = 0.01f;  // keeps the square out of the ground's depth

}  // namespace

GroundEffect::~GroundEffect() = default;

void GroundEffect::Setup(int newElement)
{
    quad.Init(kSize, kSize, Vector4(1.0f, 1.0f, 1.0f, 1.0f));
    quad.SetDivision(kColumns, kRows);
    quad.SetFrame(0.0f);
    element = newElement;
    if (element == Element::Light) {
        quad.texture = ResourceFactory::GetInstance().GetTexture("Data/Texture/EF/AoeLight.png");
    } else if (element == Element::Dark) {
        quad.texture = ResourceFactory::GetInstance().GetTexture("Data/Texture/EF/AoeDark.png");
    }

    // The ray starts from the current position, so worldMatrix must be placed before Setup; with
    // no hit the effect keeps that position.
    RayInfo ray;
    ray.pos = worldMatrix.Translation();
    ray.dir = Vector3(0.0f, -1.0f, 0.0f);
    ray.range = FLT_MAX;
    RayResult result;
    result.distance = FLT_MAX;
    result.hit = false;
    SceneManager::GetInstance().ForEachObject(Tag::StageObject, [&](const std::shared_ptr<GameObject>& object) {
        if (object.get() != this) {
            object->HitCheckByRay(ray, result);
        }
    });
    if (result.hit) {
        worldMatrix.SetTranslation(result.hitPos);
    }
}

void GroundEffect::Update()
{
    if (waitFrames > 0) {
        waitFrames -= 1;
    } else if (!fired) {
        Fire();
    }
    // bullet is a weak reference, so this ends the effect once nothing else keeps the dropped
    // bullet alive; before Fire, fired stays false and the effect lives on.
    if (fired && bullet.expired()) {
        isAlive = false;
    }
    quad.AdvanceFrame(kFrameStep, true);
}

void GroundEffect::Fire()
{
    // Any element other than Dark, including one that got no picture in Setup, fires the light
    // bullet.
    const char* path = element == Element::Dark ? AoeBullet::kDarkJsonPath : AoeBullet::kLightJsonPath;
    auto dropped = std::make_shared<AoeBullet>();
    dropped->Deserialize(ResourceFactory::GetInstance().GetJson(path));
    dropped->SetMatrix(worldMatrix);
    // Without its boss the bullet has no owner, and such a bullet hits nothing.
    dropped->owner = owner;
    SceneManager::GetInstance().AddObject(dropped);
    bullet = dropped;
    fired = true;
}

void GroundEffect::DrawEffect()
{
    RyShaderHub& hub = RyShaderHub::GetInstance();
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();

    const Vector3 position = worldMatrix.Translation();
    // Turning the upright quad 90 degrees about X lays it flat, and it then sits 0.01 above the
    // ground hit point.
    Matrix flat = Matrix::RotationX(90.0f * kDegToRad);
    flat.SetTranslation(Vector3(position.x, position.y + kLiftAboveGround, position.z));

    context.SetBlendState(hub.blendAdd);
    hub.unlit.SetWorldMatrix(flat);
    hub.unlit.Commit();
    quad.Draw();
    context.SetBlendState(hub.blendAlpha);
}
