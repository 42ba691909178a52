#version 450
// Inverted-hull outline: the model pushed 0.03 units out along its object-space normals,
// drawn with front faces culled so only a rim around the silhouette shows.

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

// Three floats feed a vec4 with w = 1.
layout(location = 0) in vec4 inPos;
layout(location = 2) in vec3 inNormal;

void main()
{
    vec3 pushed = inPos.xyz + inNormal * 0.03;
    gl_Position = vec4(pushed, inPos.w) * g_mW * g_mV * g_mP;
}
