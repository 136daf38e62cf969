// The negative of the picture.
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

float4 InversePS(float2 uv : TEXCOORD0) : COLOR0 {
    return float4(1.0 - tex2D(g_samSrcColor, uv).rgb, 1.0);
}

technique PostProcess < int nRenderTarget = 0; > {
    pass P0 {
        PixelShader = compile ps_2_0 InversePS();
        ZEnable = false;
    }
}
