/*
 * Plays a sprite sheet on a camera-facing quad. SetAnimationInfo sets up the quad, picture and
 * flags once. Update advances the sheet half a cell per frame, keeps the effect on a followed
 * object's collision center while that object lives, and ends the effect at the last cell.
 * DrawEffect orients the quad from the inverse view matrix.
 */
#include "game/effects/AnimationEffect.h"

#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyShaderHub.h"
#include "framework/math/Vector4.h"
#include "game/core/ResourceFactory.h"

namespace {

// The sheet moves one cell every two frames.
constexpr float kFrameStep = 0.5f;

}  // namespace

AnimationEffect::~AnimationEffect() = default;

void AnimationEffect::SetAnimationInfo(std::shared_ptr<RyTexture> texture, float size, int columns, int rows,
                                       float angleDegrees, bool isAdditive, bool isLoop)
{
    quad.Init(size, size, Vector4(1.0f, 1.0f, 1.0f, 1.0f));
    quad.SetDivision(columns, rows);
    quad.SetFrame(0.0f);
    quad.texture = std::move(texture);
    angle = angleDegrees;
    additive = isAdditive;
    loop = isLoop;
}

void AnimationEffect::SetFollowTarget(std::weak_ptr<GameObject> target)
{
    followTarget = std::move(target);
}

std::shared_ptr<RyTexture> AnimationEffect::ParticleTexture(int element)
{
    if (element == Element::Light) {
        return ResourceFactory::GetInstance().GetTexture("Data/Texture/EF/ParticleLight.png");
    }
    if (element == Element::Dark) {
        return ResourceFactory::GetInstance().GetTexture("Data/Texture/EF/ParticleDark.png");
    }
    return nullptr;
}

void AnimationEffect::Update()
{
    quad.AdvanceFrame(kFrameStep, loop);
    // Once the followed object is gone, the effect stays where it last was and plays on.
    if (std::shared_ptr<GameObject> target = followTarget.lock()) {
        worldMatrix.SetTranslation(target->collisionCenter);
    }
    // A looping sheet ends too: the effect is over once it first shows its last cell.
    if (quad.IsLastFrame()) {
        isAlive = false;
    }
}

void AnimationEffect::DrawEffect()
{
    RyShaderHub& hub = RyShaderHub::GetInstance();
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();

    // The inverted view matrix carries the camera's orientation, so the quad faces the camera;
    // replacing its translation drops any rotation or scale in worldMatrix.
    Matrix billboard = hub.camera.Get().g_mV.Inverted();
    billboard.SetTranslation(worldMatrix.Translation());

    if (additive) {
        context.SetBlendState(hub.blendAdd);
    }
    hub.unlit.SetWorldMatrix(billboard);
    hub.unlit.Commit();
    quad.Draw();
    // Alpha blending is restored whether or not additive was set, so later draws start from it.
    context.SetBlendState(hub.blendAlpha);
}
