// The device: scratch-buffer choice, the overflow buffer, start-up failures, lifecycle.
#include "GpuTestSupport.h"

#include <SDL.h>

#include "framework/gpu/RyGpuBufferObject.h"
#include "framework/gpu/RyOffscreenWindow.h"
#include "framework/gpu/RySamplerState.h"
#include "framework/gpu/RyGpuTextureObject.h"
#include "framework/gpu/RyGpuView.h"

// Each row gives a request size and the scratch buffer index SelectScratchBuffer must return.
// Buffer i holds 80 << i bytes and is chosen only when it is strictly larger than the request. So
// 80 bytes skips buffer 0 (80) for buffer 1 (160), and 20479 still fits buffer 8 (20480). 40960
// equals the largest buffer (80 << 9), so it and anything above it give -1, meaning no fixed
// buffer fits.
TEST(ScratchBufferChoice, FirstBufferStrictlyLargerThanTheRequest)
{
    struct Case {
        uint64_t bytes;
        int index;
    } cases[] = {
        {0, 0}, {79, 0}, {80, 1}, {159, 1}, {160, 2}, {20479, 8}, {20480, 9}, {40959, 9}, {40960, -1}, {1u << 30, -1},
    };
    // The byte count is streamed so that a failure names its row.
    for (const Case& c : cases)
        EXPECT_EQ(RyGraphicsDevice::SelectScratchBuffer(c.bytes), c.index) << c.bytes;
}

// Every test gets an 8×8 colour target without depth, the white flat-colour program and the
// position layout, on top of the suite's shared device.
class DeviceTest : public GpuTest {
protected:
    void SetUp() override
    {
        GpuTest::SetUp();
        // An ASSERT inside GpuTest::SetUp only returns from that function, so the derived SetUp
        // must stop here itself rather than bind targets on a device that is not ready.
        ASSERT_FALSE(HasFatalFailure());
        BindTarget(color, nullptr, 8);
        UseFlatColor(1, 1, 1);
        Context().SetInputLayout(positionLayout);
    }
    // The byte vector is sized stride × count, clamped to zero for non-positive counts so that
    // assign never gets a huge wrapped size. The count itself reaches the device unchanged, so its
    // own handling of zero and negative counts is exercised.
    void DrawBytes(uint32_t stride, int count)
    {
        vertices.assign(static_cast<size_t>(stride) * (count > 0 ? count : 0), 0);
        Device().DrawVertexArray(RyTopology::TriangleList, count, vertices.data(), stride);
    }
    RyTexture color;
    std::vector<uint8_t> vertices;
};

TEST_F(DeviceTest, InitCreatesTheScratchBuffersAndFrameResources)
{
    for (int i = 0; i < RyGraphicsDevice::kScratchBufferCount; ++i) {
        // Buffer i is expected to be 80 << i bytes (80, 160, 320, ...), the sizes the selection
        // table above assumes.
        EXPECT_EQ(Device().ScratchBuffer(i).ByteSize(), 80u << i);
        EXPECT_EQ(Device().ScratchBuffer(i).Usage(), RyUsage::Dynamic);
    }
    // The overflow buffer starts empty; the next tests show it is only sized when a draw is too
    // big for every fixed buffer.
    EXPECT_EQ(Device().OverflowBuffer().ByteSize(), 0u);
    auto back = Device().BackBuffer();
    ASSERT_TRUE(back && back->RTV() && back->SRV());
    EXPECT_EQ(back->Width(), 1280u);
    EXPECT_EQ(back->Height(), 720u);
    auto depth = Device().DepthBuffer();
    ASSERT_TRUE(depth && depth->DSV() && depth->SRV());
    // The same depth buffer has two views: a depth-stencil view for testing and a shader view that
    // reads only its 24 depth bits.
    EXPECT_EQ(depth->DSV()->Format(), RyFormat::D24_UNORM_S8_UINT);
    EXPECT_EQ(depth->SRV()->Format(), RyFormat::R24_UNORM_X8_TYPELESS);
}

TEST_F(DeviceTest, VertexArraysUseTheScratchBufferForTheirSize)
{
    uint64_t drawsBefore = Context().DrawCallCount();
    DrawBytes(20, 4);  // 80 bytes → the 160-byte buffer
    // The scratch buffer is bound as the vertex buffer, and the caller's stride is passed through
    // with it.
    EXPECT_EQ(Context().GetVertexBuffer(), Device().ScratchBuffer(1).Buffer());
    EXPECT_EQ(Context().GetVertexStride(), 20u);
    // One DrawVertexArray call adds exactly one draw call.
    EXPECT_EQ(Context().DrawCallCount(), drawsBefore + 1);
    DrawBytes(4, 10239);  // 40956 bytes → the largest fixed buffer
    EXPECT_EQ(Context().GetVertexBuffer(), Device().ScratchBuffer(9).Buffer());
    // 40956 is still below 40960, so the overflow buffer stays untouched.
    EXPECT_EQ(Device().OverflowBuffer().ByteSize(), 0u);
}

