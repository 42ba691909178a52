/*
 * Shared fixture code for the GPU tests. SetUp checks the suite's live device, then builds the
 * flat-colour program, a one-attribute position layout and the colour constant block. Tests bind
 * an offscreen target with BindTarget, choose a colour and program with UseFlatColor, and submit
 * positions with DrawTriangles. They then decode read-backs with TexelAt and FloatAt. UseFlatColor
 * depends on SetUp having run, since it binds flatProgram and colorBlock.
 */
#include "GpuTestSupport.h"

#include <cstring>
#include <ostream>

namespace {
// Location 0 matches the position element built in SetUp; with w = 1, the xyz values are used
// directly as NDC.
const char* kPositionVertexShader = R"(#version 450 core
layout(location = 0) in vec3 inPos;
void main() { gl_Position = vec4(inPos, 1.0); }
)";

// Binding 0 is where UseFlatColor binds colorBlock; ColorBlock's 16-byte alignment matches the
// std140 vec4.
const char* kFlatFragmentShader = R"(#version 450 core
layout(std140, binding = 0) uniform cbColor { vec4 g_color; };
layout(location = 0) out vec4 outColor;
void main() { outColor = g_color; }
)";
}  // namespace

void GpuTest::SetUp()
{
    ASSERT_TRUE(Device().IsReady()) << support::LiveDevice::Error();
    flatProgram = MakeProgram(kFlatFragmentShader);
    ASSERT_TRUE(flatProgram);
    RyInputElement position{0, RyFormat::R32G32B32_FLOAT, 0};
    positionLayout = RyInputLayout::Create(&position, 1);
    ASSERT_TRUE(positionLayout);
    ASSERT_TRUE(colorBlock.Create());
}

std::shared_ptr<RyShaderProgram> GpuTest::MakeProgram(const std::string& fragmentSource)
{
    std::string log;
    auto program = RyShaderProgram::Create(kPositionVertexShader, fragmentSource, log);
    // EXPECT rather than ASSERT because this function returns a value; callers assert on the
    // returned pointer.
    EXPECT_TRUE(program) << log;
    return program;
}

void GpuTest::UseFlatColor(float r, float g, float b, float a)
{
    ColorBlock& block = colorBlock.Edit();
    block.rgba[0] = r;
    block.rgba[1] = g;
    block.rgba[2] = b;
    block.rgba[3] = a;
    // The colour is written through Edit and committed before the buffer is bound to slot 0, where
    // cbColor reads it.
    colorBlock.Commit();
    Context().SetProgram(flatProgram);
    Context().SetConstantBuffer(0, colorBlock.Buffer().Buffer());
}

void GpuTest::DrawTriangles(const std::vector<float>& xyz)
{
    Context().SetInputLayout(positionLayout);
    // The vertex count is the number of floats / 3 with a 12-byte stride, so one or two trailing
    // floats are ignored.
    Device().DrawVertexArray(RyTopology::TriangleList, static_cast<int>(xyz.size() / 3), xyz.data(), 3 * sizeof(float));
}

void GpuTest::BindTarget(RyTexture& color, RyTexture* depth, uint32_t size)
{
    // An R8G8B8A8 target gives read-backs of 4 bytes per texel, the layout TexelAt expects.
    ASSERT_TRUE(color.CreateColorTarget(size, size, RyFormat::R8G8B8A8_UNORM));
    if (depth) {
        ASSERT_TRUE(depth->CreateDepthTarget(size, size, RyFormat::R24G8_TYPELESS));
    }
    Context().SetRenderTargets(color.RTV(), depth ? depth->DSV() : nullptr);
    RyViewport viewport;
    viewport.width = viewport.height = static_cast<float>(size);
    Context().SetViewport(viewport);
}

Rgba8 TexelAt(const std::vector<uint8_t>& pixels, uint32_t width, uint32_t x, uint32_t y)
{
    // Texels are row-major, 4 bytes each: width 64 at (32, 31) gives (31 × 64 + 32) × 4 = 8064.
    // The size_t cast avoids 32-bit overflow, and at() throws on an out-of-range read.
    size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return Rgba8{pixels.at(i), pixels.at(i + 1), pixels.at(i + 2), pixels.at(i + 3)};
}

float FloatAt(const std::vector<uint8_t>& pixels, uint32_t width, uint32_t x, uint32_t y)
{
    size_t i = (static_cast<size_t>(y) * width + x) * 4;
    float value = 0.0f;
    // memcpy reads the 4 bytes as a float without an aliasing cast.
    std::memcpy(&value, &pixels.at(i), sizeof(float));
    return value;
}

std::ostream& operator<<(std::ostream& out, const Rgba8& c)
{
    // Casting to int makes the uint8_t channels print as numbers instead of characters.
    return out << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
