// Without a window or GL context every creation fails cleanly and every draw is a no-op,
// so game objects and hit tests can be built in plain unit tests.
#include <gtest/gtest.h>

#include "framework/gpu/RyGpuContext.h"
#include "framework/gpu/RyInputLayout.h"
#include "framework/gpu/RyShaderProgram.h"
#include "framework/graphics/RyConstantBlock.h"
#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyRenderTargetScope.h"
#include "framework/graphics/RyTexture.h"

namespace {
struct alignas(16) SmallBlock {
    float value[4];
};
}  // namespace

// Releasing first makes the test independent of earlier suites; after it, no GL context exists.
TEST(NoContext, CreationsFailAndDrawsDoNothing)
{
    RyGraphicsDevice& device = RyGraphicsDevice::GetInstance();
    device.Release();
    ASSERT_FALSE(RyGpuContext::IsAlive());

    RyTexture texture;
    EXPECT_FALSE(texture.Create(4, 4, RyFormat::R8G8B8A8_UNORM));
    EXPECT_FALSE(texture.CreateColorTarget(4, 4, RyFormat::R8G8B8A8_UNORM));
    EXPECT_FALSE(texture.CreateDepthTarget(4, 4, RyFormat::R24G8_TYPELESS));
    // Even a load that would fail anyway must go through the no-context path without harm.
    EXPECT_FALSE(texture.Load(std::string(CORVANE_SOURCE_DIR) + "/does-not-exist.png"));
    // A failed creation leaves the texture at width 0 with no shader view.
    EXPECT_EQ(texture.Width(), 0u);
    EXPECT_FALSE(texture.HasSRV());

    RyGpuBuffer buffer;
    EXPECT_FALSE(buffer.Create(RyBind::VertexBuffer, 64, RyUsage::Dynamic));
    EXPECT_EQ(buffer.ByteSize(), 0u);
    const uint8_t bytes[64] = {};
    // Upload on a buffer that was never created only has to return.
    buffer.Upload(bytes, 64);

    RyConstantBlock<SmallBlock> block;
    EXPECT_FALSE(block.Create());
    // Edit and Commit still run on a block whose Create failed; the test only requires that they
    // return.
    block.Edit().value[0] = 1.0f;
    block.Commit();

    std::string log;
    // Both shaders are minimal and valid, so the failure can only come from the missing context.
    EXPECT_FALSE(RyShaderProgram::Create("#version 450 core\nvoid main(){}", "#version 450 core\nvoid main(){}", log));
    RyInputElement element{0, RyFormat::R32G32B32_FLOAT, 0};
    EXPECT_FALSE(RyInputLayout::Create(&element, 1));

    // Every state factory, and the white texture, returns null without a context.
    EXPECT_FALSE(device.CreateBlendState(RyBlendMode::Alpha));
    EXPECT_FALSE(device.CreateDepthStencilState(true, true));
    EXPECT_FALSE(device.CreateRasterizerState(RyCullMode::Back, RyFillMode::Solid, true, false));
    EXPECT_FALSE(device.CreateSamplerState(RySamplerFilter::Linear, 0, RySamplerAddress::Wrap, false));
    EXPECT_FALSE(device.WhiteTexture());
    EXPECT_FALSE(device.DepthBuffer());

    // Cameras read the back buffer's size before there is a device.
    ASSERT_TRUE(device.BackBuffer());
    EXPECT_EQ(device.BackBuffer()->Width(), 1280u);
    EXPECT_EQ(device.BackBuffer()->Height(), 720u);

    const float vertices[9] = {};
    device.DrawVertexArray(RyTopology::TriangleList, 3, vertices, 12);
    // The topology is still recorded, as it is with a live device.
    EXPECT_EQ(device.Context().GetTopology(), RyTopology::TriangleList);
    device.Context().Draw(3);
    device.Context().DrawIndexed(3);
    // Neither the vertex-array draw nor the direct or indexed draws add to the count.
    EXPECT_EQ(device.Context().DrawCallCount(), 0u);
    {
        // Building and destroying the scope around a target change must also work without a
        // context.
        RyRenderTargetScope scope;
        device.Context().SetRenderTargets(nullptr, nullptr);
    }
    device.ClearFrame();
    device.PresentBegin();
    device.PresentEnd();
    device.SetFullscreen(false);
    std::vector<uint8_t> pixels;
    // The read-back fails and leaves the vector empty.
    EXPECT_FALSE(device.ReadBackBuffer(pixels));
    EXPECT_TRUE(pixels.empty());
    device.Release();
    device.Release();
}
