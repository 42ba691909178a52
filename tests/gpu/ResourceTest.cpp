// Buffers, constant blocks, textures and render targets on a live device: upload limits,
// one upload per edited block, target views by format, mip chains, DDS and HDR files,
// failed loads, nested target scopes, and outputs never bound for reading.
//
// Index of this file:
// [SECTION] Buffers and constant blocks
// [SECTION] Textures
// [SECTION] Render targets
#include "GpuTestSupport.h"

#include <stb_image_write.h>

#include <cstdio>
#include <cstring>
#include <fstream>

#include "framework/gpu/RyGpuBufferObject.h"
#include "framework/gpu/RyGpuTextureObject.h"
#include "framework/gpu/RyGpuView.h"
#include "framework/graphics/RyRenderTargetScope.h"
#include "tests/support/DdsBuilder.h"

namespace {
// Every test file lands in the build directory with a shared prefix, e.g. TempPath("5x3.png")
// gives "<binary dir>/test_gpu_5x3.png"; each test removes its own files with std::remove.
std::string TempPath(const std::string& name)
{
    return std::string(CORVANE_BINARY_DIR) + "/test_gpu_" + name;
}

// 28 floats make 112 bytes, exactly 7 registers of 16 bytes, so the block passes the
// constant-buffer size rule; alignas(16) keeps the size a multiple of 16.
struct alignas(16) Block112 {
    float values[28];
};
}  // namespace

// Adds nothing to GpuTest; every test below runs against its live device and context.
class ResourceTest : public GpuTest {};

// [SECTION] Buffers and constant blocks
TEST_F(ResourceTest, ConstantBufferSizeMustBeWholeRegisters)
{
    RyGpuBuffer buffer;
    // 100 is 6 registers of 16 plus 4 bytes, so the size is refused; 112 on the next call is
    // exactly 7 registers and is accepted.
    EXPECT_FALSE(buffer.Create(RyBind::ConstantBuffer, 100, RyUsage::Dynamic));
    EXPECT_EQ(buffer.ByteSize(), 0u);
    EXPECT_FALSE(buffer.IsValid());
    EXPECT_TRUE(buffer.Create(RyBind::ConstantBuffer, 112, RyUsage::Dynamic));
    EXPECT_EQ(buffer.ByteSize(), 112u);
    EXPECT_EQ(buffer.Usage(), RyUsage::Dynamic);
    // The rule is for pure constant buffers only.
    EXPECT_TRUE(buffer.Create(RyBind::VertexBuffer, 100, RyUsage::Default));
    // Usage reports the latest successful Create, not the first one.
    EXPECT_EQ(buffer.Usage(), RyUsage::Default);
    // A failed re-creation leaves the wrapper empty, not holding the old buffer.
    EXPECT_FALSE(buffer.Create(RyBind::VertexBuffer, 0, RyUsage::Default));
    EXPECT_FALSE(buffer.IsValid());
    EXPECT_EQ(buffer.ByteSize(), 0u);
}

TEST_F(ResourceTest, UploadsCopyAtMostTheBufferAndAtMostTheCount)
{
    // The buffer starts as zeros, so any byte an upload did not touch reads back as a known 0.
    std::vector<uint8_t> zeros(32, 0), contents;
    std::vector<uint8_t> source(64);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = static_cast<uint8_t>(i + 1);

    for (RyUsage usage : {RyUsage::Default, RyUsage::Dynamic, RyUsage::Staging}) {
        // Failures are labelled with the usage as an integer, since the same checks run for all
        // three kinds.
        SCOPED_TRACE(static_cast<int>(usage));
        RyGpuBuffer buffer;
        ASSERT_TRUE(buffer.Create(RyBind::VertexBuffer, 32, usage, zeros.data()));

        // A source shorter than the buffer: only the count is read (ASan would catch more).
        std::vector<uint8_t> shortSource(source.begin(), source.begin() + 8);
        // source[i] is i + 1, so after this upload bytes 0 to 7 must read 1 to 8.
        buffer.Upload(shortSource.data(), 8);
        ASSERT_TRUE(buffer.Buffer()->ReadBack(contents));
        ASSERT_EQ(contents.size(), 32u);
        EXPECT_EQ(contents[0], 1);
        EXPECT_EQ(contents[7], 8);
        if (usage != RyUsage::Dynamic) {
            EXPECT_EQ(contents[8], 0);  // a discard leaves the rest undefined
        }

        // A count beyond the buffer is clamped to its size.
        buffer.Upload(source.data(), 64);
        ASSERT_TRUE(buffer.Buffer()->ReadBack(contents));
        ASSERT_EQ(contents.size(), 32u);
        // Byte 31 holding 32 shows that exactly the first 32 of the 64 source bytes were copied.
        EXPECT_EQ(contents[31], 32);
        // Two Upload calls give 2, so the initial data passed to Create is not counted as an
        // upload.
        EXPECT_EQ(buffer.Buffer()->UploadCount(), 2u);
    }
}

