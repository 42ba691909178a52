// What the three bosses share: their two element forms and the change between them, damage
// and the dissolving death, the hit-point gauge, the frame pieces each boss's Update is made
// of, and the attack steps they reuse (melee phases, volleys, ground markers, arm trails).
#include "game/bosses/BaseBoss.h"

#include <algorithm>
#include <optional>

#include "framework/audio/RyAudioSystem.h"
#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyModel.h"
#include "framework/graphics/RyRibbon.h"
#include "framework/graphics/RyShaderHub.h"
#include "framework/graphics/RySpriteRenderer.h"
#include "framework/graphics/RyTexture.h"
#include "framework/platform/RyRandom.h"
#include "game/core/Json.h"
#include "game/core/ModelComponent.h"
#include "game/core/ResourceFactory.h"
#include "game/core/SceneManager.h"
#include "game/effects/AnimationEffect.h"
#include "game/effects/GroundEffect.h"
#include "game/effects/TwistEffect.h"

namespace {

// The gauge sits above the centre of the screen: the frame's lower left corner, and the bar
// inset 20 pixels to the right and 10 up inside it.
constexpr float kGaugeFrameX = -280.0f;
constexpr float kGaugeFrameY = 300.0f;
constexpr float kGaugeBarX = -260.0f;
constexpr float kGaugeBarY = 310.0f;

// The boss's sparkles are much larger and slower than the ones of ordinary objects.
constexpr int kTwistCount = 5;
constexpr int32_t kTwistLifetime = 240;
constexpr float kTwistScale = 8.0f;
constexpr float kTwistRiseSpeed = 0.1f;
constexpr float kTwistQuadSize = 1.0f;

void DrawGaugeSprite(const std::shared_ptr<RyTexture>& texture, const Matrix& transform, const Vector4& color)
{
    RySpriteRenderer& sprite = RyShaderHub::GetInstance().sprite;
    sprite.SetMatrix(transform);
    sprite.DrawImage(texture, 0, 0, static_cast<int>(texture->Width()), static_cast<int>(texture->Height()),
                     std::nullopt, color, Vector2(0.0f, 0.0f));
}

}  // namespace

BaseBoss::BaseBoss() = default;

BaseBoss::~BaseBoss() = default;

void BaseBoss::Deserialize(const Json& json)
{
    BaseEnemy::Deserialize(json);
    ResourceFactory& resources = ResourceFactory::GetInstance();
    if (!json["MeleeRadius"].IsNull()) {
        meleeRadius = static_cast<float>(json["MeleeRadius"].NumberValue());
    }
    if (!json["HPGageBackTexName"].IsNull()) {
        hpGageBackTexName = json["HPGageBackTexName"].StringValue();
        hpGageBackTex = resources.GetTexture(hpGageBackTexName);
    }
    if (!json["HPGageTexName"].IsNull()) {
        hpGageTexName = json["HPGageTexName"].StringValue();
        hpGageTex = resources.GetTexture(hpGageTexName);
    }
    if (!json["LigntModelName"].IsNull()) {
        lightModelName = json["LigntModelName"].StringValue();
    }
    if (!json["DarkModelName"].IsNull()) {
        darkModelName = json["DarkModelName"].StringValue();
    }
    elementTimer = kElementWait;
    // A boss loaded without hit points would divide by zero here; its bar simply stays empty.
    hpGageRate = hp > 0 ? 1.0f / static_cast<float>(hp) : 0.0f;
}

nlohmann::json BaseBoss::Serialize() const
{
    nlohmann::json json = BaseEnemy::Serialize();
    json["MeleeRadius"] = Json::Number(meleeRadius);
    json["HPGageBackTexName"] = hpGageBackTexName;
    json["HPGageTexName"] = hpGageTexName;
    json["LigntModelName"] = lightModelName;
    json["DarkModelName"] = darkModelName;
    return json;
}

