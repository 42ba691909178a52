#pragma once

#include "game/bullets/Bullet.h"

// The large falling bullet of a boss's area attack, dropped by a ground marker. It starts 8
// above the point it is given and moves by "Speed" along world Y every frame (negative
// falls), whatever its matrix; it bursts into 20 particles when it ends.
class AoeBullet : public Bullet {
public:
    static constexpr const char* kLightJsonPath = "Data/Json/AoeBulletLight.json";
    static constexpr const char* kDarkJsonPath = "Data/Json/AoeBulletDark.json";
    static constexpr float kDropHeight = 8.0f;

    void Deserialize(const Json& json) override;
    void Update() override;
    void SetMatrix(const Matrix& matrix) override;
};
