#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "SceneTestSupport.h"
#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyModel.h"
#include "framework/graphics/RyTexture.h"
#include "game/core/ResourceFactory.h"
#include "tests/support/LiveDevice.h"

namespace {

// Textures need a live device; this suite runs on a hidden window.
class TextureCache : public support::LiveDeviceTest {
public:
    static void SetUpTestSuite() { support::LiveDevice::Start(false); }
};

}  // namespace

TEST_F(TextureCache, TexturesAreSharedPerExactPathAndFailedLoadsRetried)
{
    ResourceFactory& factory = ResourceFactory::GetInstance();
    ScratchFolder folder;
    const std::string path = folder.File("Particle.png");
    EXPECT_FALSE(factory.GetTexture(path));

    WritePng(folder, "Particle.png");
    const std::shared_ptr<RyTexture> texture = factory.GetTexture(path);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 2u);
    EXPECT_EQ(factory.GetTexture(path), texture);

    const std::string doubled = path.substr(0, path.rfind('/')) + "//Particle.png";
    const std::shared_ptr<RyTexture> other = factory.GetTexture(doubled);
    ASSERT_TRUE(other);
    EXPECT_NE(other, texture);
}

TEST_F(TextureCache, ModelsTakeTheirTexturesFromTheSameCache)
{
    ResourceFactory& factory = ResourceFactory::GetInstance();
    ScratchFolder folder;
    WritePng(folder, "Skin.png");
    const std::shared_ptr<RyModel> model = factory.GetModel(WriteSquareModel(folder, "Skinned", 0.0f, "Skin.png"));
    ASSERT_TRUE(model);
    ASSERT_EQ(model->Materials().size(), 1u);
    const std::shared_ptr<RyTexture> used = model->Materials()[0].BaseColorTex;
    ASSERT_TRUE(used);

    // The model's texture came from the factory's cache: the file is gone now, so only that
    // cache can still hand it out, to the game and to the graphics code alike.
    std::remove(folder.File("Skin.png").c_str());
    EXPECT_EQ(factory.GetTexture(used->FilePath()), used);
    EXPECT_EQ(factory.TextureLookup()(used->FilePath()), used);
}
