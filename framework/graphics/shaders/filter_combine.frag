#version 450
// The post-process's last step in one pass: the scene copied with the bloom's LEVELS blurred
// levels added on. The frame is an 8-bit target, so each step is rounded to 8 bits as the
// target would have rounded it had each been drawn on its own: the scene, then each level
// added with the sum held at 1.
#ifndef LEVELS
#define LEVELS 5
#endif

layout(binding = 0) uniform sampler2D g_sceneTex;
// Units 1 and 2 (t1, t2) and 5 to 7 (t103 to t105).
layout(binding = 1) uniform sampler2D g_level0;
layout(binding = 2) uniform sampler2D g_level1;
layout(binding = 5) uniform sampler2D g_level2;
layout(binding = 6) uniform sampler2D g_level3;
layout(binding = 7) uniform sampler2D g_level4;

layout(location = 0) in vec2 vUV;

layout(location = 0) out vec4 outColor;

vec3 Unorm8(vec3 c)
{
    return floor(clamp(c, 0.0, 1.0) * 255.0 + 0.5) / 255.0;
}

void main()
{
    vec4 scene = texture(g_sceneTex, vUV);
    vec3 sum = Unorm8(scene.rgb);
#if LEVELS > 0
    sum += Unorm8(texture(g_level0, vUV).rgb);
#endif
#if LEVELS > 1
    sum += Unorm8(texture(g_level1, vUV).rgb);
#endif
#if LEVELS > 2
    sum += Unorm8(texture(g_level2, vUV).rgb);
#endif
#if LEVELS > 3
    sum += Unorm8(texture(g_level3, vUV).rgb);
#endif
#if LEVELS > 4
    sum += Unorm8(texture(g_level4, vUV).rgb);
#endif
    outColor = vec4(min(sum, vec3(1.0)), scene.a);
}
