#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/gpu/RyGpuContext.h"
#include "framework/gpu/RyInputLayout.h"
#include "framework/gpu/RyShaderProgram.h"
#include "framework/graphics/RyConstantBlock.h"
#include "framework/graphics/RyGraphicsDevice.h"
#include "framework/graphics/RyTexture.h"
#include "tests/support/LiveDevice.h"

struct alignas(16) ColorBlock {
    float rgba[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};

// A live device on a hidden window for every test of the suite; released afterwards so
// that the next suite (or a test without a device) starts clean.
class GpuTest : public ::testing::Test {
public:
    static void SetUpTestSuite() { support::LiveDevice::Start(false); }
    static void TearDownTestSuite() { support::LiveDevice::Stop(); }

protected:
    void SetUp() override;

    RyGraphicsDevice& Device() { return RyGraphicsDevice::GetInstance(); }
    RyGpuContext& Context() { return Device().Context(); }

    // Position-only triangles (x, y, z per vertex) with a flat colour from block b0.
    void UseFlatColor(float r, float g, float b, float a = 1.0f);
    void DrawTriangles(const std::vector<float>& xyz);
    // A program from the shared position-only vertex shader and the given fragment source.
    std::shared_ptr<RyShaderProgram> MakeProgram(const std::string& fragmentSource);
    // Colour (and optionally depth) target of the size, bound with a covering viewport.
    void BindTarget(RyTexture& color, RyTexture* depth, uint32_t size);

    std::shared_ptr<RyShaderProgram> flatProgram;
    std::shared_ptr<RyInputLayout> positionLayout;
    RyConstantBlock<ColorBlock> colorBlock;
};

// RGBA8 texel of a tightly packed read-back, top row first.
struct Rgba8 {
    uint8_t r, g, b, a;
    bool operator==(const Rgba8& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
Rgba8 TexelAt(const std::vector<uint8_t>& pixels, uint32_t width, uint32_t x, uint32_t y);
float FloatAt(const std::vector<uint8_t>& pixels, uint32_t width, uint32_t x, uint32_t y);
std::ostream& operator<<(std::ostream& out, const Rgba8& c);
