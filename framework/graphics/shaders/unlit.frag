#version 450

layout(std140, row_major, binding = 0) uniform cbPerObject {
    mat4 g_mW;
    vec2 g_UVOffset;
    vec2 g_UVTiling;
    float g_AlphaTestThreshold;
};

layout(binding = 0) uniform sampler2D g_tex;

layout(location = 0) in vec2 vUV;
layout(location = 1) in vec4 vColor;

layout(location = 0) out vec4 outColor;

void main()
{
    vec4 c = texture(g_tex, vUV) * vColor;
    // With the default threshold 0, fully transparent texels leave no pixel (and no depth).
    if (g_AlphaTestThreshold >= c.a) discard;
    outColor = c;
}
