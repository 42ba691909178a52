#version 450
// One direction of a Gaussian as TAPS bilinear fetches: xy = texture-coordinate offset,
// z = weight. Each fetch but the last lands between two texel centres and weighs both.
// TAPS is a constant (a loop over a uniform count runs far slower under software
// rendering); the program is built once per tap count.
#ifndef TAPS
#define TAPS 16
#endif

layout(std140, row_major, binding = 0) uniform cbBlur {
    vec4 g_offset[16];
};

layout(binding = 0) uniform sampler2D g_inputTex;

layout(location = 0) in vec2 vUV;

layout(location = 0) out vec4 outColor;

void main()
{
    vec3 sum = vec3(0.0);
    for (int i = 0; i < TAPS; ++i) {
        sum += texture(g_inputTex, vUV + g_offset[i].xy).rgb * g_offset[i].z;
    }
    outColor = vec4(sum, 1.0);
}