void BaseBoss::ChangeElement()
{
    // A change now would hide the flash of the hit just taken; the wait state asks again.
    if (damageFlash) {
        return;
    }
    const int32_t oldElement = element;
    element ^= 1;
    if (modelComponent) {
        ResourceFactory& resources = ResourceFactory::GetInstance();
        if (oldElement == Element::Dark) {
            modelComponent->SetModel(resources.GetModel(lightModelName));
        }
        if (element == Element::Dark) {
            modelComponent->SetModel(resources.GetModel(darkModelName));
        }
        // The playing animation indexes the old model's nodes: look it up again in the new one.
        RebindAnimation();
    }
    elementTimer = kElementWait;
    SpawnTwistEffect();
}

void BaseBoss::Damage(int amount)
{
    (void)amount;  // every hit costs one point
    if (isDissolving) {
        return;
    }
    hp -= 1;
    if (hp <= 0) {
        RyAudioSystem::GetInstance().Play(kDamageSound, false);
        // The boss stays in the scene while it dissolves; the end of the dissolve removes it.
        isDissolving = true;
        damageFlash = false;
        outlineDraw = false;
        RyAudioSystem::GetInstance().Play(kDissolveSound, false);
        return;
    }
    ShowHit();
}

void BaseBoss::UpdateDissolve()
{
    dissolveValue += kDissolveStep;
    if (dissolveValue > kDissolveSparkle) {
        if (appearTwistTimer == 0) {
            SpawnTwistEffect();
            appearTwistCount -= 1;
            appearTwistTimer = kDissolveSparkleWait;
        }
        if (appearTwistTimer > 0) {
            appearTwistTimer -= 1;
        }
    }
    if (dissolveValue > kDissolveEnd) {
        isAlive = false;
        // Whichever boss it was, its death ends the stage.
        SceneManager::GetInstance().SetGameClear();
    }
}

void BaseBoss::SpawnTwistEffect()
{
    for (int i = 0; i < kTwistCount; ++i) {
        auto twist = std::make_shared<TwistEffect>();
        twist->owner = weak_from_this();
        twist->angle = static_cast<float>(i) * (360.0f / kTwistCount);
        twist->radius = radius;
        twist->lifetime = kTwistLifetime;
        twist->scale = kTwistScale;
        twist->riseSpeed = kTwistRiseSpeed;
        twist->SetAnimationInfo(AnimationEffect::ParticleTexture(element), kTwistQuadSize, 1, 1, 0.0f, true, true);
        SceneManager::GetInstance().AddObject(twist);
    }
}

void BaseBoss::MeleeHit(const Vector3& center)
{
    SphereInfo sphere;
    sphere.center = center;
    sphere.radius = meleeRadius;
    SceneManager::GetInstance().ForEachObject(Tag::Player, [&](const std::shared_ptr<GameObject>& object) {
        if (object->element != element && object->HitCheckBySphere(sphere)) {
            object->Damage(1);
        }
    });
}

float BaseBoss::GaugeScale() const
{
    return static_cast<float>(std::max(hp, 0)) * hpGageRate;
}

void BaseBoss::Draw()
{
    if (modelComponent) {
        modelComponent->SetDissolveThreshold(dissolveValue);
    }
    BaseEnemy::Draw();
}

void BaseBoss::Draw2D()
{
    if (!isActive) {
        return;
    }
    if (hpGageBackTex) {
        DrawGaugeSprite(hpGageBackTex, Matrix::Translation(kGaugeFrameX, kGaugeFrameY, 0.0f),
                        Vector4(1.0f, 1.0f, 1.0f, 1.0f));
    }
    if (hpGageTex) {
        // Scaled about its left edge: the bar shrinks from the right as hit points go.
        DrawGaugeSprite(hpGageTex,
                        Matrix::Scale(GaugeScale(), 1.0f, 1.0f) * Matrix::Translation(kGaugeBarX, kGaugeBarY, 0.0f),
                        Vector4(0.3f, 1.0f, 0.3f, 1.0f));
    }
}

bool BaseBoss::StartBossFrame()
{
    if (isDissolving) {
        UpdateDissolve();
        return false;
    }
    return BeginEnemyFrame();
}

void BaseBoss::EndBossFrame()
{
    FallAndCollide();
    MoveAndPlace();
    // The wait state counts the shot timer itself, so the character frame's countdown is not
    // used.
    if (elementTimer > 0) {
        elementTimer -= 1;
    }
    UpdateDamageFlash();
    FinishFrame();
}

