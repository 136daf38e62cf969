// Shows the depth as grey between the near (x) and far (y) distances.
texture g_txSrcColor;
texture g_txSrcNormal;
texture g_txSrcPosition;
texture g_txSrcVelocity;
texture g_txSceneColor;
texture g_txSceneNormal;
texture g_txScenePosition;
texture g_txSceneVelocity;

sampler2D g_samSrcPosition = sampler_state {
    Texture = <g_txSrcPosition>;
    AddressU = Clamp;
    AddressV = Clamp;
    MinFilter = Point;
    MagFilter = Point;
};

float4 g_vRange = {1.0, 100.0, 0.0, 0.0};

float4 PositionMapPS(float2 uv : TEXCOORD0) : COLOR0 {
    float depth = saturate((tex2D(g_samSrcPosition, uv).z - g_vRange.x) / (g_vRange.y - g_vRange.x));
    return float4(depth.xxx, 1.0);
}

technique PostProcess <
    int nRenderTarget = 0;
    string Parameter0 = "g_vRange";
> {
    pass P0 {
        PixelShader = compile ps_2_0 PositionMapPS();
        ZEnable = false;
    }
}
