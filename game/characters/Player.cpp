// The player: its settings, the frame (element changes, moving and jumping under the
// mouse-turned camera, shots at the screen centre and the sword fan), damage taken through
// its shields, the charge gauge and reticle, and its action states.
#include "game/characters/Player.h"

#include <cfloat>
#include <cmath>

#include "framework/audio/RyAudioSystem.h"
#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyShaderHub.h"
#include "framework/graphics/RyTexture.h"
#include "framework/math/MathConstants.h"
#include "framework/platform/RyGamepad.h"
#include "framework/platform/RyRandom.h"
#include "game/bullets/Bullet.h"
#include "game/bullets/SwordBullet.h"
#include "game/core/ActionPlayerInputComponent.h"
#include "game/core/CameraComponent.h"
#include "game/core/ModelComponent.h"
#include "game/core/ResourceFactory.h"
#include "game/core/SceneManager.h"
#include "game/core/Settings.h"
#include "game/effects/AnimationEffect.h"
#include "game/effects/Particle.h"
#include "game/effects/ShieldEffect.h"

namespace {

// The screen point shots aim at: the centre of the 1280 x 720 view, under the reticle.
constexpr float kAimX = 640.0f;
constexpr float kAimY = 360.0f;
// The same 10 degrees in radians as kStartPitchDegrees; the two must change together.
constexpr float kStartPitch = 0.17453292f;  // the camera starts tilted 10 degrees down
constexpr float kStartPitchDegrees = 10.0f;
// Slot i = 2 is the centre of the fan, with offset x 0, and is skipped.
constexpr int kSwordCount = 5;  // fan slots; the middle one stays empty

// The picture of the named file (null when it does not load); the name is kept.
std::shared_ptr<RyTexture> TextureOrNull(const Json& value, std::string& name)
{
    // The name is stored even when the texture does not load, so Serialize still writes it back.
    name = value.StringValue();
    return ResourceFactory::GetInstance().GetTexture(name);
}

void DrawSprite(const std::shared_ptr<RyTexture>& texture, const Matrix& transform, const Vector4& color,
                const Vector2& pivot)
{
    // A texture that failed to load draws nothing, so missing HUD pictures are passed over.
    if (!texture) {
        return;
    }
    RySpriteRenderer& sprite = RyShaderHub::GetInstance().sprite;
    sprite.SetMatrix(transform);
    sprite.DrawImage(texture, 0, 0, static_cast<int>(texture->Width()), static_cast<int>(texture->Height()),
                     std::nullopt, color, pivot);
}

}  // namespace

Player::Player() = default;

Player::~Player() = default;

