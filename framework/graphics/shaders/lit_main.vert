#version 450
// Lit model, main pass. Row-major blocks and row vectors: "v * M" is the engine's p x M.

layout(std140, row_major, binding = 0) uniform cbObject {
    mat4 g_mW;
    vec2 g_UVOffset;
    vec2 g_UVTiling;
    int g_LightEnable;
    int g_FogEnable;
    float g_AlphaTestThreshold;
    float g_dissolveThreshold;
    vec3 color;
    int DispRed;
};

layout(std140, row_major, binding = 7) uniform cbCamera {
    mat4 g_mV;
    mat4 g_mP;
    vec3 g_CamPos;
    int g_DistanceFogEnable;
    vec3 g_DistanceFogColor;
    float g_DistanceFogDensity;
};

layout(location = 0) in vec3 inPos;
layout(location = 1) in vec2 inUV;
layout(location = 2) in vec3 inNormal;
layout(location = 3) in vec4 inColor;

layout(location = 0) out vec2 vUV;
layout(location = 1) out vec3 vNormal;
layout(location = 2) out vec4 vColor;
layout(location = 3) out vec3 vWorldPos;

// Files without normals give zero vectors; normalize() of those would be NaN.
vec3 SafeNormalize(vec3 v)
{
    float lengthSquared = dot(v, v);
    return lengthSquared > 1e-30 ? v * inversesqrt(lengthSquared) : vec3(0.0);
}

void main()
{
    vec4 world = vec4(inPos, 1.0) * g_mW;
    gl_Position = world * g_mV * g_mP;
    vUV = inUV * g_UVTiling + g_UVOffset;
    vNormal = SafeNormalize(inNormal * mat3(g_mW));
    vColor = inColor;
    vWorldPos = world.xyz;
}
