// Depth of field: the blurred picture where the scene lies away from the focal plane.
// The step's vector is the plane (a, b, c, d): a scene position p is sharp where
// a p.x + b p.y + c p.z + d is 0 and fully blurred where it is 1 or more away from 0.
texture g_txSrcColor;
texture g_txSrcNormal;
texture g_txSrcPosition;
texture g_txSrcVelocity;
texture g_txSceneColor;
texture g_txSceneNormal;
texture g_txScenePosition;
texture g_txSceneVelocity;

sampler2D g_samSrcColorLinear = sampler_state {
    Texture = <g_txSrcColor>;
    AddressU = Clamp;
    AddressV = Clamp;
    MinFilter = Linear;
    MagFilter = Linear;
};
sampler2D g_samSceneColor = sampler_state {
    Texture = <g_txSceneColor>;
    AddressU = Clamp;
    AddressV = Clamp;
    MinFilter = Point;
    MagFilter = Point;
};
sampler2D g_samScenePosition = sampler_state {
    Texture = <g_txScenePosition>;
    AddressU = Clamp;
    AddressV = Clamp;
    MinFilter = Point;
    MagFilter = Point;
};

float4 g_vFocalPlane = {0.0, 0.0, 1.0, -1.0};

float4 DofCombinePS(float2 uv : TEXCOORD0, float2 sceneUv : TEXCOORD1) : COLOR0 {
    float3 position = tex2D(g_samScenePosition, sceneUv).xyz;
    float blur = saturate(abs(dot(float4(position, 1.0), g_vFocalPlane)));
    return lerp(tex2D(g_samSceneColor, sceneUv), tex2D(g_samSrcColorLinear, uv), blur);
}

technique PostProcess <
    int nRenderTarget = 0;
    string Parameter0 = "g_vFocalPlane";
> {
    pass P0 {
        PixelShader = compile ps_2_0 DofCombinePS();
        ZEnable = false;
    }
}
