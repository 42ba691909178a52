#version 450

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

layout(location = 0) out vec4 outColor;

void main()
{
    outColor = vec4(color, 0.5);
}