TEST_F(DeviceTest, OverflowBufferGrowsAndNeverShrinks)
{
    // No fixed buffer is strictly larger than 40960, so the overflow buffer is created at exactly
    // the requested size.
    DrawBytes(20, 2048);  // exactly 40960 bytes
    EXPECT_EQ(Device().OverflowBuffer().ByteSize(), 40960u);
    EXPECT_EQ(Context().GetVertexBuffer(), Device().OverflowBuffer().Buffer());
    DrawBytes(20, 2500);  // 50000
    // The buffer grows to the exact new request, 50000, with no rounding.
    EXPECT_EQ(Device().OverflowBuffer().ByteSize(), 50000u);
    // The handle is kept to prove that the next, smaller draw reuses the same buffer instead of
    // reallocating it.
    auto grown = Device().OverflowBuffer().Buffer();
    DrawBytes(20, 2050);  // 41000: reused as it is
    EXPECT_EQ(Device().OverflowBuffer().ByteSize(), 50000u);
    EXPECT_EQ(Device().OverflowBuffer().Buffer(), grown);
    DrawBytes(20, 10);  // 200 bytes: back to the fixed buffers (320)
    EXPECT_EQ(Context().GetVertexBuffer(), Device().ScratchBuffer(2).Buffer());
    // Going back to the fixed buffers leaves the overflow buffer at its grown size.
    EXPECT_EQ(Device().OverflowBuffer().ByteSize(), 50000u);
}

// Every case must leave the draw count, the bound vertex buffer and the overflow size as they
// were, even though the topology is still recorded.
TEST_F(DeviceTest, EmptyNegativeAndOverflowingCountsDrawNothing)
{
    uint64_t drawsBefore = Context().DrawCallCount();
    auto vertexBuffer = Context().GetVertexBuffer();
    uint32_t overflowBefore = Device().OverflowBuffer().ByteSize();
    const float few[9] = {};
    struct Case {
        RyTopology topology;
        int count;
        uint32_t stride;
    } cases[] = {
        {RyTopology::LineList, 0, 12},
        {RyTopology::TriangleStrip, -1, 12},
        {RyTopology::LineList, -2147483647, 12},
        // 2^31-1 vertices of 4 KiB: the 64-bit size is far beyond any buffer; the three
        // floats behind the pointer must never be read.
        {RyTopology::TriangleStrip, 2147483647, 4096},
    };
    // The last case asks for 2147483647 × 4096 ≈ 8.8 × 10^12 bytes, so the size must be computed
    // in 64 bits and rejected before any copy from the 36-byte array.
    for (const Case& c : cases) {
        Device().DrawVertexArray(c.topology, c.count, few, c.stride);
        // The topology is set even when nothing is drawn.
        EXPECT_EQ(Context().GetTopology(), c.topology) << c.count;
    }
    EXPECT_EQ(Context().DrawCallCount(), drawsBefore);
    EXPECT_EQ(Context().GetVertexBuffer(), vertexBuffer);
    EXPECT_EQ(Device().OverflowBuffer().ByteSize(), overflowBefore);
}

