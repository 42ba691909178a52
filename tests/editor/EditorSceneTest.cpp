/*
 * Runs the scene manager on a live graphics device to check how it drives the editor camera. The
 * camera is updated on every scene update whether or not it is the view in use; with editor camera
 * mode on, its matrices reach the shader's camera constants; and debug mode draws white spheres
 * around characters. The suite initialises the scene manager once, only when the device came up,
 * and each test starts from an empty scene. White is counted on the frame read back from the
 * device.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyShaderHub.h"
#include "game/core/GameObject.h"
#include "game/core/SceneManager.h"
#include "game/editor/EditorCamera.h"
#include "tests/support/KeyEvents.h"
#include "tests/support/LiveDevice.h"

namespace {

// The scene's frame on a live device, seen through the editor camera.
class EditorScene : public support::LiveDeviceTest {
public:
    static void SetUpTestSuite()
    {
        LiveDeviceTest::SetUpTestSuite();
        // Init needs the device, so it is skipped when LiveDevice reports an error.
        if (support::LiveDevice::Error().empty()) {
            SceneManager::GetInstance().Init();
        }
    }
    static void TearDownTestSuite()
    {
        // SceneManager is a singleton shared with other suites, so the scene is emptied and every
        // mode switched on here is switched back off.
        SceneManager& scene = SceneManager::GetInstance();
        scene.LoadScene("");
        scene.SetDebugMode(false);
        scene.SetEditorCameraMode(false);
        LiveDeviceTest::TearDownTestSuite();
    }

protected:
    void SetUp() override
    {
        LiveDeviceTest::SetUp();
        // Each test starts without objects left over from earlier tests.
        SceneManager::GetInstance().LoadScene("");
    }
    // Pushed input is cleared even when a test fails halfway through.
    void TearDown() override { support::ClearInput(); }

    // Pixels of the presented frame that are close to white.
    static int WhitePixels()
    {
        std::vector<uint8_t> rgba;
        // -1 when the frame cannot be read, which fails both the == 0 and the > 500 checks below.
        if (!RyGraphicsDevice::GetInstance().ReadBackBuffer(rgba)) {
            return -1;
        }
        int count = 0;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
            // Near white means R, G and B all above 200; alpha is not looked at.
            if (rgba[i] > 200 && rgba[i + 1] > 200 && rgba[i + 2] > 200) {
                ++count;
            }
        }
        return count;
    }
};

}  // namespace

TEST_F(EditorScene, TheSceneMovesTheEditorCameraEveryFrameAndDrawsThroughItWhenAsked)
{
    SceneManager& scene = SceneManager::GetInstance();
    const std::shared_ptr<EditorCamera>& camera = scene.GetEditorCamera();
    ASSERT_NE(camera, nullptr);
    const float before = camera->WorldMatrix().Translation().Length();

    // Updated even while the game camera is the one in use.
    scene.SetEditorCameraMode(false);
    // One 120 step moves the camera 1.2 closer to the pivot, even though the game camera is the
    // one in use.
    support::PushInput(120);
    scene.Update();
    support::ClearInput();
    EXPECT_NEAR(camera->WorldMatrix().Translation().Length(), before - 1.2f, 1e-4f);

    // The frame's update puts the view in, the draw goes through it.
    scene.SetEditorCameraMode(true);
    scene.Update();
    scene.Draw();
    // The update places the editor camera's view and the draw fills the constants from it; the
    // view matrix is the inverse of the camera's world matrix, and all values are compared
    // exactly.
    const cbCamera& constants = RyShaderHub::GetInstance().camera.Get();
    const Matrix world = camera->WorldMatrix();
    EXPECT_EQ(constants.g_CamPos.x, world.Translation().x);
    EXPECT_EQ(constants.g_CamPos.y, world.Translation().y);
    EXPECT_EQ(constants.g_CamPos.z, world.Translation().z);
    EXPECT_EQ(constants.g_mP, camera->GetProjMatrix());
    EXPECT_EQ(constants.g_mV, world.Inverted());

    // The way back: one notch towards the viewer again.
    support::PushInput(-120);
    scene.Update();
    scene.SetEditorCameraMode(false);
}

TEST_F(EditorScene, DebugModeDrawsTheSpheresOfCharactersSeenByTheEditorCamera)
{
    SceneManager& scene = SceneManager::GetInstance();
    auto character = std::make_shared<GameObject>();
    character->tag = Tag::Character;
    character->radius = 1.5f;  // around the pivot the editor camera looks at
    scene.AddObject(character);
    scene.SetEditorCameraMode(true);
    // The update places the editor camera's view before the draws below.
    scene.Update();
    RyGraphicsDevice& device = RyGraphicsDevice::GetInstance();

    scene.SetDebugMode(false);
    device.ClearFrame();
    scene.Draw();
    EXPECT_EQ(WhitePixels(), 0) << "an object without a model draws nothing";

    scene.SetDebugMode(true);
    device.ClearFrame();
    scene.Draw();
    const int withSphere = WhitePixels();
    EXPECT_GT(withSphere, 500) << "white circles around the character";

    // The same object retagged as a stage object loses its sphere; fewer than half the earlier
    // white pixels counts as gone.
    character->tag = Tag::StageObject;
    device.ClearFrame();
    scene.Draw();
    EXPECT_LT(WhitePixels(), withSphere / 2) << "only characters and element areas get one";

    // Modes are switched back off here as well as in the suite teardown.
    scene.SetDebugMode(false);
    scene.SetEditorCameraMode(false);
}
