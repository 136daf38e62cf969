// Shows the normals as colours.
texture g_txSrcColor;
texture g_txSrcNormal;
texture g_txSrcPosition;
texture g_txSrcVelocity;
texture g_txSceneColor;
texture g_txSceneNormal;
texture g_txScenePosition;
texture g_txSceneVelocity;

sampler2D g_samSrcNormal = sampler_state {
    Texture = <g_txSrcNormal>;
    AddressU = Clamp;
    AddressV = Clamp;
    MinFilter = Point;
    MagFilter = Point;
};

float4 NormalMapPS(float2 uv : TEXCOORD0) : COLOR0 {
    return float4(tex2D(g_samSrcNormal, uv).xyz * 0.5 + 0.5, 1.0);
}

technique PostProcess < int nRenderTarget = 0; > {
    pass P0 {
        PixelShader = compile ps_2_0 NormalMapPS();
        ZEnable = false;
    }
}
