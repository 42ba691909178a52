#version 450

layout(std140, row_major, binding = 0) uniform cbColor {
    vec4 g_color;
};

layout(binding = 0) uniform sampler2D g_inputTex;

layout(location = 0) in vec2 vUV;

layout(location = 0) out vec4 outColor;

void main()
{
    outColor = texture(g_inputTex, vUV) * g_color;
}
