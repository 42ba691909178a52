#version 450
// Depth of the directional light's view, for the shadow map.

layout(std140, row_major, binding = 0) uniform cbShadowObject {
    mat4 g_mW;
    mat4 g_mLightVP;
};

layout(location = 0) in vec3 inPos;
layout(location = 1) in vec2 inUV;

layout(location = 0) out vec2 vUV;
layout(location = 1) out vec4 vClipPos;

void main()
{
    vec4 clip = vec4(inPos, 1.0) * g_mW * g_mLightVP;
    gl_Position = clip;
    vClipPos = clip;
    vUV = inUV;
}
