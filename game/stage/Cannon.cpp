/*
 * Wakes when the player is near and fires on a countdown. Update refreshes isActive from the
 * player found at load and steps the timer only while active. Fire adds a bullet, owned by the
 * cannon, to the scene.
 */
#include "game/stage/Cannon.h"

#include "game/bullets/Bullet.h"
#include "game/core/ResourceFactory.h"
#include "game/core/SceneManager.h"

Cannon::~Cannon() = default;

void Cannon::Deserialize(const Json& json)
{
    GameObject::Deserialize(json);
    if (!json["ShootInterval"].IsNull()) {
        // Without the key the interval stays 0, and the cannon fires on every active frame.
        shootInterval = json["ShootInterval"].IntValue();
        shootTimer = shootInterval;
    }
    collisionCenter = worldMatrix.Translation();

    // The last player loaded before the cannon.
    SceneManager::GetInstance().ForEachObject(Tag::Player,
                                              [this](const std::shared_ptr<GameObject>& object) { target = object; });
}

void Cannon::UpdateActive()
{
    if (std::shared_ptr<GameObject> player = target.lock()) {
        const float distance = Vector3::Distance(player->worldMatrix.Translation(), worldMatrix.Translation());
        isActive = distance < kActivationDistance;
    }
}

nlohmann::json Cannon::Serialize() const
{
    nlohmann::json json = GameObject::Serialize();
    json["ShootInterval"] = shootInterval;
    return json;
}

void Cannon::Update()
{
    UpdateActive();
    if (isActive) {
        Shoot();
    }
}

void Cannon::Fire(const Matrix& muzzle)
{
    auto bullet = std::make_shared<Bullet>();
    bullet->Deserialize(ResourceFactory::GetInstance().GetJson(Bullet::JsonPath(element)));
    bullet->SetMatrix(muzzle);
    bullet->element = element;
    bullet->owner = weak_from_this();
    SceneManager::GetInstance().AddObject(bullet);
}

void Cannon::Shoot()
{
    // With an interval of 3, the timer goes from 3 to 0 over three frames, and the fourth frame
    // fires and resets it, so shots come every four active frames.
    if (shootTimer >= 1) {
        shootTimer -= 1;
        return;
    }
    // The muzzle is 0.8 up and 1.0 forward of the cannon's origin.
    Fire(Matrix::Translation(0.0f, 0.8f, 1.0f) * worldMatrix);
    shootTimer = shootInterval;
}
