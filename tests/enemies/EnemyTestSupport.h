#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/math/Vector3.h"
#include "game/core/GameObject.h"
#include "game/core/SceneManager.h"
#include "tests/support/FloorModel.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SceneTest.h"

using support::ScratchFolder;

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
class EnemyFixture : public support::SceneTest {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Loads {"GameObjects": [entries]} as a scene file, as the game loads a stage.
    void LoadScene(const std::string& entries);

    // How often the sound file was played since the test began.
    int Played(const std::string& path) const;

    // The only object of the class in the scene (fails the test otherwise).
    template <class T>
    static std::shared_ptr<T> The()
    {
        const std::vector<std::shared_ptr<T>> found = ObjectsOf<T>();
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? nullptr : found.front();
    }
    static std::shared_ptr<GameObject> PlayerStandIn();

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
