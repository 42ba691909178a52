#version 450

layout(binding = 0) uniform sampler2D g_baseTex;

layout(location = 0) in vec2 vUV;
layout(location = 1) in vec4 vClipPos;

layout(location = 0) out vec4 outColor;

void main()
{
    // Cut-out texels (leaves, fences) cast no shadow.
    if (texture(g_baseTex, vUV).a < 0.1) discard;
    outColor = vec4(vClipPos.z / vClipPos.w, 0.0, 0.0, 1.0);
}
