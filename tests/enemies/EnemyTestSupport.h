#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/math/Vector3.h"
#include "game/core/GameObject.h"
#include "game/core/SceneManager.h"

// A temporary folder, removed with everything in it when the test ends. The resource cache
// lives for the whole program, so each test writes its files under fresh paths.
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

// A glTF floor: one square mesh, x and z in [-size, size] at y = 0.
std::string WriteFloorModel(const ScratchFolder& folder, const std::string& name, float size);

// The rig of an enemy without meshes: a "Body" node and a top-level "RightArm" node. Every
// animation ("Wait", "Walk", "Attack", "None", "Shoot") moves the arm in a straight line from
// kArmStart to kArmEnd (game space) over its length; "Attack" and "Shoot" last attackSeconds, the others
// one second.
constexpr float kArmX = 0.4f;
constexpr float kArmY = 1.0f;
constexpr float kArmStartZ = 0.3f;
constexpr float kArmEndZ = 0.9f;
std::string WriteEnemyModel(const ScratchFolder& folder, const std::string& name, float attackSeconds);

// Every test starts and ends with an empty scene, a fixed random seed and a record of the
// sounds played (the recorder hands out no sound, so nothing is heard).
class EnemyFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    static SceneManager& Scene() { return SceneManager::GetInstance(); }
    static void Step(int frames = 1);

    // Loads {"GameObjects": [entries]} as a scene file, as the game loads a stage.
    void LoadScene(const std::string& entries);

    // How often the sound file was played since the test began.
    int Played(const std::string& path) const;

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
    // The only object of the class in the scene (fails the test otherwise).
    template <class T>
    static std::shared_ptr<T> The()
    {
        const std::vector<std::shared_ptr<T>> found = ObjectsOf<T>();
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? nullptr : found.front();
    }
    static std::shared_ptr<GameObject> PlayerStandIn();
    static bool InScene(const GameObject* object);

    ScratchFolder folder;
    std::string floorModel;  // a 200 x 200 floor at y = 0
    static std::vector<std::string> played;

private:
    int sceneFiles = 0;
};

// A scene entry for the player stand-in: a plain GameObject tagged Character | Player.
std::string PlayerEntry(const Vector3& position, int element = 0);
// A scene entry for a floor object (StageObject) with the given model.
std::string FloorEntry(const std::string& model);
