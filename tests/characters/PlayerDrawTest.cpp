#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CharacterTestSupport.h"
#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyShaderHub.h"
#include "framework/graphics/RyTexture.h"
#include "game/characters/Player.h"
#include "game/core/ResourceFactory.h"
#include "game/core/SceneManager.h"
#include "tests/support/LiveDevice.h"

namespace {

// The player's overlay drawn on a live device into the back buffer and read back.
class PlayerDraw : public support::LiveDeviceTest {
protected:
    void SetUp() override
    {
        LiveDeviceTest::SetUp();
        ResetScene();
    }
    void TearDown() override { ResetScene(); }

    // Clears the back buffer to blue, draws the overlay over it and reads it back.
    std::vector<uint8_t> DrawOverlay(Player& player)
    {
        RyGraphicsDevice& device = RyGraphicsDevice::GetInstance();
        device.ClearFrame();
        device.Context().SetRenderTargets(device.BackBuffer()->RTV(), device.DepthBuffer()->DSV());
        RySpriteRenderer& sprite = RyShaderHub::GetInstance().sprite;
        sprite.Begin(false, true);
        player.Draw2D();
        sprite.End();
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(device.ReadBackBuffer(rgba));
        return rgba;
    }

    static const uint8_t* Pixel(const std::vector<uint8_t>& rgba, int x, int y)
    {
        return rgba.data() + (static_cast<size_t>(y) * 1280 + static_cast<size_t>(x)) * 4;
    }

    static bool IsClearBlue(const uint8_t* p) { return p[0] == 0 && p[1] == 0 && p[2] == 255; }
};

}  // namespace

TEST_F(PlayerDraw, OverlayShowsGaugeReticleAndDamageFlash)
{
    auto player = std::make_shared<Player>();
    Json entry = Json::Parse(R"({"Prefab": "Data/Json/Prefab/Player.json"})");
    ResourceFactory::GetInstance().MergePrefab(entry);
    player->Deserialize(entry);
    ASSERT_TRUE(player->chargeGageBackTex && player->chargeGageTex && player->redTex && player->reticleTex);
    RyGpuContext& context = RyGraphicsDevice::GetInstance().Context();

    // Empty gauge, no hit: the gauge fill has no width, nothing red, the reticle at the centre.
    std::vector<uint8_t> empty = DrawOverlay(*player);
    ASSERT_EQ(empty.size(), 1280u * 720u * 4u);
    EXPECT_EQ(context.GetBlendState(), RyShaderHub::GetInstance().blendAlpha);
    EXPECT_TRUE(IsClearBlue(Pixel(empty, 20, 20)));
    EXPECT_TRUE(IsClearBlue(Pixel(empty, 300, 600)));
    // The gauge's back sits in the lower right (x 1040..1270, y 642..668 from the top).
    EXPECT_FALSE(IsClearBlue(Pixel(empty, 1045, 645)));

    // Full gauge: its fill (x 1055..1255, y 645..665) lights up over the back.
    player->absorbCount = 5;
    std::vector<uint8_t> full = DrawOverlay(*player);
    const uint8_t* before = Pixel(empty, 1150, 655);
    const uint8_t* after = Pixel(full, 1150, 655);
    EXPECT_GT(after[0] + after[1] + after[2], before[0] + before[1] + before[2]);
    // Outside the gauge nothing changed.
    EXPECT_EQ(std::vector<uint8_t>(Pixel(full, 20, 20), Pixel(full, 20, 20) + 4),
              std::vector<uint8_t>(Pixel(empty, 20, 20), Pixel(empty, 20, 20) + 4));

    // Three fifths: the fill is squeezed to end at 415 + 120 = 535 (screen x 1175).
    player->absorbCount = 3;
    std::vector<uint8_t> part = DrawOverlay(*player);
    const uint8_t* lit = Pixel(part, 1150, 655);
    EXPECT_GT(lit[0] + lit[1] + lit[2], before[0] + before[1] + before[2]);
    EXPECT_EQ(std::vector<uint8_t>(Pixel(part, 1230, 655), Pixel(part, 1230, 655) + 4),
              std::vector<uint8_t>(Pixel(empty, 1230, 655), Pixel(empty, 1230, 655) + 4));

    // A hit tints the whole screen while the flash lasts.
    player->absorbCount = 0;
    player->damageFlashCount = 3;
    std::vector<uint8_t> flash = DrawOverlay(*player);
    int changed = 0;
    for (const auto& point : {std::pair<int, int>{20, 20}, {1260, 20}, {20, 700}, {640, 100}}) {
        if (!IsClearBlue(Pixel(flash, point.first, point.second))) {
            ++changed;
        }
    }
    EXPECT_GE(changed, 3);

    // The reticle marks the screen centre.
    player->damageFlashCount = 0;
    std::vector<uint8_t> withReticle = DrawOverlay(*player);
    player->reticleTex.reset();
    std::vector<uint8_t> withoutReticle = DrawOverlay(*player);
    int differing = 0;
    for (int y = 328; y < 392; ++y) {
        for (int x = 608; x < 672; ++x) {
            if (Pixel(withReticle, x, y)[0] != Pixel(withoutReticle, x, y)[0] ||
                Pixel(withReticle, x, y)[1] != Pixel(withoutReticle, x, y)[1]) {
                ++differing;
            }
        }
    }
    EXPECT_GT(differing, 20);
}
