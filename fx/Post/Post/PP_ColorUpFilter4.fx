// 4 times the size each way, filtered.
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

float4 UpFilterPS(float2 uv : TEXCOORD0) : COLOR0 {
    return tex2D(g_samSrcColorLinear, uv);
}

technique PostProcess < int nRenderTarget = 0; > {
    pass P0 < float fScaleX = 4; float fScaleY = 4; > {
        PixelShader = compile ps_2_0 UpFilterPS();
        ZEnable = false;
    }
}
