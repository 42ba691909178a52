#version 450
// Lit model, main pass: red flash, dissolve, base colour with alpha test, 3x3 PCF shadow,
// metallic-roughness lighting (one directional light, up to 100 point lights), emissive, fog.
// SOFT_SHADOWS 0 builds the cheaper variant that makes one shadow-map compare instead of nine.
#ifndef SOFT_SHADOWS
#define SOFT_SHADOWS 1
#endif

layout(std140, row_major, binding = 0) uniform cbObject {
    mat4 g_mW;
    vec2 g_UVOffset;
    vec2 g_UVTiling;
    int g_LightEnable;
    int g_FogEnable;
    float g_AlphaTestThreshold;
    float g_dissolveThreshold;
    vec3 color;
    int DispRed;
};

struct MaterialData {
    vec4 BaseColor;
    vec3 Emissive;
    float Metallic;
    float Roughness;
};

layout(std140, row_major, binding = 1) uniform cbMaterial {
    MaterialData g_Material;
};

layout(std140, row_major, binding = 7) uniform cbCamera {
    mat4 g_mV;
    mat4 g_mP;
    vec3 g_CamPos;
    int g_DistanceFogEnable;
    vec3 g_DistanceFogColor;
    float g_DistanceFogDensity;
};

struct PointLight {
    vec3 Color;
    float Radius;
    vec3 Pos;
    float tmp;
};

layout(std140, row_major, binding = 8) uniform cbLight {
    vec3 g_AmbientLight;
    vec3 g_DL_Dir;
    vec3 g_DL_Color;
    mat4 g_DL_mLightVP;
    ivec4 g_PL_Cnt;
    PointLight g_PL[100];
};

// The lights of g_PL that reach this draw, in their order there (the others add nothing).
layout(std140, row_major, binding = 9) uniform cbDrawLights {
    ivec4 g_DrawPL_Cnt;
    PointLight g_DrawPL[100];
};

// Texture units: t0, t1, t2 as they are, t101 -> 3, t102 -> 4.
layout(binding = 0) uniform sampler2D g_baseTex;
layout(binding = 1) uniform sampler2D g_emissiveTex;
layout(binding = 2) uniform sampler2D g_mrTex;
layout(binding = 3) uniform sampler2D g_dissolveTex;
layout(binding = 4) uniform sampler2DShadow g_dirShadowMap;

layout(location = 0) in vec2 vUV;
layout(location = 1) in vec3 vNormal;
layout(location = 2) in vec4 vColor;
layout(location = 3) in vec3 vWorldPos;

layout(location = 0) out vec4 outColor;

// GLSL leaves min/max of NaN undefined; a NaN must end as 0 so that it cannot spread
// through the bloom blur.
float saturate(float x)
{
    return (x > 0.0) ? min(x, 1.0) : 0.0;
}

vec3 SafeNormalize(vec3 v)
{
    float lengthSquared = dot(v, v);
    return lengthSquared > 1e-30 ? v * inversesqrt(lengthSquared) : vec3(0.0);
}

float ShadowFactor(vec3 worldPos)
{
    vec4 lightClip = vec4(worldPos, 1.0) * g_DL_mLightVP;
    if (!(abs(lightClip.w) > 0.0)) return 1.0;
    vec3 L = lightClip.xyz / lightClip.w;
    if (!(abs(L.x) <= 1.0 && abs(L.y) <= 1.0 && L.z <= 1.0)) return 1.0;
    vec2 uv = vec2(L.x * 0.5 + 0.5, -L.y * 0.5 + 0.5);
    float reference = L.z - 0.002;
    float edge = abs(L.x);
#if SOFT_SHADOWS
    vec2 texel = 1.0 / vec2(textureSize(g_dirShadowMap, 0));
    float sum = 0.0;
    for (int j = -1; j <= 1; ++j) {
        for (int i = -1; i <= 1; ++i) {
            sum += textureLod(g_dirShadowMap, vec3(uv + vec2(float(i) * texel.x, float(j) * texel.y), reference), 0.0);
        }
    }
    return min(1.0, 0.11 * sum + 2.0 * edge * edge * edge);
#else
    return min(1.0, 0.99 * textureLod(g_dirShadowMap, vec3(uv, reference), 0.0) + 2.0 * edge * edge * edge);
#endif
}

void main()
{
    if (DispRed != 0) {
        outColor = vec4(1.0, 0.0, 0.0, 1.0);
        return;
    }

    float dissolve = texture(g_dissolveTex, vUV).r;
    if (dissolve < g_dissolveThreshold) discard;
    if (g_dissolveThreshold > 0.0 && dissolve < g_dissolveThreshold + 0.03) {
        outColor = vec4(color, 1.0);
        return;
    }

    vec4 base = texture(g_baseTex, vUV) * g_Material.BaseColor * vColor;
    if (g_AlphaTestThreshold >= base.a) discard;

    vec3 N = SafeNormalize(vNormal);
    vec3 toCam = g_CamPos - vWorldPos;
    float dist = length(toCam);

    float s = ShadowFactor(vWorldPos);

    vec3 rgb;
    if (g_LightEnable != 0) {
        vec3 V = dist > 0.0 ? toCam / dist : vec3(0.0);
        vec4 mr = texture(g_mrTex, vUV);
        float metallic = mr.b * g_Material.Metallic;
        float roughness = mr.g * g_Material.Roughness;
        vec3 diffuseColor = base.rgb * (1.0 - metallic);
        vec3 specularColor = 0.04 + (base.rgb - 0.04) * metallic;
        float power = exp2(11.0 * (1.0 - roughness));
        float norm = (power + 2.0) * 0.159155;

        float dirDiffuse = saturate(dot(-g_DL_Dir, N));
        vec3 diff = dirDiffuse * 0.31831 * g_DL_Color * diffuseColor * base.a;
        vec3 H = SafeNormalize(V - g_DL_Dir);
        vec3 highlight = pow(saturate(dot(N, H)), power) * norm * g_DL_Color * specularColor * base.a * s * 0.5;
        vec3 sum = diff * s + highlight;

        int count = clamp(g_DrawPL_Cnt.x, 0, 100);
        for (int i = 0; i < count; ++i) {
            vec3 Lv = g_DrawPL[i].Pos - vWorldPos;
            float d = length(Lv);
            if (d < g_DrawPL[i].Radius) {
                vec3 Ld = d > 0.0 ? Lv / d : vec3(0.0);
                float a = 1.0 - saturate(d / g_DrawPL[i].Radius);
                a = a * a;
                sum += saturate(dot(Ld, N)) * a * 0.31831 * g_DrawPL[i].Color * diffuseColor * base.a;
                vec3 Hp = SafeNormalize(V + Ld);
                sum += pow(saturate(dot(N, Hp)), power) * norm * a * g_DrawPL[i].Color * specularColor * base.a * 0.5;
            }
        }

        rgb = base.rgb * g_AmbientLight * base.a + sum + texture(g_emissiveTex, vUV).rgb * g_Material.Emissive;
    } else {
        rgb = base.rgb;
    }

    if (g_DistanceFogEnable != 0 && g_FogEnable != 0) {
        float f = min(1.0, exp(-dist * g_DistanceFogDensity));
        rgb = g_DistanceFogColor + (rgb - g_DistanceFogColor) * f;
    }

    outColor = vec4(rgb, base.a);
}
