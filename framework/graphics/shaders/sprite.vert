#version 450
// Screen sprites in pixels from the screen centre, y up.

layout(std140, row_major, binding = 0) uniform cbSprite {
    mat4 g_mTransform;
    vec4 g_color;
};

layout(std140, row_major, binding = 1) uniform cbProjection {
    mat4 g_mProj;
};

layout(location = 0) in vec3 inPos;
layout(location = 1) in vec2 inUV;

layout(location = 0) out vec2 vUV;

void main()
{
    gl_Position = vec4(inPos, 1.0) * g_mTransform * g_mProj;
    vUV = inUV;
}
