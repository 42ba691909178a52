#version 450

layout(std140, row_major, binding = 0) uniform cbSprite {
    mat4 g_mTransform;
    vec4 g_color;
};

layout(binding = 0) uniform sampler2D g_inputTex;

layout(location = 0) in vec2 vUV;

layout(location = 0) out vec4 outColor;

void main()
{
    vec4 c = texture(g_inputTex, vUV);
    // Nearly transparent texels are cut whatever the tint says.
    if (c.a < 0.1) discard;
    outColor = c * g_color;
}
