#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/math/Matrix.h"
#include "game/core/GameObject.h"
#include "game/core/SceneManager.h"

// A temporary folder, removed with everything in it when the test ends.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string File(const std::string& name) const { return path + "/" + name; }
    std::string Write(const std::string& name, const std::string& text) const;

private:
    std::string path;
};

// A glTF file with one square mesh: x, z in [-size, size] at y = 0 (a floor).
std::string WriteFloorModel(const ScratchFolder& folder, const std::string& name, float size);

// Counts what bullets do to it.
class Target : public GameObject {
public:
    void Damage(int amount) override
    {
        ++damageCalls;
        GameObject::Damage(amount);
    }
    void SameElementHit() override { ++sameElementCalls; }
    void OnDead() override { ++deathCalls; }

    int damageCalls = 0;
    int sameElementCalls = 0;
    int deathCalls = 0;
};

// Every test starts and ends with an empty scene and a fixed random seed.
class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static SceneManager& Scene() { return SceneManager::GetInstance(); }
    // Scene updates (removal of the dead included).
    static void Step(int frames = 1);

    // A target at position p (its collision centre too) with the given tag, element and hp.
    std::shared_ptr<Target> AddTarget(const Vector3& p, uint32_t tag, int element, int hp = 3);
    // A plain object with a tag (a shooter, a player stand-in).
    std::shared_ptr<GameObject> AddObject(const Vector3& p, uint32_t tag);

    template <class T>
    static std::vector<std::shared_ptr<T>> ObjectsOf()
    {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& object : Scene().GetObjectList()) {
            if (auto typed = std::dynamic_pointer_cast<T>(object)) {
                found.push_back(typed);
            }
        }
        return found;
    }
    static bool InScene(const GameObject* object);
};

// A matrix at position p whose forward (row 2) is dir; rows 0 and 1 complete a right-handed
// frame only when dir is horizontal, which is all the tests need.
Matrix FacingMatrix(const Vector3& p, const Vector3& dir);