void BaseBoss::RestartShootCount()
{
    const int32_t interval = std::max(shootInterval, 1);
    shootCount = interval + RyRand() % interval;
}

bool BaseBoss::UpdateWait()
{
    if (shootCount <= 0) {
        RestartShootCount();
        return true;
    }
    shootCount -= 1;
    if (elementTimer <= 0) {
        ChangeElement();
    }
    TurnToTarget();
    return false;
}

void BaseBoss::SpawnGroundEffect()
{
    const std::shared_ptr<GameObject> player = target.lock();
    if (!player) {
        return;
    }
    auto marker = std::make_shared<GroundEffect>();
    marker->SetMatrix(player->worldMatrix);
    marker->Setup(RyRand() % 2);
    marker->owner = weak_from_this();
    SceneManager::GetInstance().AddObject(marker);
}

const RyModelNode* BaseBoss::FindNode(const std::string& nodeName) const
{
    if (!modelComponent) {
        return nullptr;
    }
    for (const RyModelNode& node : modelComponent->GetNodes()) {
        if (node.Name == nodeName) {
            return &node;
        }
    }
    return nullptr;
}

const char* BaseBoss::TrailTexturePath() const
{
    return element == Element::Dark ? kDarkTrailTexture : kLightTrailTexture;
}

void BaseBoss::PushTrailPair(RyRibbon& trail, const Matrix& base, const Matrix& tip, size_t maxPoints)
{
    trail.PushPoint(base);
    trail.PushPoint(tip);
    if (trail.Points().size() > maxPoints) {
        trail.PopOldest();
        trail.PopOldest();
    }
}

void BaseBoss::ClearTrail(RyRibbon& trail)
{
    while (!trail.Points().empty()) {
        trail.PopOldest();
    }
}

void BaseBoss::DrawTrails(std::initializer_list<RyRibbon*> trails) const
{
    if (isDissolving) {
        return;
    }
    RyShaderHub& hub = RyShaderHub::GetInstance();
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();
    context.SetBlendState(hub.blendAdd);
    hub.unlit.SetWorldMatrix(Matrix::Identity());
    hub.unlit.Commit();
    for (RyRibbon* trail : trails) {
        trail->DrawPairs();
    }
    context.SetBlendState(hub.blendAlpha);
}

void BaseBoss::UpdateAoeAttack(int32_t& phase, int32_t& markers, const char* nextAnimation)
{
    TurnToTarget();
    if (!animator.IsFinished()) {
        return;
    }
    if (phase == kPhaseAttack) {
        SpawnGroundEffect();
        ChangeAnimation("ShootEnd", false, 0);
        phase = kPhaseEnd;
        markers += 1;
    } else if (phase == kPhaseEnd) {
        if (markers < kAoeMarkers) {
            ChangeAnimation(nextAnimation, false, 0);
            phase = kPhaseAttack;
        } else {
            phase = kPhaseNone;
            ChangeToWait();
        }
    }
}

bool BaseBoss::StepMeleePhase(int32_t& phase, bool loop, int loopLimit)
{
    if (!animator.IsFinished()) {
        return false;
    }
    if (phase == kPhaseReady) {
        ChangeAnimation("Attack", loop, loopLimit);
        phase = kPhaseAttack;
    } else if (phase == kPhaseAttack) {
        ChangeAnimation("AttackEnd", false, 0);
        phase = kPhaseEnd;
        return true;
    } else if (phase == kPhaseEnd) {
        // No animation until the next attack: the model keeps the last pose.
        ChangeAnimation("", false, 0);
        phase = kPhaseNone;
        ChangeToWait();
    }
    return false;
}

void BaseBoss::StepShootAttack(int32_t& phase, const std::function<void()>& fire)
{
    if (!animator.IsFinished()) {
        return;
    }
    if (phase == kPhaseAttack) {
        fire();
        ChangeAnimation("ShootEnd", false, 0);
        phase = kPhaseNone;
        ChangeToWait();
    } else if (phase == kPhaseEnd) {
        phase = kPhaseNone;
        ChangeToWait();
    }
}
