/*
 * Implements the ordinary bullet and the shared steps its variants reuse. Deserialize reads
 * LifeSpan and makes the sprite. Update counts down the life, moves along row 2 of the matrix and
 * calls FinishFrame, which runs HitCheck, steps the sprite and adds a point light. HitCheck sweeps
 * the scene's attackable and stage objects, and HitObject applies the element rule, ending the
 * bullet on any hit. Variants reuse these steps through the virtual HitObject, ShooterGone and
 * SpawnAbsorbParticles.
 */
#include "game/bullets/Bullet.h"

#include "framework/graphics/RyShaderHub.h"
#include "framework/platform/RyRandom.h"
#include "game/core/ResourceFactory.h"
#include "game/core/SceneManager.h"
#include "game/effects/AbsorbParticle.h"
#include "game/effects/AnimationEffect.h"

namespace {

constexpr float kLightRadius = 3.0f;
constexpr float kLightStrength = 3.0f;  // a Dark bullet's light is negative: it darkens
constexpr float kAbsorbSpeed = 0.03f;

}  // namespace

const char* Bullet::JsonPath(int element)
{
    return element == Element::Dark ? kDarkJsonPath : kLightJsonPath;
}

Bullet::~Bullet() = default;

void Bullet::Deserialize(const Json& json)
{
    GameObject::Deserialize(json);
    if (json.IsNull()) {
        return;
    }
    if (!json["LifeSpan"].IsNull()) {
        lifeSpan = json["LifeSpan"].IntValue();
    }
    // MakeSprite reads element as it stands at this point: the element the file set, not one a
    // shooter assigns afterwards.
    MakeSprite(1.0f);
}

void Bullet::MakeSprite(float size)
{
    std::shared_ptr<RyTexture> texture;
    // An element other than Light or Dark leaves the texture null, but the sprite is still made.
    if (element == Element::Light) {
        texture = ResourceFactory::GetInstance().GetTexture("Data/Texture/Bullet/BulletLight.png");
    } else if (element == Element::Dark) {
        texture = ResourceFactory::GetInstance().GetTexture("Data/Texture/Bullet/BulletDark.png");
    }
    effect = std::make_shared<AnimationEffect>();
    effect->SetAnimationInfo(texture, size, 1, 1, 0.0f, true, true);
}

nlohmann::json Bullet::Serialize() const
{
    nlohmann::json json = GameObject::Serialize();
    json["LifeSpan"] = lifeSpan;
    return json;
}

void Bullet::Update()
{
    if (!isAlive) {
        return;
    }
    // The life is counted down before the move. With LifeSpan 3 the bullet flies three frames and
    // is marked dead on the third; later updates return at once.
    lifeSpan -= 1;
    if (lifeSpan < 1) {
        isAlive = false;  // the frame still runs; the scene removes the bullet afterwards
    }
    prevPosition = worldMatrix.Translation();
    // Row 2 is the matrix's forward axis. It is normalized so that a scaled matrix does not change
    // the distance covered per frame.
    Vector3 forward(worldMatrix(2, 0), worldMatrix(2, 1), worldMatrix(2, 2));
    worldMatrix.SetTranslation(prevPosition + forward.Normalized() * speed);
    FinishFrame(kLightRadius);
}

void Bullet::FinishFrame(float lightRadius)
{
    HitCheck();
    if (effect) {
        effect->SetMatrix(worldMatrix);
        effect->Update();
    }
    AddPointLight(lightRadius);
}

void Bullet::AddPointLight(float lightRadius) const
{
    float strength = 0.0f;
    if (element == Element::Light) {
        strength = kLightStrength;
    } else if (element == Element::Dark) {
        // A Dark bullet adds a negative light of the same strength; an element-less bullet adds
        // none.
        strength = -kLightStrength;
    } else {
        return;
    }
    RyShaderHub::GetInstance().AddPointLight(worldMatrix.Translation(), lightRadius,
                                             Vector3(strength, strength, strength));
}

void Bullet::DrawEffect()
{
    if (effect) {
        effect->DrawEffect();
    }
}

bool Bullet::PassesThrough(const GameObject& object, const GameObject& shooter)
{
    // For example, an enemy's bullet skips enemies and shields, while the player's bullet tests
    // them all.
    return (shooter.tag & Tag::Player) == 0 && object.IsEnemyOrShield();
}

void Bullet::HitCheck()
{
    const Vector3 position = worldMatrix.Translation();
    // The test is for an exact length of 0, so a bullet with speed 0 never hits anything.
    if ((position - prevPosition).Length() == 0.0f) {
        return;
    }
    const std::shared_ptr<GameObject> shooter = owner.lock();
    if (!shooter) {
        ShooterGone();
        return;
    }
    SphereInfo sphere;
    sphere.center = position;
    sphere.radius = radius;

    // Only targets and walls: nothing else could be hit. A hit may add objects (effects) to
    // the list; this sweep leaves those alone.
    const uint32_t candidates = Tag::AttackHit | Tag::StageObject;
    SceneManager::GetInstance().ForEachObject(candidates, [&](const std::shared_ptr<GameObject>& object) {
        // Something that died earlier this frame is not hit again: its OnDead (explosion,
        // sound) must run once.
        if (object.get() == this || object == shooter || !object->isAlive || PassesThrough(*object, *shooter)) {
            return;
        }
        HitObject(object, *shooter, sphere);
    });
}

void Bullet::HitObject(const std::shared_ptr<GameObject>& object, const GameObject& shooter, const SphereInfo& sphere)
{
    // Targets are tested with the sphere; walls are tested only sphere against mesh.
    if ((object->tag & Tag::AttackHit) != 0 && object->HitCheckBySphere(sphere)) {
        // An invincible target ends the bullet without taking damage.
        if ((object->tag & Tag::Invincible) != 0) {
            isAlive = false;
        } else if (object->element != element) {
            object->Damage(1);
            isAlive = false;
        } else {
            object->SameElementHit();
            if ((shooter.tag & Tag::Player) != 0) {
                SpawnAbsorbParticles(5, object);
            }
            isAlive = false;
        }
    } else if ((object->tag & Tag::StageObject) != 0) {
        BumpResult bump;
        if (object->HitCheckBySphereToMesh(sphere, bump)) {
            isAlive = false;
        }
    }
}

void Bullet::SpawnAbsorbParticles(int count, std::shared_ptr<GameObject> absorber)
{
    const Vector3 position = worldMatrix.Translation();
    for (int i = 0; i < count; ++i) {
        const float r1 = static_cast<float>(RyRand() / 32767.0);
        const float r2 = static_cast<float>(RyRand() / 32767.0);
        const float r3 = static_cast<float>(RyRand() / 32767.0);
        // Each axis is offset by -0.5 and the vector normalized, giving a random direction at
        // kAbsorbSpeed (0.03 units a frame).
        const Vector3 velocity = Vector3(r1 - 0.5f, r2 - 0.5f, r3 - 0.5f).Normalized() * kAbsorbSpeed;
        // Each particle gets its own lifetime, under 150 frames.
        const int lifetime = RyRand() % 150;

        auto particle = std::make_shared<AbsorbParticle>();
        particle->SetMotion(position, velocity, Vector3(0.0f, 0.0f, 0.0f), 1.0f, lifetime);
        particle->target = absorber;
        particle->SetAnimationInfo(AnimationEffect::ParticleTexture(element), 0.4f, 1, 1, 0.0f, true, true);
        SceneManager::GetInstance().AddObject(particle);
    }
}