TEST_F(DeviceTest, StateFactoriesKeepTheirSettingsAndRestore)
{
    auto depth = Device().CreateDepthStencilState(true, false);
    ASSERT_TRUE(depth);
    EXPECT_TRUE(depth->depthTest);
    EXPECT_FALSE(depth->depthWrite);
    // The arguments are cull, fill, depth clip and scissor, in the order the expectations below
    // read them back.
    auto raster = Device().CreateRasterizerState(RyCullMode::None, RyFillMode::Wireframe, false, true);
    ASSERT_TRUE(raster);
    EXPECT_EQ(raster->cull, RyCullMode::None);
    EXPECT_EQ(raster->fill, RyFillMode::Wireframe);
    EXPECT_FALSE(raster->depthClip);
    EXPECT_TRUE(raster->scissor);
    // The anisotropy level is stored only with anisotropic filtering; the same request with Linear
    // below reads back as 0.
    auto aniso = Device().CreateSamplerState(RySamplerFilter::Anisotropic, 4, RySamplerAddress::Wrap, false);
    ASSERT_TRUE(aniso);
    EXPECT_EQ(aniso->Desc().maxAnisotropy, 4);
    auto linear = Device().CreateSamplerState(RySamplerFilter::Linear, 8, RySamplerAddress::Clamp, false);
    ASSERT_TRUE(linear);
    EXPECT_EQ(linear->Desc().maxAnisotropy, 0);  // only anisotropic filtering uses it

    // Save, replace, restore — the way the sprite renderer and filters use sampler 0.
    auto saved = Context().GetSampler(0);
    ASSERT_TRUE(saved);  // the device's anisotropic wrap default
    EXPECT_EQ(saved->Desc().filter, RySamplerFilter::Anisotropic);
    Context().SetSampler(0, linear);
    EXPECT_EQ(Context().GetSampler(0), linear);
    Context().SetSampler(0, saved);
    EXPECT_EQ(Context().GetSampler(0), saved);

    // SamplerUnitsForSlot fills the array and returns how many units it wrote, so the array must
    // hold at least four entries. Slot 0 fills four units, the last being 3; slot 10 gives the
    // single unit 4; slot 1 gives none. Texture slot 102 also maps to unit 4, the pairing the
    // shadow test in RenderTest relies on; slot 3 gives -1, meaning no unit.
    int units[4];
    ASSERT_EQ(RyGpuContext::SamplerUnitsForSlot(0, units), 4);
    EXPECT_EQ(units[3], 3);
    ASSERT_EQ(RyGpuContext::SamplerUnitsForSlot(10, units), 1);
    EXPECT_EQ(units[0], 4);
    EXPECT_EQ(RyGpuContext::SamplerUnitsForSlot(1, units), 0);
    EXPECT_EQ(RyGpuContext::TextureUnitForSlot(101), 3);
    EXPECT_EQ(RyGpuContext::TextureUnitForSlot(102), 4);
    EXPECT_EQ(RyGpuContext::TextureUnitForSlot(3), -1);
}

// Start-up failures and repeated releases need their own window and device life.
TEST(DeviceLifecycle, InitFailuresReportTheirTextAndReleaseIsRepeatable)
{
    // The device is a process-wide singleton. The double Release makes this test start torn down
    // whatever ran before it, and shows that releasing an already released device does no harm.
    RyGraphicsDevice& device = RyGraphicsDevice::GetInstance();
    std::string error;
    device.Release();
    device.Release();
    // Without the video subsystem, Init fails at an earlier step with its own error text. The
    // check only runs when no earlier test has left video initialised.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        EXPECT_FALSE(device.Init(nullptr, 1280, 720, false, error));
        EXPECT_EQ(error, "ファクトリー作成失敗");
    }

    // Once the window exists, a null window gets Init as far as the swap-chain step, which fails
    // and leaves no ready device and no live context.
    RyOffscreenWindow window;
    ASSERT_TRUE(window.Create());
    EXPECT_FALSE(device.Init(nullptr, 1280, 720, false, error));
    EXPECT_EQ(error, "スワップチェイン作成失敗");
    EXPECT_FALSE(device.IsReady());
    EXPECT_FALSE(RyGpuContext::IsAlive());

    ASSERT_TRUE(device.Init(window.Window(), 1280, 720, false, error)) << error;
    // Both objects are created on the live device so that they can be used after it is released.
    RyTexture survivor;
    ASSERT_TRUE(survivor.Create(4, 4, RyFormat::R8G8B8A8_UNORM));
    RyGpuBuffer buffer;
    ASSERT_TRUE(buffer.Create(RyBind::VertexBuffer, 64, RyUsage::Dynamic));
    device.Release();
    device.Release();
    EXPECT_FALSE(RyGpuContext::IsAlive());
    EXPECT_EQ(device.DepthBuffer(), nullptr);
    // After release the depth buffer is gone, but the back-buffer object keeps its 1280-pixel
    // size, as the no-context test also expects.
    EXPECT_EQ(device.BackBuffer()->Width(), 1280u);

    // Objects that outlive the device stay inert: no GL call on a dead context.
    const uint8_t bytes[64] = {};
    // Upload on a buffer whose context has died must return without effect, and ReadBack must
    // report failure.
    buffer.Upload(bytes, 64);
    std::vector<uint8_t> pixels;
    EXPECT_FALSE(survivor.Resource()->ReadBack(pixels));
    survivor.Release();
    buffer.Release();

    // A new device on the same window starts clean.
    ASSERT_TRUE(device.Init(window.Window(), 1280, 720, false, error)) << error;
    device.ClearFrame();
    ASSERT_TRUE(device.ReadBackBuffer(pixels));
    // ClearFrame fills the back buffer with opaque blue, which the read-back of the re-created
    // device confirms at (5, 5).
    EXPECT_EQ(TexelAt(pixels, 1280, 5, 5), (Rgba8{0, 0, 255, 255}));
    device.Release();
}