void Player::Deserialize(const Json& json)
{
    Character::Deserialize(json);

    // Each absent key leaves the member's default value.
    if (!json["MaxSpeed"].IsNull()) {
        maxSpeed = static_cast<float>(json["MaxSpeed"].NumberValue());
    }
    if (!json["SlowDown"].IsNull()) {
        slowDown = static_cast<float>(json["SlowDown"].NumberValue());
    }
    if (!json["ChargeGageBackTexName"].IsNull()) {
        chargeGageBackTex = TextureOrNull(json["ChargeGageBackTexName"], chargeGageBackTexName);
    }
    if (!json["ChargeGageTexName"].IsNull()) {
        chargeGageTex = TextureOrNull(json["ChargeGageTexName"], chargeGageTexName);
    }
    if (!json["RedTexName"].IsNull()) {
        redTex = TextureOrNull(json["RedTexName"], redTexName);
    }
    if (!json["ReticleTexName"].IsNull()) {
        reticleTex = TextureOrNull(json["ReticleTexName"], reticleTexName);
    }
    if (!json["InvincibleTime"].IsNull()) {
        invincibleTime = json["InvincibleTime"].IntValue();
    }
    if (!json["ShootInterval"].IsNull()) {
        shootInterval = json["ShootInterval"].IntValue();
    }

    // The scene is seen from 3 above and 7 behind the player's camera matrix.
    if (cameraComponent) {
        cameraComponent->SetOffsetMatrix(Matrix::Translation(0.0f, 3.0f, -7.0f));
    }
    SceneManager::GetInstance().SetTargetCamera(cameraComponent);
    // The start pitch is applied to cameraMatrix once, here; cameraPitch records it in degrees so
    // that UpdateCamera clamps from the right starting value.
    cameraMatrix = cameraMatrix * Matrix::RotationX(kStartPitch);
    cameraPitch = kStartPitchDegrees;

    // The input component exists only from this point, so the checks on inputComponent before it
    // report no input.
    inputComponent = std::make_shared<ActionPlayerInputComponent>(this);
    nextPosition = worldMatrix.Translation();

    action = std::make_shared<ActionWait>();
    ChangeAnimation("WalkEnd", false, 0);

    RyShaderHub::GetInstance().shadow.SetTarget(cameraComponent);

    const Json shieldJson = ResourceFactory::GetInstance().GetJson("Data/Json/ShieldEffect.json");
    // One shield per hp at load, spaced evenly: hp 3 gives angles 0, 120 and 240. The index of
    // each shield matches the hp value at which Damage removes it.
    for (int32_t i = 0; i < hp; ++i) {
        auto shield = std::make_shared<ShieldEffect>();
        shield->Deserialize(shieldJson);
        shield->angle = static_cast<float>(i) * (360.0f / static_cast<float>(hp));
        shield->orbitRadius = kShieldOrbitRadius;
        // weak_from_this is empty unless the player is already held by a std::shared_ptr, so the
        // player must be created that way before Deserialize.
        shield->owner = weak_from_this();
        shieldEffects.push_back(shield);
        SceneManager::GetInstance().AddObject(shield);
    }
}

nlohmann::json Player::Serialize() const
{
    nlohmann::json json = Character::Serialize();
    json["MaxSpeed"] = Json::Number(maxSpeed);
    json["SlowDown"] = Json::Number(slowDown);
    json["ChargeGageBackTexName"] = chargeGageBackTexName;
    json["ChargeGageTexName"] = chargeGageTexName;
    json["RedTexName"] = redTexName;
    json["ReticleTexName"] = reticleTexName;
    json["InvincibleTime"] = invincibleTime;
    json["ShootInterval"] = shootInterval;
    return json;
}

void Player::Update()
{
    if (inputComponent) {
        inputComponent->Update();
    }
    // The action runs first, so the horizontal velocity it sets through UpdateMove is in place
    // before gravity, collision and the move.
    RunAction(*this, action);

    FallAndCollide();

    bool onArea = false;
    if (isGround) {
        // The first area the player stands in gives the element. The effects of a change join
        // the list after the areas, so the walk does not meet them.
        const Vector3 position = worldMatrix.Translation();
        SceneManager::GetInstance().ForEachObject(Tag::ElementArea, [&](const std::shared_ptr<GameObject>& object) {
            // onArea stops the walk after the first area that contains the player.
            if (onArea || object.get() == this || !object->IsInArea(position)) {
                return;
            }
            SetElementFromArea(object->element);
            onArea = true;
        });
    }
    // Leaving every area clears isOnElementArea, which lets the mouse wheel change the element
    // again.
    if (!onArea) {
        isOnElementArea = false;
    }

    // Falling below kDeathHeight ends the game on the spot, with no dissolve.
    if (nextPosition.y <= kDeathHeight) {
        SceneManager::GetInstance().SetGameOver();
        SpawnParticles(5);
        isAlive = false;
    }

    MoveAndPlace();

    // Shots are taken after MoveAndPlace, so the muzzle uses this frame's world matrix.
    UpdateShoot();
    UpdateSwordShoot();
    UpdateElementChange();

    // Damage sets isDissolving when hp drops below 0; the game ends once the value passes
    // kDissolveEnd.
    if (isDissolving) {
        dissolveValue += kDissolveStep;
    }
    if (dissolveValue > kDissolveEnd) {
        SpawnParticles(5);
        SceneManager::GetInstance().SetGameOver();
        isAlive = false;
    }

    if (absorbCount == kGaugeFull) {
        gagePulsePhase += 0.05f;
        // sin·0.5 + 0.5 keeps the pulse between 0 and 1; it is added to the gauge fill's alpha.
        gagePulse = std::sin(gagePulsePhase) * 0.5f + 0.5f;
    } else {
        gagePulsePhase = 0.0f;
        gagePulse = 0.0f;
    }

    if (cameraComponent) {
        // Runs after the move, so the camera follows this frame's final nextPosition.
        UpdateCamera();
    }

    if (invincibleCount > 0) {
        invincibleCount -= 1;
    }
    if (damageFlashCount > 0) {
        damageFlashCount -= 1;
    }

    FinishFrame();
}

