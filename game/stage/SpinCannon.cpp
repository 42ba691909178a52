#include "game/stage/SpinCannon.h"

#include "framework/math/MathConstants.h"

void SpinCannon::Deserialize(const Json& json)
{
    Cannon::Deserialize(json);
    if (!json["ShootWayNum"].IsNull()) {
        wayNum = json["ShootWayNum"].IntValue();
        // A ring of no bullets (or fewer than none) has no spacing; it fires nothing.
        waySpacing = wayNum > 0 ? 360.0f / static_cast<float>(wayNum) : 0.0f;
    }
    if (!json["RotAngle"].IsNull()) {
        rotAngle = static_cast<float>(json["RotAngle"].NumberValue());
    }
}

nlohmann::json SpinCannon::Serialize() const
{
    nlohmann::json json = Cannon::Serialize();
    json["ShootWayNum"] = wayNum;
    json["RotAngle"] = Json::Number(rotAngle);
    return json;
}

void SpinCannon::Update()
{
    UpdateActive();
    if (!isActive) {
        return;
    }
    Shoot();
    worldMatrix = Matrix::RotationY(rotAngle * kDegToRad) * worldMatrix;
}

void SpinCannon::Shoot()
{
    if (shootTimer >= 1) {
        shootTimer -= 1;
        return;
    }
    for (int i = 0; i < wayNum; ++i) {
        // Bullet i leaves one unit out at height 1, turned by i spacings about the cannon's Y.
        const float turn = static_cast<float>(i) * waySpacing * kDegToRad;
        Fire(Matrix::Translation(0.0f, 1.0f, 1.0f) * Matrix::RotationY(turn) * worldMatrix);
    }
    shootTimer = shootInterval;
}
