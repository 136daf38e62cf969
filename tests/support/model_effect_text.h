/*
 * Supplies effect source as one string constant; it is inline, so all includers share a single
 * object.
 */
#pragma once
// A model effect as the project writes them: every kind of parameter, annotations, a
// structure array, a function and two techniques.

namespace testsupport {

inline constexpr const char* kModelEffectText = R"(
// A model effect as the project writes them.
#define LIGHTS 8
float4x4 matWorldViewProj : WORLDVIEWPROJECTION;
row_major float4x3 matPalette[26];
static const float kPi = 3.14159;
float fShininess : SPECULARPOWER <
    string UIName = "Shininess";
    string UIWidget = "Slider";
    float UIMin = 1.0;
    float UIMax = 128;
    float UIStep = 0.5f;
> = 16.0;
float4 colourTint = {1.0, 0.5, 0.25, 1.0};
float3 vOffset = float3(-1, 2.5, .5);
int iCount = 0x10;
bool bGlow = true;
string sMode = "add";
texture textureDiffuse < string ResourceName = "rock.png"; >;
textureCUBE textureEnvironment : ENVCUBEMAP;
sampler2D diffuseSampler = sampler_state { Texture = <textureDiffuse>; MinFilter = Linear; };
struct Light { int iType; float3 vPosition; float fRange; };
Light light[LIGHTS];

float4 Shade(float2 uv : TEXCOORD0) : COLOR0 {
    if (uv.x > 0.5) { return colourTint; }
    return tex2D(diffuseSampler, uv);
}

technique Standard < string Kind = "lit"; > {
    pass P0 < float Blend = 0.5; > { VertexShader = compile vs_2_0 Shade(); AlphaBlendEnable = true; }
    pass { PixelShader = compile ps_2_0 Shade(); }
}
technique Simple { pass Only { } }
)";

}  // namespace testsupport