void Player::Draw()
{
    if (modelComponent) {
        // The threshold is kept slightly behind dissolveValue.
        modelComponent->SetDissolveThreshold(dissolveValue - 0.02f);
    }
    GameObject::Draw();
}

void Player::Draw2D()
{
    const Vector2 corner(0.0f, 0.0f);
    const Vector2 centre(0.5f, 0.5f);
    // The gauge back is drawn from its corner at a fixed screen offset.
    DrawSprite(chargeGageBackTex, Matrix::Translation(400.0f, -308.0f, 0.0f), Vector4(1.0f, 1.0f, 1.0f, 1.0f), corner);

    if (chargeGageTex) {
        RyShaderHub& hub = RyShaderHub::GetInstance();
        RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();
        context.SetBlendState(hub.blendAdd);
        // The fill grows from its left edge in fifths of its width.
        DrawSprite(chargeGageTex,
                   Matrix::Scale(static_cast<float>(absorbCount) * 0.2f, 1.0f, 1.0f) *
                       Matrix::Translation(415.0f, -305.0f, 0.0f),
                   Vector4(0.3f, 0.3f, 1.0f, 1.0f + gagePulse), corner);
        context.SetBlendState(hub.blendAlpha);
    }

    // The reticle and the red damage flash are centred on the view.
    DrawSprite(reticleTex, Matrix::Identity(), Vector4(1.0f, 1.0f, 1.0f, 0.5f), centre);
    if (damageFlashCount > 0) {
        DrawSprite(redTex, Matrix::Identity(), Vector4(1.0f, 1.0f, 1.0f, 0.5f), centre);
    }
}

void Player::Damage(int amount)
{
    (void)amount;  // every hit costs one shield
    // Hits are ignored once hp is below 0 (already dissolving) and while the invincibility frames
    // from the last hit last.
    if (hp < 0 || invincibleCount > 0) {
        return;
    }
    RyAudioSystem::GetInstance().Play("Data/Audio/SE/Damage.wav", false);
    if (Settings::GetInstance().Get().rumble) {
        RyGamepad::GetInstance().Rumble(kDamageRumbleStrength, kDamageRumbleMilliseconds);
    }
    hp -= 1;
    damageFlashCount = kDamageFlashFrames;
    invincibleCount = invincibleTime;

    // Example with 3 shields: the first hit takes hp to 2 and removes shield 2, and hp 0 removes
    // shield 0. The player lives on with no shields, and the next hit, to -1, starts the dissolve.
    if (hp >= 0) {
        // hp can exceed the shields made at load (an edited value): only existing ones go.
        if (static_cast<size_t>(hp) < shieldEffects.size()) {
            if (std::shared_ptr<ShieldEffect> shield = shieldEffects[static_cast<size_t>(hp)].lock()) {
                shield->vanish = true;
            }
        }
        return;
    }

    // Dissolving also blocks further state changes, because ChangeToWalk, ChangeToJump and
    // ControlsLocked check isDissolving.
    ChangeToWait();
    isDissolving = true;
    outlineDraw = false;
    RyAudioSystem::GetInstance().Play("Data/Audio/SE/Disolve.wav", false);
}

void Player::SameElementHit()
{
    SpawnAbsorbEffect();
    RyAudioSystem::GetInstance().Play("Data/Audio/SE/Absorb.wav", false);
    // The gauge stops at kGaugeFull; further absorbs still play the effect and sound.
    if (absorbCount < kGaugeFull) {
        absorbCount += 1;
    }
}

