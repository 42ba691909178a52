/*
 * Renders real frames on a live graphics device and samples single pixels of the read-back buffer.
 * It checks that bullets, ground markers and sword trails appear where placed and that alpha
 * blending is restored after they draw. The scene manager is initialised once for the suite, and
 * only when the live device reported no error. Every test begins and ends with an empty scene.
 * Brightness clears the frame, draws without updating and reads one pixel, so each call shows the
 * scene exactly as the test left it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyShaderHub.h"
#include "game/bullets/Bullet.h"
#include "game/bullets/SwordBullet.h"
#include "game/core/ResourceFactory.h"
#include "game/core/SceneManager.h"
#include "game/effects/AnimationEffect.h"
#include "game/effects/GroundEffect.h"
#include "tests/support/LiveDevice.h"

namespace {

// Whole frames on a live device, seen through the default camera: at (0, 0, -5), looking
// along +Z, 60 degrees of vertical view.
class EffectDraw : public support::LiveDeviceTest {
public:
    static void SetUpTestSuite()
    {
        LiveDeviceTest::SetUpTestSuite();
        if (support::LiveDevice::Error().empty()) {
            SceneManager::GetInstance().Init();
        }
    }

protected:
    void SetUp() override
    {
        LiveDeviceTest::SetUp();
        SceneManager::GetInstance().LoadScene("");
    }
    void TearDown() override { SceneManager::GetInstance().LoadScene(""); }

    // Draws one frame (no update) and returns the brightest channel at pixel (x, y).
    static int Brightness(int x, int y)
    {
        RyGraphicsDevice& device = RyGraphicsDevice::GetInstance();
        device.ClearFrame();
        SceneManager::GetInstance().Draw();
        std::vector<uint8_t> rgba;
        if (!device.ReadBackBuffer(rgba)) {
            ADD_FAILURE() << "no read-back";
            return -1;
        }
        // Rows are read as 1280 pixels of 4 bytes each, so pixel (640, 360) starts at byte (360 ×
        // 1280 + 640) × 4 = 1,845,760.
        const size_t at = (static_cast<size_t>(y) * 1280u + static_cast<size_t>(x)) * 4u;
        // Alpha is ignored, and the largest of red, green and blue stands for brightness.
        return std::max({rgba[at], rgba[at + 1], rgba[at + 2]});
    }
};

}  // namespace

TEST_F(EffectDraw, ABulletGlowsWhereItIs)
{
    EXPECT_LT(Brightness(640, 360), 10) << "an empty scene is black";

    auto bullet = std::make_shared<Bullet>();
    bullet->Deserialize(ResourceFactory::GetInstance().GetJson(Bullet::JsonPath(Element::Light)));
    ASSERT_TRUE(bullet->effect);
    ASSERT_TRUE(bullet->effect->quad.texture) << "Data/Texture/Bullet/BulletLight.png";
    bullet->SetMatrix(Matrix::Translation(0, 0, 0));
    SceneManager::GetInstance().AddObject(bullet);
    // The effect is placed by hand because Brightness draws without an update that would move it
    // onto the bullet.
    bullet->effect->SetMatrix(bullet->worldMatrix);

    EXPECT_GT(Brightness(640, 360), 100) << "the sprite at the centre of the screen";
    EXPECT_LT(Brightness(640, 60), 10) << "and only there";
    EXPECT_EQ(RyGraphicsDevice::GetInstance().Context().GetBlendState(), RyShaderHub::GetInstance().blendAlpha)
        << "alpha blending is back after the additive sprite";
}

TEST_F(EffectDraw, AGroundMarkerLiesFlat)
{
    auto marker = std::make_shared<GroundEffect>();
    marker->SetMatrix(Matrix::RotationZ(1.0f) * Matrix::Translation(0, -1.5f, 2));  // its rotation is ignored
    marker->Setup(Element::Light);
    marker->quad.texture = nullptr;  // the white texture: the square's whole shape shows
    SceneManager::GetInstance().AddObject(marker);

    // (0, -1.5, 2) is 7 in front of the camera and 0.37 of the half-height below the centre.
    EXPECT_GT(Brightness(640, 493), 100);
    // The square lies flat below the camera, so a point 60 pixels above centre must stay dark.
    EXPECT_LT(Brightness(640, 300), 10) << "nothing above the horizon of the flat square";
}

TEST_F(EffectDraw, ASwordDrawsItsTrailAndNoSprite)
{
    auto sword = std::make_shared<SwordBullet>();
    sword->Deserialize(Json::Parse(R"({"Element": 0, "LifeSpan": 100})"));
    for (float x : {-2.0f, 0.0f, 2.0f}) {
        // Three points from x -2 to 2 lay a horizontal strip through the centre of the screen.
        sword->trail.PushPoint(Matrix::Translation(x, 0, 0));
    }
    SceneManager::GetInstance().AddObject(sword);
    EXPECT_GT(Brightness(640, 360), 100) << "the strip through the trail";
    EXPECT_LT(Brightness(640, 330), 10) << "0.2 wide: nothing 30 pixels above it";
    EXPECT_EQ(RyGraphicsDevice::GetInstance().Context().GetBlendState(), RyShaderHub::GetInstance().blendAlpha);
}
