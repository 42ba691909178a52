#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyShaderHub.h"
#include "framework/graphics/RyTexture.h"
#include "game/core/GameObject.h"
#include "game/core/SceneManager.h"
#include "tests/support/LiveDevice.h"

namespace {

// The whole frame on a live device with every shader, from the game's own data folder.
class SceneDraw : public support::LiveDeviceTest {};

}  // namespace

TEST_F(SceneDraw, TheFrameIsDrawnOffScreenAndCopiedToTheBackBuffer)
{
    RyGraphicsDevice& device = RyGraphicsDevice::GetInstance();
    SceneManager& scene = SceneManager::GetInstance();
    scene.Init();
    EXPECT_EQ(scene.GetScenePath(), SceneManager::kTitleScenePath);
    scene.LoadScene("");
    scene.AddObject(std::make_shared<GameObject>());

    device.ClearFrame();  // blue
    scene.Update();
    scene.Draw();

    std::shared_ptr<RyGpuView> target;
    std::shared_ptr<RyGpuView> depth;
    device.Context().GetRenderTargets(target, depth);
    EXPECT_EQ(target, device.BackBuffer()->RTV()) << "the back buffer is bound again after the frame";
    EXPECT_EQ(depth, device.DepthBuffer()->DSV());

    std::vector<uint8_t> rgba;
    ASSERT_TRUE(device.ReadBackBuffer(rgba));
    const size_t centre = (360u * 1280u + 640u) * 4u;
    EXPECT_EQ(rgba[centre + 0], 0);
    EXPECT_EQ(rgba[centre + 1], 0);
    EXPECT_EQ(rgba[centre + 2], 0) << "the empty scene's black replaced the blue clear";
}