void Player::SetElementModel(int newElement)
{
    if (modelComponent) {
        // The model is swapped before RebindAnimation, which finds the running animation again by
        // name in the new model so the pose continues.
        modelComponent->SetModel(
            ResourceFactory::GetInstance().GetModel(newElement == Element::Dark ? kDarkModel : kLightModel));
        RebindAnimation();
    }
    // The element changes even without a model component.
    element = newElement;
}

void Player::SetElementFromArea(int newElement)
{
    // Set before the early returns, so standing in an area of the player's own element also blocks
    // the wheel.
    isOnElementArea = true;
    if (newElement == element || !modelComponent) {
        return;
    }
    // Only Light and Dark areas change the player.
    if (newElement != Element::Light && newElement != Element::Dark) {
        return;
    }
    SetElementModel(newElement);
    SpawnTwistEffect();
}

void Player::UpdateElementChange()
{
    if (isOnElementArea || !inputComponent) {
        return;
    }
    const float wheel = inputComponent->GetWheel();
    int32_t newElement = element;
    // Scrolling down turns Light into Dark and scrolling up turns Dark into Light; any other case
    // keeps the element and makes no sound.
    if (element == Element::Light && wheel < 0.0f) {
        newElement = Element::Dark;
    } else if (element == Element::Dark && wheel > 0.0f) {
        newElement = Element::Light;
    } else {
        return;
    }
    SetElementModel(newElement);
    SpawnTwistEffect();
    RyAudioSystem::GetInstance().Play("Data/Audio/SE/ChangeElement.wav", false);
}

void Player::SpawnAbsorbEffect()
{
    auto effect = std::make_shared<AnimationEffect>();
    effect->SetAnimationInfo(ResourceFactory::GetInstance().GetTexture(element == Element::Dark
                                                                           ? "Data/Texture/EF/AbsorbDark.png"
                                                                           : "Data/Texture/EF/AbsorbLight.png"),
                             3.0f, 10, 1, static_cast<float>(RyRand() % 360), true, false);
    effect->worldMatrix = Matrix::Translation(collisionCenter);
    effect->SetFollowTarget(weak_from_this());
    SceneManager::GetInstance().AddObject(effect);
}

void Player::ChangeToWait()
{
    // Only horizontal velocity is cleared, so a fall in progress continues.
    velocity.x = 0.0f;
    velocity.z = 0.0f;
    action = std::make_shared<ActionWait>();
    ChangeAnimation("WalkEnd", false, 0);
}

void Player::ChangeToWalk()
{
    // Walking and jumping are refused after the stage is cleared and while dissolving.
    if (SceneManager::GetInstance().IsGameClear() || isDissolving) {
        return;
    }
    action = std::make_shared<ActionWalk>();
    ChangeAnimation("Walk", false, 0);
}

void Player::ChangeToJump()
{
    if (SceneManager::GetInstance().IsGameClear() || isDissolving) {
        return;
    }
    velocity.y = kJumpSpeed;
    action = std::make_shared<ActionJumnp>();
    ChangeAnimation("Jump", false, 0);
    RyAudioSystem::GetInstance().Play("Data/Audio/SE/Jump.wav", false);
}

bool Player::ControlsLocked()
{
    if (!inputComponent) {
        return true;
    }
    // Has a side effect: after the stage is cleared, every call also stops the player by zeroing
    // velocity.
    if (SceneManager::GetInstance().IsGameClear()) {
        velocity = Vector3();
        return true;
    }
    return isDissolving;
}

bool Player::HasMoveInput() const
{
    // Callers must check inputComponent first; any nonzero stick or key axis counts as move input.
    const Vector2 move = inputComponent->GetAxis(0);
    return move.x * move.x + move.y * move.y != 0.0f;
}

bool Player::JumpPressed() const
{
    return (inputComponent->GetButton(0) & InputComponent::Press) != 0;
}

