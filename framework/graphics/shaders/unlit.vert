#version 450
// Unlit textured geometry: effects, trails, the sky sphere and debug lines.

layout(std140, row_major, binding = 0) uniform cbPerObject {
    mat4 g_mW;
    vec2 g_UVOffset;
    vec2 g_UVTiling;
    float g_AlphaTestThreshold;
};

layout(std140, row_major, binding = 7) uniform cbCamera {
    mat4 g_mV;
    mat4 g_mP;
    vec3 g_CamPos;
    int g_DistanceFogEnable;
    vec3 g_DistanceFogColor;
    float g_DistanceFogDensity;
};

// Effect vertices carry four float colours, mesh vertices four bytes; both arrive here as
// a vec4 at location 3.
layout(location = 0) in vec3 inPos;
layout(location = 1) in vec2 inUV;
layout(location = 3) in vec4 inColor;

layout(location = 0) out vec2 vUV;
layout(location = 1) out vec4 vColor;

void main()
{
    gl_Position = vec4(inPos, 1.0) * g_mW * g_mV * g_mP;
    vUV = inUV * g_UVTiling + g_UVOffset;
    vColor = inColor;
}
