#version 450
// Keeps only what lies above 1.0: the part of the scene that blooms.

layout(binding = 0) uniform sampler2D g_inputTex;

layout(location = 0) in vec2 vUV;

layout(location = 0) out vec4 outColor;

// NaN-safe max(x, 0): a NaN texel must not survive into the blur.
float PositivePart(float x)
{
    return x > 0.0 ? x : 0.0;
}

void main()
{
    vec4 c = texture(g_inputTex, vUV);
    outColor = vec4(PositivePart(c.r - 1.0), PositivePart(c.g - 1.0), PositivePart(c.b - 1.0), c.a);
}