void Player::UpdateMove()
{
    if (ControlsLocked()) {
        return;
    }
    const Vector2 move = inputComponent->GetAxis(0);
    const Vector4 right = cameraMatrix.Row(0);
    // Camera rows 0 and 2 give the right and forward directions, so input moves the player
    // relative to where the camera looks.
    const Vector4 forward = cameraMatrix.Row(2);
    // The forward row's height is left out, so walking stays level however far the camera
    // is pitched.
    Vector3 accel(right.x * move.x + forward.x * move.y, right.y * move.x, right.z * move.x + forward.z * move.y);
    // When there is input, accel has length speed.
    accel = accel.Normalized() * speed;

    // Velocity builds up by accel each frame and is cut back to maxSpeed.
    moveVelocity += accel;
    if (moveVelocity.Length() > maxSpeed) {
        moveVelocity = moveVelocity.Normalized() * maxSpeed;
    }
    // Damping applies only on axes without input: a slowDown of 0.9 turns an x of 0.5 into 0.45 in
    // one frame.
    if (accel.x == 0.0f) {
        moveVelocity.x *= slowDown;
    }
    if (accel.z == 0.0f) {
        moveVelocity.z *= slowDown;
    }
    // With no input, a velocity smaller than one frame's acceleration snaps to rest instead of
    // decaying forever.
    if (speed > moveVelocity.Length() && accel.Length() == 0.0f) {
        moveVelocity = Vector3();
    }
    // Only x and z are written; y stays with gravity and jumps.
    velocity.x = moveVelocity.x;
    velocity.z = moveVelocity.z;
}

void Player::UpdateCamera()
{
    if (ControlsLocked()) {
        return;
    }
    const Vector2 mouse = inputComponent->GetAxis(1);
    // Mouse movement times sensitivity gives degrees for this frame.
    const float dx = mouse.x * mouseSensitivity;
    const float dy = mouse.y * mouseSensitivity;

    // Yaw is post-multiplied, so it turns about the world Y axis; rotation.y follows it, so the
    // body faces the way the camera turns.
    cameraMatrix = cameraMatrix * Matrix::RotationY(dx * kDegToRad);
    rotation.y += dx * kDegToRad;

    float pitch = dy;
    // Clamping works only in the direction of motion: with cameraPitch 2 below kPitchMax and dy 5,
    // pitch becomes 2, and a pitch already past a limit can still move back.
    if (cameraPitch + pitch > kPitchMax && pitch > 0.0f) {
        pitch = kPitchMax - cameraPitch;
    }
    if (cameraPitch + pitch < kPitchMin && pitch < 0.0f) {
        pitch = kPitchMin - cameraPitch;
    }
    cameraPitch += pitch;

    const Vector4 right = cameraMatrix.Row(0);
    // Pitch turns about the camera's right axis taken after this frame's yaw.
    const Vector3 axis = Vector3(right.x, right.y, right.z).Normalized();
    cameraMatrix = cameraMatrix * Matrix::RotationAxis(axis, pitch * kDegToRad);
    // The camera matrix sits at the feet; the component's offset set in Deserialize puts the view
    // 3 up and 7 back.
    cameraMatrix.SetRow(3, Vector4(nextPosition.x, nextPosition.y, nextPosition.z, 1.0f));
    if (cameraComponent) {
        cameraComponent->SetCameraMatrix(cameraMatrix);
    }
}

RayInfo Player::AimRay() const
{
    // 1280 x 720 is used when the back buffer is missing or has zero size.
    float width = 1280.0f;
    float height = 720.0f;
    if (std::shared_ptr<RyTexture> backBuffer = RyGraphicsDevice::GetInstance().BackBuffer()) {
        if (backBuffer->Width() > 0 && backBuffer->Height() > 0) {
            width = static_cast<float>(backBuffer->Width());
            height = static_cast<float>(backBuffer->Height());
        }
    }
    // clang-format off
    const Matrix viewport(width / 2.0f, 0.0f, 0.0f, 0.0f,
                          0.0f, -height / 2.0f, 0.0f, 0.0f,
                          0.0f, 0.0f, 1.0f, 0.0f,
                          width / 2.0f, height / 2.0f, 0.0f, 1.0f);
    // clang-format on
    Matrix toWorld = viewport.Inverted();
    if (cameraComponent) {
        // Inverting viewport, projection and view in this order turns a pixel position with depth
        // back into a world position.
        toWorld = toWorld * cameraComponent->GetProjMatrix().Inverted() * cameraComponent->GetViewMatrix().Inverted();
    }
    // Depth 0 and 1 give the points on the near and far planes under the aim point; the ray runs
    // between them.
    const Vector3 nearPoint = Vector3::Transform(Vector3(kAimX, kAimY, 0.0f), toWorld);
    const Vector3 farPoint = Vector3::Transform(Vector3(kAimX, kAimY, 1.0f), toWorld);
    return RayInfo::Between(nearPoint, farPoint);
}

