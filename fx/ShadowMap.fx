// Shadow mapping for one spot light: "RenderShadow" writes the depth seen from the light
// into the shadow map; "RenderScene" lights the scene and darkens what the map hides.
float4x4 matWorldView;
float4x4 matProj;
float4x4 matViewToLightProj;
float4 g_vMaterial = {1.0, 1.0, 1.0, 1.0};
float4 g_vLightDiffuse = {1.0, 1.0, 1.0, 1.0};
float g_fCosTheta;
float3 g_vLightPos;
float3 g_vLightDir;

texture textureShadow;
sampler2D shadowSampler = sampler_state {
    Texture = <textureShadow>;
    MinFilter = Point;
    MagFilter = Point;
    AddressU = Clamp;
    AddressV = Clamp;
};

struct ShadowOut {
    float4 position : POSITION;
    float2 depth : TEXCOORD0;
};

ShadowOut ShadowVS(float4 position : POSITION) {
    ShadowOut output;
    output.position = mul(mul(position, matWorldView), matProj);
    output.depth = output.position.zw;
    return output;
}

float4 ShadowPS(float2 depth : TEXCOORD0) : COLOR0 {
    return depth.x / depth.y;
}

struct SceneOut {
    float4 position : POSITION;
    float4 viewPosition : TEXCOORD0;
};

SceneOut SceneVS(float4 position : POSITION) {
    SceneOut output;
    output.viewPosition = mul(position, matWorldView);
    output.position = mul(output.viewPosition, matProj);
    return output;
}

float4 ScenePS(float4 viewPosition : TEXCOORD0) : COLOR0 {
    float4 lightPosition = mul(viewPosition, matViewToLightProj);
    float2 uv = 0.5 * lightPosition.xy / lightPosition.w + float2(0.5, 0.5);
    uv.y = 1.0 - uv.y;
    float lit = (tex2D(shadowSampler, uv).r + 0.00005 < lightPosition.z / lightPosition.w) ? 0.3 : 1.0;
    float3 toPoint = normalize(viewPosition.xyz - g_vLightPos);
    float cone = dot(toPoint, g_vLightDir) > g_fCosTheta ? 1.0 : 0.3;
    return g_vMaterial * g_vLightDiffuse * lit * cone;
}

technique RenderShadow {
    pass P0 {
        VertexShader = compile vs_2_0 ShadowVS();
        PixelShader = compile ps_2_0 ShadowPS();
    }
}

technique RenderScene {
    pass P0 {
        VertexShader = compile vs_2_0 SceneVS();
        PixelShader = compile ps_2_0 ScenePS();
    }
}
