#version 450
// One direction of a 31-tap Gaussian: xy = texture-coordinate offset, z = weight.

layout(std140, row_major, binding = 0) uniform cbBlur {
    vec4 g_offset[31];
};

layout(binding = 0) uniform sampler2D g_inputTex;

layout(location = 0) in vec2 vUV;

layout(location = 0) out vec4 outColor;

void main()
{
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 31; ++i) {
        sum += texture(g_inputTex, vUV + g_offset[i].xy).rgb * g_offset[i].z;
    }
    outColor = vec4(sum, 1.0);
}
