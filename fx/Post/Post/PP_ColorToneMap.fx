// Exposure tone mapping; the exposure is in x.
texture g_txSrcColor;
texture g_txSrcNormal;
texture g_txSrcPosition;
texture g_txSrcVelocity;
texture g_txSceneColor;
texture g_txSceneNormal;
texture g_txScenePosition;
texture g_txSceneVelocity;

sampler2D g_samSrcColor = sampler_state {
    Texture = <g_txSrcColor>;
    AddressU = Clamp;
    AddressV = Clamp;
    MinFilter = Point;
    MagFilter = Point;
};

float4 g_vExposure = {1.0, 0.0, 0.0, 0.0};

float4 ToneMapPS(float2 uv : TEXCOORD0) : COLOR0 {
    float4 colour = tex2D(g_samSrcColor, uv);
    return float4(1.0 - exp(-colour.rgb * g_vExposure.x), 1.0);
}

technique PostProcess <
    int nRenderTarget = 0;
    string Parameter0 = "g_vExposure";
> {
    pass P0 {
        PixelShader = compile ps_2_0 ToneMapPS();
        ZEnable = false;
    }
}