void Player::UpdateShoot()
{
    if (ControlsLocked()) {
        return;
    }
    // The timer is counted down even on frames without the fire button; it does not advance while
    // the controls are locked.
    if (CountDownShot()) {
        return;
    }
    if ((inputComponent->GetButton(1) & InputComponent::Hold) == 0) {
        return;
    }

    auto bullet = std::make_shared<Bullet>();
    bullet->Deserialize(ResourceFactory::GetInstance().GetJson(Bullet::JsonPath(element)));

    const RayInfo ray = AimRay();
    // Whatever lies between the camera and the player does not take the aim.
    const float skip = (nextPosition - ray.pos).Length();
    float best = FLT_MAX;
    bool aimed = false;
    Vector3 target;
    const uint32_t aimable = Tag::StageObject | Tag::AttackHit;
    SceneManager::GetInstance().ForEachObject(aimable, [&](const std::shared_ptr<GameObject>& object) {
        // Enemies and their shields are hidden until they wake and must not catch the shot
        // then; anything else inactive (a lift at rest) is in plain sight and does.
        if (object.get() == this || (!object->isActive && object->IsEnemyOrShield())) {
            return;
        }
        RayResult result;
        // The nearest hit beyond the skip distance becomes the aim point.
        if (object->HitCheckByRay(ray, result) && result.distance >= skip && result.distance < best) {
            best = result.distance;
            target = result.hitPos;
            aimed = true;
        }
    });

    // The muzzle is 1 up and 1 forward in the player's own space.
    const Vector3 muzzle = Vector3::Transform(Vector3(0.0f, 1.0f, 1.0f), worldMatrix);
    // With nothing under the aim, the shot takes the camera ray's direction.
    const Vector3 direction = aimed ? (target - muzzle).Normalized() : ray.dir;
    Matrix shot = worldMatrix;
    // Only the forward row and the translation are replaced; the right and up rows stay the
    // player's.
    shot.SetRow(2, Vector4(direction.x, direction.y, direction.z, 0.0f));
    shot.SetRow(3, Vector4(muzzle.x, muzzle.y, muzzle.z, 1.0f));
    bullet->SetMatrix(shot);
    bullet->element = element;
    bullet->owner = weak_from_this();
    SceneManager::GetInstance().AddObject(bullet);

    // With shootInterval 10, CountDownShot returns true on the next ten frames, so shots leave
    // every 11 frames while the button is held.
    shootCount = shootInterval;
    RyAudioSystem::GetInstance().Play("Data/Audio/SE/Shoot.wav", false);
}

void Player::UpdateSwordShoot()
{
    if (ControlsLocked()) {
        return;
    }
    // Needs a fresh press of button 5 and a full gauge; a full fan empties the gauge.
    if ((inputComponent->GetButton(5) & InputComponent::Press) == 0 || absorbCount != kGaugeFull) {
        return;
    }
    RyAudioSystem::GetInstance().Play("Data/Audio/SE/SwordBullet.wav", false);
    const Json swordJson = ResourceFactory::GetInstance().GetJson(
        element == Element::Dark ? "Data/Json/SwordBulletDark.json" : "Data/Json/SwordBulletLight.json");
    for (int i = 0; i < kSwordCount; ++i) {
        if (i == 2) {
            continue;
        }
        auto sword = std::make_shared<SwordBullet>();
        sword->Deserialize(swordJson);
        sword->owner = weak_from_this();
        sword->localMatrix = Matrix::RotationX(-90.0f * kDegToRad) *
                             Matrix::RotationZ((60.0f - 30.0f * static_cast<float>(i)) * kDegToRad);
        // Offsets x -2, -1, 1 and 2, 1 up and 1 behind the player's camera space, since hovering
        // swords are placed from the owner's matrix.
        sword->offset = Vector3(static_cast<float>(i - 2), 1.0f, -1.0f);
        sword->element = element;
        SceneManager::GetInstance().AddObject(sword);
    }
    absorbCount = 0;
}

