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

// At every quality: at low and medium an empty scene target is not read but cleared through
// to the back buffer, which must give the same black.
TEST_F(SceneDraw, TheFrameIsDrawnOffScreenAndCopiedToTheBackBuffer)
{
    RyGraphicsDevice& device = RyGraphicsDevice::GetInstance();
    SceneManager& scene = SceneManager::GetInstance();
    scene.Init();
    EXPECT_EQ(scene.GetScenePath(), SceneManager::kTitleScenePath);
    scene.LoadScene("");
    scene.AddObject(std::make_shared<GameObject>());

    for (RyRenderQuality quality : {RyRenderQuality::High, RyRenderQuality::Medium, RyRenderQuality::Low}) {
        SCOPED_TRACE(RyRenderQualityName(quality));
        scene.GetPasses().SetQuality(quality);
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
        for (size_t pixel : {360u * 1280u + 640u, 0u, 719u * 1280u + 1279u}) {
            EXPECT_EQ(rgba[pixel * 4 + 0], 0);
            EXPECT_EQ(rgba[pixel * 4 + 1], 0);
            EXPECT_EQ(rgba[pixel * 4 + 2], 0) << "the empty scene's black replaced the blue clear";
            EXPECT_EQ(rgba[pixel * 4 + 3], 255);
        }
    }
}

// The graphics quality is read at each frame: the first stage drawn at high, then at low (a
// smaller scene stretched over the screen, no bloom), then at high again, which gives the
// first picture back to the bit; nothing is reloaded in between.
TEST_F(SceneDraw, AQualityChangeShowsAtTheNextFrame)
{
    RyGraphicsDevice& device = RyGraphicsDevice::GetInstance();
    SceneManager& scene = SceneManager::GetInstance();
    scene.Init();
    scene.LoadScene("Data/Json/Scene/Stage1.json");
    for (int i = 0; i < 120; ++i)
        scene.Update();  // past the fade-in
    const size_t objects = scene.GetObjectList().size();
    ASSERT_GT(objects, 10u);
    auto frame = [&](RyRenderQuality quality) {
        scene.GetPasses().SetQuality(quality);
        device.ClearFrame();
        scene.Draw();
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(device.ReadBackBuffer(rgba));
        EXPECT_EQ(device.Context().GetViewport().width, 1280.0f);
        EXPECT_EQ(device.Context().GetViewport().height, 720.0f);
        return rgba;
    };
    const std::vector<uint8_t> high = frame(RyRenderQuality::High);
    const std::vector<uint8_t> low = frame(RyRenderQuality::Low);
    EXPECT_EQ(scene.GetPasses().ResolvedQuality(), RyRenderQuality::Low);
    const std::vector<uint8_t> medium = frame(RyRenderQuality::Medium);
    const std::vector<uint8_t> highAgain = frame(RyRenderQuality::High);
    ASSERT_EQ(high.size(), 1280u * 720u * 4u);
    ASSERT_EQ(low.size(), high.size());
    auto differing = [&](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        size_t count = 0;
        for (size_t i = 0; i < a.size(); i += 4)
            count += (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ? 1 : 0;
        return count;
    };
    EXPECT_GT(differing(high, low), 10000u);
    EXPECT_GT(differing(high, medium), 10000u);
    EXPECT_GT(differing(low, medium), 10000u);
    EXPECT_EQ(differing(high, highAgain), 0u);
    EXPECT_EQ(scene.GetObjectList().size(), objects);
}
