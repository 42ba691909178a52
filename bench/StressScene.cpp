/*
 * Builds the stress scenario on the game's SceneManager. Build loads the stage and adds enemies
 * from prefab JSON, keeping the first as the owner for bullets. TopUpBullets is called before each
 * frame and adds bullets from a generator seeded with a fixed value, so each new StressScene
 * places the same sequence. LiveBullets and LiveEnemies count the alive objects of each type by
 * dynamic cast.
 */
#include "bench/StressScene.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "framework/math/Matrix.h"
#include "game/bullets/Bullet.h"
#include "game/core/Json.h"
#include "game/core/ResourceFactory.h"
#include "game/core/SceneManager.h"
#include "game/enemies/WalkEnemy.h"
#include "bench/FrameBench.h"

double StressScene::Build()
{
    const double loadMs = FrameBench::LoadScene(kScenePath);
    // Two rows of enemies on the plaza in front of the player, close enough to wake at once
    // (the wake-up distance is raised so that every one of them takes part).
    ResourceFactory& resources = ResourceFactory::GetInstance();
    for (int i = 0; i < kEnemies; ++i) {
        // Odd indices take the dark prefab and even ones the light prefab.
        const bool dark = (i % 2) == 1;
        nlohmann::json entry =
            resources.GetJson(dark ? "Data/Json/Prefab/WalkEnemyDark.json" : "Data/Json/Prefab/WalkEnemyLight.json")
                .Raw();
        // A prefab that is not a JSON object is skipped, which leaves fewer than kEnemies enemies.
        if (!entry.is_object()) {
            continue;
        }
        // Rows hold 25 enemies at x from -12 to 12, with rows 8 apart from z = 14. For i = 30: x =
        // -12 + 5 = -7 and z = 14 + 8 × 1 = 22.
        entry["Pos"] = {-12.0 + (i % 25), 0.0, 14.0 + 8.0 * (i / 25)};
        entry["HormingMax"] = 1000.0;
        entry["ShootInterval"] = 90;
        auto enemy = std::make_shared<WalkEnemy>();
        enemy->Deserialize(Json(entry));
        SceneManager::GetInstance().AddObject(enemy);
        // If the first prefab was skipped, shooter stays empty.
        if (i == 0) {
            shooter = enemy;
        }
    }
    return loadMs;
}

int StressScene::LiveBullets() const
{
    int count = 0;
    for (const auto& object : SceneManager::GetInstance().GetObjectList()) {
        if (object->isAlive && std::dynamic_pointer_cast<Bullet>(object)) {
            ++count;
        }
    }
    return count;
}

int StressScene::LiveEnemies() const
{
    int count = 0;
    for (const auto& object : SceneManager::GetInstance().GetObjectList()) {
        if (object->isAlive && std::dynamic_pointer_cast<BaseEnemy>(object)) {
            ++count;
        }
    }
    return count;
}

void StressScene::TopUpBullets()
{
    std::uniform_real_distribution<float> x(-16.0f, 16.0f);
    std::uniform_real_distribution<float> y(1.0f, 4.0f);
    std::uniform_real_distribution<float> z(6.0f, 50.0f);
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    ResourceFactory& resources = ResourceFactory::GetInstance();
    // The shortfall is computed once at the start. Each new bullet's element comes from the count
    // still missing: with 498 alive, missing 2 gives element 0 and then 1.
    for (int missing = kBullets - LiveBullets(); missing > 0; --missing) {
        const int element = missing % 2;
        auto bullet = std::make_shared<Bullet>();
        bullet->Deserialize(resources.GetJson(Bullet::JsonPath(element)));
        // The bullet gets a random yaw from 0 to 2π and a random position in the box of the
        // distributions above.
        Matrix matrix = Matrix::RotationY(angle(random));
        matrix.SetTranslation(Vector3(x(random), y(random), z(random)));
        bullet->SetMatrix(matrix);
        bullet->element = element;
        bullet->owner = shooter;
        SceneManager::GetInstance().AddObject(bullet);
    }
}