TEST_F(ResourceTest, EditingTwiceBeforeADrawUploadsOnce)
{
    RyConstantBlock<Block112> block;
    Block112 initial{};
    initial.values[0] = 1.0f;
    ASSERT_TRUE(block.Create(initial));
    auto buffer = block.Buffer().Buffer();
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer->ByteSize(), 112u);
    block.Commit();  // dirty since construction
    // The baseline is taken after the first commit, so only the uploads caused by the edits below
    // are counted.
    uint32_t before = buffer->UploadCount();

    block.Edit().values[0] = 2.0f;
    block.Edit().values[27] = 3.0f;
    // Get reads the CPU-side copy, which already holds the edit before any commit.
    EXPECT_EQ(block.Get().values[0], 2.0f);
    block.Commit();
    // The first Commit uploads and clears the dirty flag; this second one finds nothing to send,
    // so the count rises by exactly one.
    block.Commit();
    EXPECT_EQ(buffer->UploadCount(), before + 1);

    std::vector<uint8_t> contents;
    ASSERT_TRUE(buffer->ReadBack(contents));
    Block112 stored;
    // The read-back buffer is 112 bytes, the same as sizeof(Block112), so the whole block is
    // copied out.
    std::memcpy(&stored, contents.data(), sizeof(stored));
    EXPECT_EQ(stored.values[0], 2.0f);
    EXPECT_EQ(stored.values[27], 3.0f);

    block.Release();
    // After Release the block is dirty again and holds no valid buffer, so its CPU copy is not
    // mirrored anywhere.
    EXPECT_TRUE(block.IsDirty());
    EXPECT_FALSE(block.Buffer().IsValid());
}

// [SECTION] Textures
TEST_F(ResourceTest, DepthTargetsGetTheViewsOfTheFormatTable)
{
    // Each row pairs a typeless texture format with the format its depth view must take and the
    // format its shader view must take.
    struct Case {
        RyFormat texture, depthView, shaderView;
    } cases[] = {
        {RyFormat::R24G8_TYPELESS, RyFormat::D24_UNORM_S8_UINT, RyFormat::R24_UNORM_X8_TYPELESS},
        {RyFormat::R32_TYPELESS, RyFormat::D32_FLOAT, RyFormat::R32_FLOAT},
        {RyFormat::R16_TYPELESS, RyFormat::D16_UNORM, RyFormat::R16_UNORM},
    };
    for (const Case& c : cases) {
        RyTexture depth;
        ASSERT_TRUE(depth.CreateDepthTarget(32, 16, c.texture)) << int(c.texture);
        ASSERT_TRUE(depth.DSV());
        ASSERT_TRUE(depth.SRV());
        // A depth target gets depth and shader views, but no colour view.
        EXPECT_FALSE(depth.RTV());
        EXPECT_EQ(depth.DSV()->Format(), c.depthView);
        EXPECT_EQ(depth.SRV()->Format(), c.shaderView);
        EXPECT_EQ(depth.Width(), 32u);
        EXPECT_EQ(depth.Height(), 16u);

        // The depth view really is a depth buffer: a clear lands in the sampled texture.
        Context().ClearDepthStencilView(depth.DSV(), 0.75f, 0);
        std::vector<uint8_t> pixels;
        ASSERT_TRUE(depth.Resource()->ReadBack(pixels));
        // Reads the value at pixel (5, 5) of an image with rows 32 texels wide.
        EXPECT_NEAR(FloatAt(pixels, 32, 5, 5), 0.75f, 1e-4f);
    }

    // A colour format cannot be a depth target; the failed texture forgets its old size.
    RyTexture texture;
    // A valid depth target is made first, so the failure below must clear its 32x16 size and views
    // rather than simply never set them.
    ASSERT_TRUE(texture.CreateDepthTarget(32, 16, RyFormat::R32_TYPELESS));
    EXPECT_FALSE(texture.CreateDepthTarget(64, 64, RyFormat::R8G8B8A8_UNORM));
    EXPECT_FALSE(texture.SRV());
    EXPECT_FALSE(texture.RTV());
    EXPECT_FALSE(texture.DSV());
    EXPECT_EQ(texture.Width(), 0u);
    EXPECT_EQ(texture.Height(), 0u);
}

