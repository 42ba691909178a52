#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/math/Matrix.h"
#include "framework/math/Vector2.h"
#include "framework/math/Vector3.h"
#include "framework/math/Vector4.h"

// CPU mirrors of the shaders' uniform blocks (std140, row-major, matrices untransposed).
// Every offset is pinned here and checked against GL's own layout by the render tests;
// a member moved on one side only would silently feed the shaders garbage.

// Shared by every shader at binding 7.
struct alignas(16) cbCamera {
    Matrix g_mV;
    Matrix g_mP;
    Vector3 g_CamPos;
    int32_t g_DistanceFogEnable = 0;
    Vector3 g_DistanceFogColor{1.0f, 1.0f, 1.0f};
    float g_DistanceFogDensity = 0.001f;
};
static_assert(offsetof(cbCamera, g_mV) == 0, "cbCamera layout");
static_assert(offsetof(cbCamera, g_mP) == 64, "cbCamera layout");
static_assert(offsetof(cbCamera, g_CamPos) == 128, "cbCamera layout");
static_assert(offsetof(cbCamera, g_DistanceFogEnable) == 140, "cbCamera layout");
static_assert(offsetof(cbCamera, g_DistanceFogColor) == 144, "cbCamera layout");
static_assert(offsetof(cbCamera, g_DistanceFogDensity) == 156, "cbCamera layout");
static_assert(sizeof(cbCamera) == 160, "cbCamera layout");

// One entry of the point-light table.
struct RyPointLight {
    Vector3 Color;
    float Radius = 0.0f;
    Vector3 Pos;
    float tmp = 0.0f;
};
static_assert(offsetof(RyPointLight, Radius) == 12, "point light layout");
static_assert(offsetof(RyPointLight, Pos) == 16, "point light layout");
static_assert(offsetof(RyPointLight, tmp) == 28, "point light layout");
static_assert(sizeof(RyPointLight) == 32, "point light layout");

constexpr int kRyMaxPointLights = 100;

// Shared by every lit shader at binding 8.
struct alignas(16) cbLight {
    Vector3 g_AmbientLight{0.3f, 0.3f, 0.3f};
    float pad0 = 0.0f;
    Vector3 g_DL_Dir{0.0f, -1.0f, 0.0f};
    float pad1 = 0.0f;
    Vector3 g_DL_Color{1.0f, 1.0f, 1.0f};
    float pad2 = 0.0f;
    Matrix g_DL_mLightVP;
    int32_t g_PL_Cnt[4] = {0, 0, 0, 0};
    RyPointLight g_PL[kRyMaxPointLights];
};
static_assert(offsetof(cbLight, g_AmbientLight) == 0, "cbLight layout");
static_assert(offsetof(cbLight, g_DL_Dir) == 16, "cbLight layout");
static_assert(offsetof(cbLight, g_DL_Color) == 32, "cbLight layout");
static_assert(offsetof(cbLight, g_DL_mLightVP) == 48, "cbLight layout");
static_assert(offsetof(cbLight, g_PL_Cnt) == 112, "cbLight layout");
static_assert(offsetof(cbLight, g_PL) == 128, "cbLight layout");
static_assert(offsetof(cbLight, g_PL) + 99 * sizeof(RyPointLight) + offsetof(RyPointLight, tmp) == 3324,
              "cbLight layout");
static_assert(sizeof(cbLight) == 3328, "cbLight layout");

// Lit model shader, per draw, binding 9: the point lights of cbLight that reach the draw, in
// their order there.
struct alignas(16) cbDrawLights {
    int32_t g_DrawPL_Cnt[4] = {0, 0, 0, 0};
    RyPointLight g_DrawPL[kRyMaxPointLights];
};
static_assert(offsetof(cbDrawLights, g_DrawPL) == 16, "cbDrawLights layout");
static_assert(sizeof(cbDrawLights) == 3216, "cbDrawLights layout");

