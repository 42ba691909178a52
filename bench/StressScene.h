#pragma once

#include <memory>
#include <random>

class GameObject;

// The stress scenario: the first stage with 50 extra walking enemies, awake from the start,
// and at least 500 bullets in flight in every frame (topped up before each frame, since
// bullets die on walls and at the end of their life).
class StressScene {
public:
    static constexpr int kEnemies = 50;
    static constexpr int kBullets = 500;
    static constexpr const char* kScenePath = "Data/Json/Scene/Stage1.json";

    // Loads the stage and adds the enemies. Returns the milliseconds the stage load took.
    double Build();
    // Adds bullets until kBullets of them are alive.
    void TopUpBullets();
    int LiveBullets() const;
    int LiveEnemies() const;

private:
    std::mt19937 random{12345};
    // Bullets are fired as this enemy's, so they fly through the other enemies.
    std::weak_ptr<GameObject> shooter;
};
