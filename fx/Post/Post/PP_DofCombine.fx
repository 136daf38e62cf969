// Depth of field: the blurred picture where the scene lies away from the focal
// distance (x of the step vector), over a range of y.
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

float4 g_vFocus = {10.0, 20.0, 0.0, 0.0};

float4 DofCombinePS(float2 uv : TEXCOORD0, float2 sceneUv : TEXCOORD1) : COLOR0 {
    float depth = tex2D(g_samScenePosition, sceneUv).z;
    float blur = saturate(abs(depth - g_vFocus.x) / g_vFocus.y);
    return lerp(tex2D(g_samSceneColor, sceneUv), tex2D(g_samSrcColorLinear, uv), blur);
}

technique PostProcess <
    int nRenderTarget = 0;
    string Parameter0 = "g_vFocus";
> {
    pass P0 {
        PixelShader = compile ps_2_0 DofCombinePS();
        ZEnable = false;
    }
}
