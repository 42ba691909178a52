#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/gpu/RyGpuTypes.h"
#include "framework/graphics/RyTextureLookup.h"
#include "framework/graphics/RyMeshVertex.h"
#include "framework/math/Matrix.h"
#include "framework/math/Vector3.h"
#include "framework/math/Vector4.h"

class RyMesh;
class RyTexture;

// What the shader hub did before any GL context existed (checked once per test program).
struct NoContextReport {
    bool finished = false;
    bool anyShaderReady = true;
    bool anyStateCreated = true;
    bool blocksCreated = true;
    float projectionRow0 = 0.0f;
    uint64_t drawCalls = 1;
};

// Every render test runs with a real GL context (a hidden window, the device and the shader
// hub, created once per process) and starts from the hub's default constants and states.
class RenderTest : public ::testing::Test {
public:
    static const NoContextReport& WithoutContext();
    // Where the shaders take their pictures from (the dissolve noise): read from Data/ and
    // kept for the whole program, as the game's texture cache keeps them.
    static RyTextureLookup Textures();

protected:
    void SetUp() override;

    // Off-screen targets and inputs.
    static std::shared_ptr<RyTexture> MakeColorTarget(uint32_t width, uint32_t height,
                                                      RyFormat format = RyFormat::R32G32B32A32_FLOAT);
    static std::shared_ptr<RyTexture> MakeDepthTarget(uint32_t width, uint32_t height);
    // A float texture of one colour.
    static std::shared_ptr<RyTexture> MakeSolidTexture(uint32_t width, uint32_t height, const Vector4& rgba);
    static std::shared_ptr<RyTexture> MakeSolidTexture8(uint32_t width, uint32_t height, uint32_t rgba);

    // Binds colour (and depth) with a viewport of the colour target's size, and clears them.
    static void BindTarget(const std::shared_ptr<RyTexture>& color, const std::shared_ptr<RyTexture>& depth,
                           const Vector4& clear = Vector4(0.0f, 0.0f, 0.0f, 0.0f));
    // Texels as floats, top row first (RGBA8 divided by 255).
    static std::vector<Vector4> ReadColor(const RyTexture& texture);
    static Vector4 ReadPixel(const RyTexture& texture, uint32_t x, uint32_t y);

    // A two-triangle quad, clockwise as seen from the side its normal points to.
    // corners: bottom-left, top-left, top-right, bottom-right as seen from that side.
    static std::shared_ptr<RyMesh> MakeQuad(const Vector3 corners[4], const Vector3& normal,
                                            uint32_t color = 0xFFFFFFFFu);
    // A horizontal square of half size h at height y, facing up.
    static std::shared_ptr<RyMesh> MakeFloor(float h, float y, float cx = 0.0f, float cz = 0.0f);
    // A quad in the z = 0 plane covering x, y in [-1, 1], facing -Z.
    static std::shared_ptr<RyMesh> MakeScreenQuad(const Vector3& normal = Vector3(0.0f, 0.0f, -1.0f));

    // A closed box centred on the origin, each face clockwise seen from outside; normals per
    // face, or pointing out of the corners (as an outline needs to stay closed).
    static std::shared_ptr<RyMesh> MakeBox(const Vector3& half, uint32_t subsetMaterial = 0,
                                           bool smoothNormals = false);

    static void ExpectColorNear(const Vector4& actual, const Vector4& expected, float tolerance);
};
