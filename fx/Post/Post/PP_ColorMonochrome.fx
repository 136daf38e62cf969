// Grey by luminance.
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

static const float3 kLuminance = float3(0.2125, 0.7154, 0.0721);

float4 MonochromePS(float2 uv : TEXCOORD0) : COLOR0 {
    float grey = dot(tex2D(g_samSrcColor, uv).rgb, kLuminance);
    return float4(grey, grey, grey, 1.0);
}

technique PostProcess < int nRenderTarget = 0; > {
    pass P0 {
        PixelShader = compile ps_2_0 MonochromePS();
        ZEnable = false;
    }
}