// Lit model shader, per object, binding 0.
struct alignas(16) cbObject {
    Matrix g_mW;
    Vector2 g_UVOffset{0.0f, 0.0f};
    Vector2 g_UVTiling{1.0f, 1.0f};
    int32_t g_LightEnable = 1;
    int32_t g_FogEnable = 1;
    float g_AlphaTestThreshold = 0.0f;
    float g_dissolveThreshold = 0.5f;
    Vector3 color;
    int32_t DispRed = 0;
};
static_assert(offsetof(cbObject, g_mW) == 0, "cbObject layout");
static_assert(offsetof(cbObject, g_UVOffset) == 64, "cbObject layout");
static_assert(offsetof(cbObject, g_UVTiling) == 72, "cbObject layout");
static_assert(offsetof(cbObject, g_LightEnable) == 80, "cbObject layout");
static_assert(offsetof(cbObject, g_FogEnable) == 84, "cbObject layout");
static_assert(offsetof(cbObject, g_AlphaTestThreshold) == 88, "cbObject layout");
static_assert(offsetof(cbObject, g_dissolveThreshold) == 92, "cbObject layout");
static_assert(offsetof(cbObject, color) == 96, "cbObject layout");
static_assert(offsetof(cbObject, DispRed) == 108, "cbObject layout");
static_assert(sizeof(cbObject) == 112, "cbObject layout");

// Lit model shader, per subset, binding 1 (the shader's g_Material).
struct alignas(16) cbMaterial {
    Vector4 BaseColor{1.0f, 1.0f, 1.0f, 1.0f};
    Vector3 Emissive;
    float Metallic = 0.0f;
    float Roughness = 1.0f;
    float pad[3] = {0.0f, 0.0f, 0.0f};
};
static_assert(offsetof(cbMaterial, BaseColor) == 0, "cbMaterial layout");
static_assert(offsetof(cbMaterial, Emissive) == 16, "cbMaterial layout");
static_assert(offsetof(cbMaterial, Metallic) == 28, "cbMaterial layout");
static_assert(offsetof(cbMaterial, Roughness) == 32, "cbMaterial layout");
static_assert(sizeof(cbMaterial) == 48, "cbMaterial layout");

// Shadow pass, binding 0.
struct alignas(16) cbShadowObject {
    Matrix g_mW;
    Matrix g_mLightVP;
};
static_assert(offsetof(cbShadowObject, g_mLightVP) == 64, "cbShadowObject layout");
static_assert(sizeof(cbShadowObject) == 128, "cbShadowObject layout");

// Unlit shader, binding 0.
struct alignas(16) cbPerObject {
    Matrix g_mW;
    Vector2 g_UVOffset{0.0f, 0.0f};
    Vector2 g_UVTiling{1.0f, 1.0f};
    float g_AlphaTestThreshold = 0.0f;
    float pad[3] = {0.0f, 0.0f, 0.0f};
};
static_assert(offsetof(cbPerObject, g_UVOffset) == 64, "cbPerObject layout");
static_assert(offsetof(cbPerObject, g_UVTiling) == 72, "cbPerObject layout");
static_assert(offsetof(cbPerObject, g_AlphaTestThreshold) == 80, "cbPerObject layout");
static_assert(sizeof(cbPerObject) == 96, "cbPerObject layout");

// Sprites, binding 0 and 1.
struct alignas(16) cbSprite {
    Matrix g_mTransform;
    Vector4 g_color{1.0f, 1.0f, 1.0f, 1.0f};
};
static_assert(offsetof(cbSprite, g_color) == 64, "cbSprite layout");
static_assert(sizeof(cbSprite) == 80, "cbSprite layout");

struct alignas(16) cbProjection {
    Matrix g_mProj;
};
static_assert(sizeof(cbProjection) == 64, "cbProjection layout");

// Screen filters, binding 0.
struct alignas(16) cbColor {
    Vector4 g_color{1.0f, 1.0f, 1.0f, 1.0f};
};
static_assert(sizeof(cbColor) == 16, "cbColor layout");

// Bilinear fetches of one blur direction at most: a 31-texel Gaussian.
constexpr int kRyBlurTaps = 16;

struct alignas(16) cbBlur {
    Vector4 g_offset[kRyBlurTaps];  // xy: texture-coordinate offset, z: weight
};
static_assert(sizeof(cbBlur) == 256, "cbBlur layout");
