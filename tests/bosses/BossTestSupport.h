#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/math/Vector3.h"
#include "game/core/GameObject.h"
#include "game/core/Json.h"
#include "game/core/SceneManager.h"
#include "tests/support/SceneTest.h"
#include "tests/support/SoundRecorder.h"

class Character;

using support::SoundRecorder;

// Model files of the bosses in the data folder, per element.
constexpr const char* kBoss1stLight = "Data/Boss/Boss1stLight/Boss1st.gltf";
constexpr const char* kBoss1stDark = "Data/Boss/Boss1stDark/Boss1st.gltf";
constexpr const char* kBoss2ndLight = "Data/Boss/Boss2ndLight/Boss2nd.gltf";
constexpr const char* kBoss2ndDark = "Data/Boss/Boss2ndDark/Boss2nd.gltf";
constexpr const char* kBoss3rdLight = "Data/Boss/Boss3rdLight/Boss3rd.gltf";
constexpr const char* kBoss3rdDark = "Data/Boss/Boss3rdDark/Boss3rd.gltf";

// Stands where the player would: tagged Character, Player and AttackHit, with a collision
// sphere at chest height, counting the hits it takes. Invincible by default, so that bullets
// flying about the arena vanish on it without counting; melee hits count all the same.
class PlayerStandIn : public GameObject {
public:
    void Damage(int amount) override
    {
        (void)amount;
        ++hits;
    }
    void MoveTo(const Vector3& position);

    int hits = 0;
};

// An empty scene with a large floor at height 0 and a fixed random seed for every test.
class BossTest : public support::SceneTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::shared_ptr<PlayerStandIn> AddPlayer(const Vector3& position, int element, bool invincible = true);
    // A boss entry with the given class's models and common settings; the test adds or
    // overrides keys before LoadBoss.
    static nlohmann::json BossEntry(const std::string& lightModel, const std::string& darkModel);
    template <class T>
    static std::shared_ptr<T> LoadBoss(const nlohmann::json& entry)
    {
        auto boss = std::make_shared<T>();
        boss->Deserialize(Json(entry));
        Scene().AddObject(boss);
        return boss;
    }

    // Frames a one-shot animation of the character's model plays before it counts as ended,
    // counted from the frame that started it.
    static int AnimationFrames(const Character& character, const std::string& name);
    static std::string PlayingAnimation(const Character& character);

    // A seed after which the random draw number `skip` (0 = the first) gives `wanted` modulo
    // `choices`.
    static unsigned SeedForDraw(int choices, int wanted, int skip);

    std::shared_ptr<GameObject> ground;
};

// Both matrices equal within tolerance, element by element.
void ExpectMatrixNear(const Matrix& expected, const Matrix& actual, float tolerance = 1e-4f);
void ExpectVectorNear(const Vector3& expected, const Vector3& actual, float tolerance = 1e-4f);