TEST_F(ResourceTest, ColorTargetsAndPlainTextures)
{
    RyTexture target;
    ASSERT_TRUE(target.CreateColorTarget(8, 4, RyFormat::R16G16B16A16_FLOAT));
    ASSERT_TRUE(target.RTV());
    ASSERT_TRUE(target.SRV());
    EXPECT_FALSE(target.DSV());
    // A non-typeless colour format is used unchanged by its shader view.
    EXPECT_EQ(target.SRV()->Format(), RyFormat::R16G16B16A16_FLOAT);

    const uint32_t texels[2] = {0xFF0000FFu, 0xFF00FF00u};  // red, green (red in the lowest byte)
    RyTexture plain;
    // A 2x1 texture with one level, filled from the two texels above.
    ASSERT_TRUE(plain.Create(2, 1, RyFormat::R8G8B8A8_UNORM, 1, texels));
    EXPECT_TRUE(plain.HasSRV());
    EXPECT_FALSE(plain.RTV());
    EXPECT_EQ(plain.Desc().mipLevels, 1u);
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(plain.Resource()->ReadBack(pixels));
    EXPECT_EQ(TexelAt(pixels, 2, 0, 0), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(TexelAt(pixels, 2, 1, 0), (Rgba8{0, 255, 0, 255}));

    // A zero width is refused, and the refusal clears the 2x1 size left by the previous Create.
    EXPECT_FALSE(plain.Create(0, 4, RyFormat::R8G8B8A8_UNORM));
    EXPECT_EQ(plain.Width(), 0u);

    // The device's white texture is read as a single texel, i.e. with a row width of 1.
    auto white = Device().WhiteTexture();
    ASSERT_TRUE(white && white->HasSRV());
    ASSERT_TRUE(white->Resource()->ReadBack(pixels));
    EXPECT_EQ(TexelAt(pixels, 1, 0, 0), (Rgba8{255, 255, 255, 255}));
}

TEST_F(ResourceTest, LoadBuildsAFullMipChainWithTheTopRowFirst)
{
    // 5x3: top row red, the rest blue.
    std::vector<uint8_t> image(5 * 3 * 4);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            // Pixels are four bytes, row after row: pixel (x, y) starts at (y * 5 + x) * 4, e.g.
            // (2, 1) at byte 28.
            uint8_t* p = &image[(y * 5 + x) * 4];
            p[0] = y == 0 ? 255 : 0;
            p[1] = 0;
            p[2] = y == 0 ? 0 : 255;
            p[3] = 255;
        }
    std::string path = TempPath("5x3.png");
    // The row stride is 5 * 4 = 20 bytes; stbi_write_png returns 0 on failure.
    ASSERT_NE(stbi_write_png(path.c_str(), 5, 3, 4, image.data(), 5 * 4), 0);

    RyTexture texture;
    ASSERT_TRUE(texture.Load(path));
    EXPECT_EQ(texture.Width(), 5u);
    EXPECT_EQ(texture.Height(), 3u);
    // Halving 5x3 with rounding down gives 5x3, then 2x1, then 1x1: three levels.
    EXPECT_EQ(texture.Desc().mipLevels, 3u);
    EXPECT_EQ(texture.FilePath(), path);
    EXPECT_TRUE(texture.HasSRV());
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(texture.Resource()->ReadBack(pixels, 0));
    // Red at row 0 and blue at row 2 show the file's top row is stored as row 0, not flipped.
    EXPECT_EQ(TexelAt(pixels, 5, 2, 0), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(TexelAt(pixels, 5, 2, 2), (Rgba8{0, 0, 255, 255}));
    ASSERT_TRUE(texture.Resource()->ReadBack(pixels, 2));
    EXPECT_EQ(pixels.size(), 4u);  // the 1x1 level exists and was filled
    // The blue channel of the 1x1 level is above zero because two of the three source rows are
    // blue.
    EXPECT_GT(pixels[2], 0);

    RyTexture single;
    // With these flags the texture gets a single level and also a colour view.
    ASSERT_TRUE(single.Load(path, true, false, false));
    EXPECT_EQ(single.Desc().mipLevels, 1u);
    EXPECT_TRUE(single.RTV());
    std::remove(path.c_str());
}

TEST_F(ResourceTest, DdsFilesKeepTheirCompressedFormatsAndLevels)
{
    using namespace ddsfixture;
    Header bc1;  // 8x4, two levels of its four: red blocks, then a blue one
    bc1.width = 8;
    bc1.mipCount = 2;
    Header bc4;
    bc4.fourCC = Code("ATI1");
    Header bc5;
    bc5.fourCC = Code("BC5U");
    Header bc7 = Dx10(98);
    Header bgra = Rgb(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    bgra.width = 2;
    bgra.height = 2;
    struct Case {
        const char* name;
        Bytes file;
        RyFormat format;
        uint32_t levels;
        Rgba8 top, last;  // decoded texels of level 0 and of the last level
    };
    // For BGRA, each pixel stored in the file as 3, 2, 1, 4 must read back as 1, 2, 3, 4 in the
    // RGBA format, and its 2x2 size gives two levels; BC1 keeps the two levels its header
    // declares.
    const Case cases[] = {
        {"BC1",
         File(bc1, Append(Repeat(Bc1(0xF800), 2), Bc1(0x001F))),
         RyFormat::BC1_UNORM,
         2,
         {255, 0, 0, 255},
         {0, 0, 255, 255}},
        {"BC4", File(bc4, Bc4(200)), RyFormat::BC4_UNORM, 1, {200, 0, 0, 255}, {200, 0, 0, 255}},
        {"BC5", File(bc5, Append(Bc4(200), Bc4(50))), RyFormat::BC5_UNORM, 1, {200, 50, 0, 255}, {200, 50, 0, 255}},
        {"BC7", File(bc7, Bc7(127, 64, 0, 100)), RyFormat::BC7_UNORM, 1, {254, 128, 0, 200}, {254, 128, 0, 200}},
        // One uncompressed level still gets a full chain, as a PNG does.
        {"BGRA", File(bgra, Repeat({3, 2, 1, 4}, 4)), RyFormat::R8G8B8A8_UNORM, 2, {1, 2, 3, 4}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = TempPath(std::string(c.name) + ".dds");
        {
            std::ofstream out(path, std::ios::binary);
            out.write(reinterpret_cast<const char*>(c.file.data()), static_cast<std::streamsize>(c.file.size()));
        }
        RyTexture texture;
        ASSERT_TRUE(texture.Load(path));
        EXPECT_EQ(texture.Desc().format, c.format);
        EXPECT_EQ(texture.Desc().mipLevels, c.levels);
        ASSERT_TRUE(texture.SRV());
        EXPECT_EQ(texture.SRV()->Format(), c.format);
        std::vector<uint8_t> pixels;
        ASSERT_TRUE(texture.Resource()->ReadBack(pixels, 0));
        EXPECT_EQ(TexelAt(pixels, texture.Width(), 0, 0), c.top);
        // The bottom-right texel matches the top-left one, so the whole of level 0 decoded to one
        // colour.
        EXPECT_EQ(TexelAt(pixels, texture.Width(), texture.Width() - 1, texture.Height() - 1), c.top);
        // The last level is levels - 1; reading it with a row width of 1 checks its first texel.
        ASSERT_TRUE(texture.Resource()->ReadBack(pixels, c.levels - 1));
        EXPECT_EQ(TexelAt(pixels, 1, 0, 0), c.last);
        std::remove(path.c_str());
    }
}

TEST_F(ResourceTest, HdrLoadsAsFloatsAndUnsupportedDdsIsRefusedAloud)
{
    // A 1x1 Radiance picture of (4, 2, 1): above what 8 bits could hold.
    const std::string hdrPath = TempPath("bright.hdr");
    {
        std::ofstream out(hdrPath, std::ios::binary);
        out << "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 1\n";
        out.write("\x80\x40\x20\x83", 4);
    }
    RyTexture hdr;
    ASSERT_TRUE(hdr.Load(hdrPath));
    // The picture is loaded as four 32-bit floats per texel rather than 8-bit channels.
    EXPECT_EQ(hdr.Desc().format, RyFormat::R32G32B32A32_FLOAT);
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(hdr.Resource()->ReadBack(pixels));
    // One texel times 4 channels times 4 bytes gives 16 bytes.
    ASSERT_EQ(pixels.size(), 16u);
    float rgba[4];
    std::memcpy(rgba, pixels.data(), sizeof(rgba));
    EXPECT_FLOAT_EQ(rgba[0], 4.0f);
    EXPECT_FLOAT_EQ(rgba[1], 2.0f);
    EXPECT_FLOAT_EQ(rgba[2], 1.0f);
    std::remove(hdrPath.c_str());

    using namespace ddsfixture;
    Header cube;
    cube.caps2 = 0xFE00;
    // The body holds six BC1 blocks.
    const Bytes file = File(cube, Repeat(Bc1(0), 6));
    const std::string cubePath = TempPath("sky.dds");
    {
        std::ofstream out(cubePath, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    }
    RyTexture refused;
    // Standard output is captured so the refusal's exact warning line, including the file path,
    // can be compared.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(refused.Load(cubePath));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "Warn: " + cubePath + ": DDS file refused: cube maps are not supported\n");
    // The refused load leaves no size and no shader view.
    EXPECT_EQ(refused.Width(), 0u);
    EXPECT_FALSE(refused.HasSRV());
    std::remove(cubePath.c_str());
}

TEST_F(ResourceTest, LoadFailuresLeaveTheTextureEmpty)
{
    std::string broken = TempPath("broken.png");
    {
        std::ofstream out(broken, std::ios::binary);
        out << "\x89PNG\r\n\x1a\n this is not an image";
    }
    // Three ways to fail: an empty path, a file that does not exist, and a file with a PNG
    // signature followed by text.
    for (const std::string& path : {std::string(), TempPath("missing.png"), broken}) {
        RyTexture texture;
        // The texture is made valid first, so each check shows that a failed Load clears earlier
        // state.
        ASSERT_TRUE(texture.Create(16, 16, RyFormat::R8G8B8A8_UNORM));
        EXPECT_FALSE(texture.Load(path)) << path;
        EXPECT_EQ(texture.Width(), 0u);
        EXPECT_EQ(texture.Height(), 0u);
        EXPECT_TRUE(texture.FilePath().empty());
        EXPECT_FALSE(texture.HasSRV());
    }
    std::remove(broken.c_str());
}

// [SECTION] Render targets
TEST_F(ResourceTest, NestedRenderTargetScopesRestoreTheirPairs)
{
    RyTexture outerColor, outerDepth, innerColor, innermostColor;
    // The pair bound here is what the outermost scope must bring back.
    BindTarget(outerColor, &outerDepth, 8);
    ASSERT_TRUE(innerColor.CreateColorTarget(8, 8, RyFormat::R8G8B8A8_UNORM));
    ASSERT_TRUE(innermostColor.CreateColorTarget(8, 8, RyFormat::R32_FLOAT));
    {
        // Each scope records the bound colour and depth pair when it is created and rebinds it
        // when it ends.
        RyRenderTargetScope outer;
        Context().SetRenderTargets(innerColor.RTV(), nullptr);
        {
            RyRenderTargetScope inner;
            Context().SetRenderTargets(innermostColor.RTV(), outerDepth.DSV());
        }
        // Ending the inner scope brings back the pair the outer scope had set, including its null
        // depth view.
        EXPECT_EQ(Context().GetRenderTarget(), innerColor.RTV());
        EXPECT_EQ(Context().GetDepthStencil(), nullptr);
    }
    EXPECT_EQ(Context().GetRenderTarget(), outerColor.RTV());
    EXPECT_EQ(Context().GetDepthStencil(), outerDepth.DSV());

    // The restored pair is really bound: a draw lands in the outer target.
    const float black[4] = {0, 0, 0, 1};
    Context().ClearRenderTargetView(outerColor.RTV(), black);
    // Depth is cleared to 1.0, so a triangle at depth 0.5 lies in front of it.
    Context().ClearDepthStencilView(outerDepth.DSV(), 1.0f, 0);
    Context().SetDepthStencilState(nullptr);
    UseFlatColor(0, 1, 0);
    // Corners (-1, -1), (-1, 3) and (3, -1) form one triangle large enough to cover the whole clip
    // square, so every pixel of the 8x8 target is drawn.
    DrawTriangles({-1, -1, 0.5f, -1, 3, 0.5f, 3, -1, 0.5f});
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(outerColor.Resource()->ReadBack(pixels));
    EXPECT_EQ(TexelAt(pixels, 8, 4, 4), (Rgba8{0, 255, 0, 255}));
}

TEST_F(ResourceTest, OutputTexturesAreNeverBoundForReading)
{
    RyTexture first, second;
    ASSERT_TRUE(first.CreateColorTarget(8, 8, RyFormat::R8G8B8A8_UNORM));
    ASSERT_TRUE(second.CreateColorTarget(8, 8, RyFormat::R8G8B8A8_UNORM));
    RyTexture depth;
    ASSERT_TRUE(depth.CreateDepthTarget(8, 8, RyFormat::R32_TYPELESS));

    Context().SetRenderTargets(second.RTV(), nullptr);
    Context().SetShaderResource(0, first.SRV());
    // The depth texture's shader view goes into slot 102, far from slot 0, so the clearing below
    // is shown for any slot.
    Context().SetShaderResource(102, depth.SRV());
    EXPECT_EQ(Context().GetShaderResource(0), first.SRV());
    // Rendering into a texture takes it out of its texture slot (ping-pong passes).
    Context().SetRenderTargets(first.RTV(), depth.DSV());
    // Binding first as the colour target and depth as the depth target takes both of their shader
    // views out of the slots that held them.
    EXPECT_EQ(Context().GetShaderResource(0), nullptr);
    EXPECT_EQ(Context().GetShaderResource(102), nullptr);
    // And it cannot be bound for reading while it is the target.
    Context().SetShaderResource(1, first.SRV());
    EXPECT_EQ(Context().GetShaderResource(1), nullptr);
    Context().SetShaderResource(1, second.SRV());
    // second is no longer a render target, so it can be bound for reading.
    EXPECT_EQ(Context().GetShaderResource(1), second.SRV());
    // Unbinding keeps the texture from staying bound into the next test.
    Context().SetShaderResource(1, nullptr);
}