void Player::EmitThruster()
{
    if (!modelComponent) {
        return;
    }
    const RyModelNode* thruster = nullptr;
    for (const RyModelNode& node : modelComponent->GetNodes()) {
        // Only the first node named "thruster" is used; a model without one emits nothing.
        if (node.Name == "thruster") {
            thruster = &node;
            break;
        }
    }
    if (thruster == nullptr) {
        return;
    }
    // The node's transform, then the player's world matrix, gives the thruster's world position.
    const Vector3 position = (thruster->Transform * worldMatrix).Translation();
    for (int i = 0; i < 5; ++i) {
        auto spark = std::make_shared<Particle>();
        const float r1 = static_cast<float>(RyRand()) / static_cast<float>(kRyRandMax);
        const float r2 = static_cast<float>(RyRand()) / static_cast<float>(kRyRandMax);
        const float r3 = static_cast<float>(RyRand()) / static_cast<float>(kRyRandMax);
        // Each spark drifts 0.03 per frame in a random direction, has a scale of 1 or 2 and a
        // lifetime from 0 to 9.
        const Vector3 drift = Vector3(r1 - 0.5f, r2 - 0.5f, r3 - 0.5f).Normalized() * 0.03f;
        const float scale = static_cast<float>(RyRand() % 2 + 1);
        const int lifetime = RyRand() % 10;
        spark->SetMotion(position, drift, Vector3(), scale, lifetime);
        spark->SetAnimationInfo(AnimationEffect::ParticleTexture(element), 0.3f, 1, 1, 0.0f, true, true);
        SceneManager::GetInstance().AddObject(spark);
    }
}

bool Player::LeaveStandingForMove()
{
    // Move input wins over a jump; a jump is taken only on the ground and needs inputComponent
    // set.
    if (HasMoveInput()) {
        ChangeToWalk();
        return true;
    }
    if (isGround && JumpPressed()) {
        ChangeToJump();
        return true;
    }
    return false;
}

void Player::ActionWait::Update(Player& player)
{
    if (player.inputComponent) {
        if (player.LeaveStandingForMove()) {
            return;
        }
        // Holding fire with no move or jump goes to the attack state; UpdateMove still runs this
        // frame, so the velocity keeps decaying.
        if ((player.inputComponent->GetButton(1) & InputComponent::Hold) != 0) {
            player.action = std::make_shared<ActionAttack>();
            player.ChangeAnimation("Attack", false, 0);
        }
    }
    player.UpdateMove();
}

void Player::ActionWalk::Update(Player& player)
{
    // Moves first, so the last frame of walking still applies input and damping before a change of
    // state.
    player.UpdateMove();
    player.EmitThruster();
    if (player.inputComponent && player.HasMoveInput() && !SceneManager::GetInstance().IsGameClear()) {
        // A jump from walking needs ground and a fresh press; otherwise the player stays in the
        // walk.
        if (player.isGround && player.JumpPressed()) {
            player.ChangeToJump();
        }
        return;
    }
    player.ChangeToWait();
}

void Player::ActionJumnp::Update(Player& player)
{
    player.UpdateMove();
    player.EmitThruster();
    // isGround comes from the previous frame's CheckGround. On the jump frame the upward velocity
    // clears it as long as kJumpSpeed exceeds gravity, so the state does not end at once.
    if (player.isGround) {
        player.ChangeToWait();
    }
}

void Player::ActionAttack::Update(Player& player)
{
    // Leaves the attack only for moving or jumping; otherwise it stays while the fire button keeps
    // shooting through UpdateShoot.
    if (player.inputComponent && player.LeaveStandingForMove()) {
        return;
    }
    player.UpdateMove();
}
