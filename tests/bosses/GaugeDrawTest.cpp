#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyShaderHub.h"
#include "framework/graphics/RyTexture.h"
#include "game/bosses/BaseBoss.h"
#include "game/core/SceneManager.h"
#include "tests/support/LiveDevice.h"

namespace {

// The boss's gauge drawn by the sprite renderer on a live device, read back from the screen.
class GaugeDraw : public support::LiveDeviceTest {
protected:
    // A plain white picture of the given size.
    static std::shared_ptr<RyTexture> WhiteTexture(uint32_t width, uint32_t height)
    {
        const std::vector<uint8_t> pixels(width * height * 4, 255);
        auto texture = std::make_shared<RyTexture>();
        EXPECT_TRUE(texture->Create(width, height, RyFormat::R8G8B8A8_UNORM, 1, pixels.data()));
        return texture;
    }

    // Draws the boss's gauge over a blue screen; the pixels, top row first.
    static std::vector<uint8_t> DrawGauge(BaseBoss& boss)
    {
        RyGraphicsDevice& device = RyGraphicsDevice::GetInstance();
        device.ClearFrame();
        RySpriteRenderer& sprite = RyShaderHub::GetInstance().sprite;
        sprite.Begin(false, true);
        boss.Draw2D();
        sprite.End();
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(device.ReadBackBuffer(rgba));
        return rgba;
    }

    static bool IsBar(const std::vector<uint8_t>& rgba, int x, int y)
    {
        const size_t i = (static_cast<size_t>(y) * 1280u + static_cast<size_t>(x)) * 4u;
        // White times (0.3, 1.0, 0.3).
        return rgba[i + 1] > 240 && rgba[i] > 60 && rgba[i] < 95 && rgba[i + 2] > 60 && rgba[i + 2] < 95;
    }

    // The bar's rows and its left and right ends; false when no bar pixel is on screen.
    static bool FindBar(const std::vector<uint8_t>& rgba, int& top, int& bottom, int& left, int& right)
    {
        top = 720;
        bottom = -1;
        left = 1280;
        right = -1;
        for (int y = 0; y < 720; ++y) {
            for (int x = 0; x < 1280; ++x) {
                if (IsBar(rgba, x, y)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        return bottom >= 0;
    }
};

TEST_F(GaugeDraw, TheBarShrinksFromItsRightEndAsHitPointsGo)
{
    BaseBoss boss;
    boss.Deserialize(Json(nlohmann::json{{"HP", 10}}));
    boss.isActive = true;
    boss.hpGageTex = WhiteTexture(520, 20);

    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    // Full: 520 pixels from x = -260, 20 high, 310 to 330 above the centre of the screen.
    ASSERT_TRUE(FindBar(DrawGauge(boss), top, bottom, left, right));
    EXPECT_EQ(640 - 260, left);
    EXPECT_EQ(640 - 260 + 520 - 1, right);
    EXPECT_EQ(360 - 330, top);
    EXPECT_EQ(360 - 310 - 1, bottom);

    boss.Damage(1);
    ASSERT_TRUE(FindBar(DrawGauge(boss), top, bottom, left, right));
    EXPECT_EQ(640 - 260, left);
    EXPECT_EQ(640 - 260 + 468 - 1, right);

    while (boss.hp > 0) {
        boss.Damage(1);
    }
    EXPECT_FALSE(FindBar(DrawGauge(boss), top, bottom, left, right));

    // Nothing at all while the boss sleeps.
    BaseBoss asleep;
    asleep.Deserialize(Json(nlohmann::json{{"HP", 10}, {"IsActive", false}}));
    asleep.hpGageTex = boss.hpGageTex;
    asleep.hpGageBackTex = WhiteTexture(560, 40);
    const std::vector<uint8_t> rgba = DrawGauge(asleep);
    const size_t centreOfFrame = (static_cast<size_t>(360 - 320) * 1280u + 640u) * 4u;
    EXPECT_EQ(0, rgba[centreOfFrame + 0]);
    EXPECT_EQ(255, rgba[centreOfFrame + 2]);
}

}  // namespace
